/*
 * Checks that the HTTP date parser reads one fixed GMT form and returns nothing for the other
 * strings tried.
 */
#include "engine/net/HttpDate.h"

#include <gtest/gtest.h>

namespace Engine::Net {
namespace {

TEST(HttpDateTest, ReadsTheServersFormAndRefusesEverythingElse) {
    const auto t = ParseHttpDate("Thu, 24 Dec 2026 18:05:09 GMT");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ToXmlString(), "2026-12-24T18:05:09Z");
    // Besides other layouts and zones, this covers well-formed text with impossible values: a
    // weekday that contradicts the date, 31 February and hour 25.
    for (const char* bad : {"", "Thu, 24 Dec 2026 18:05:09 UTC", "Fri, 24 Dec 2026 18:05:09 GMT",
                            "Thu, 31 Feb 2026 18:05:09 GMT", "Thursday, 24-Dec-26 18:05:09 GMT",
                            "Thu Dec 24 18:05:09 2026", "Thu, 24 Dec 2026 25:05:09 GMT",
                            "Thu, 24 Xyz 2026 18:05:09 GMT", "Thu, 2a Dec 2026 18:05:09 GMT"})
        EXPECT_FALSE(ParseHttpDate(bad)) << bad;
}

}  // namespace
}  // namespace Engine::Net
