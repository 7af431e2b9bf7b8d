/*
 * Checks the JSON reader's limits on depth, size and comments, its error messages, and its
 * conversion to float. Parse works on text and Read on a file, and both report a reason on
 * failure. Text that breaks a limit must be refused with that limit named in the message.
 */
#include "engine/platform/JsonFile.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/support/ScratchDir.h"

namespace Engine {
namespace {

using Testing::NestedArrays;
using Testing::ScratchDir;

TEST(JsonFile, RefusesTooDeepTooLargeAndBrokenTextWithAReason) {
    // Depth counts objects and arrays alike: the sample with "c" has four levels and fails a limit
    // of 3. The text {"a": 1} is 8 bytes, one over a limit of 7. Comments parse just when the
    // limits allow them.
    struct Case {
        std::string text;
        JsonFile::Limits limits;
        const char* why;  // empty: parses
    } cases[] = {
        {NestedArrays(64), {}, ""},
        {NestedArrays(65), {}, "nested deeper than 64 levels"},
        // The hostile preferences file: 200 KB nested 100,000 deep.
        {NestedArrays(100000), {}, "nested deeper than 64 levels"},
        {"{\"a\": {\"b\": [1, {\"c\": 2}]}}", {.maxDepth = 3}, "nested deeper than 3 levels"},
        {"{\"a\": 1}", {.maxBytes = 7}, "larger than 7 bytes"},
        {"{\"a\": 1", {}, "parse error"},
        {"", {}, "parse error"},
        {"{\"a\": 1} // note", {}, "parse error"},
        {"{\"a\": 1} // note", {.comments = true}, ""},
        {"\"\xff\xfe\"", {}, "parse error"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto doc = JsonFile::Parse(c.text, c.limits, error);
        if (std::string(c.why).empty()) {
            // Shortened because one sample is very long.
            EXPECT_TRUE(doc) << c.text.substr(0, 40) << ": " << error;
        } else {
            EXPECT_FALSE(doc) << c.text.substr(0, 40);
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
}

TEST(JsonFile, ReadNamesTheFileAndLeavesTheDocumentAloneOnFailure) {
    const ScratchDir dir("json");
    const auto good = dir.Write("good.json", "{\"volume\": 0.5}");
    const auto deep = dir.Write("deep.json", NestedArrays(1000));
    // Starts with a value of its own, so a refused read that touched the document would be
    // noticed.
    nlohmann::json doc = {{"kept", true}};
    const auto refused = JsonFile::Read(deep, doc);
    EXPECT_FALSE(refused);
    // Missing is kept apart from refused: this file exists but nests too deeply.
    EXPECT_FALSE(refused.Missing());
    EXPECT_EQ(refused.error.find(deep.string() + ": nested deeper"), 0u) << refused.error;
    EXPECT_TRUE(doc["kept"].get<bool>());

    EXPECT_TRUE(JsonFile::Read(dir / "missing.json", doc).Missing());
    ASSERT_TRUE(JsonFile::Read(good, doc));
    EXPECT_EQ(doc["volume"].get<double>(), 0.5);
}

// The largest float is about 3.403e38, so 3.4e38 fits while 1e39 and -1e300 do not. The integer 7
// converts, but the string "2" and null are not turned into numbers.
TEST(JsonFile, FloatTakesOnlyNumbersAFloatHolds) {
    const auto doc = nlohmann::json::parse(R"([1.5, 7, -1e300, 1e39, "2", null, 3.4e38])");
    EXPECT_EQ(JsonFile::Float(doc[0]), 1.5f);
    EXPECT_EQ(JsonFile::Float(doc[1]), 7.0f);
    EXPECT_FALSE(JsonFile::Float(doc[2]));
    EXPECT_FALSE(JsonFile::Float(doc[3]));
    EXPECT_FALSE(JsonFile::Float(doc[4]));
    EXPECT_FALSE(JsonFile::Float(doc[5]));
    EXPECT_TRUE(JsonFile::Float(doc[6]));
}

}  // namespace
}  // namespace Engine
