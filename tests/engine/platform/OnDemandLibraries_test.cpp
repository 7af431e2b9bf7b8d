#include "engine/platform/OnDemandLibraries.h"

#include <gtest/gtest.h>

#include "engine/support/LogCapture.h"

namespace Engine {
namespace {

TEST(OnDemandLibraries, FindsFunctionsInOrderAndSaysWhatIsMissing) {
    Testing::LogCapture log;
    // A library that is not there is logged once and the others still serve.
    OnDemandLibraries libraries("TEST", {"libgorsefield-missing.so.0", "libm.so.6"});
    libraries.OpenInBackground();
    using Cos = double (*)(double);
    const auto cosine = reinterpret_cast<Cos>(libraries.Find("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(log.Count("TEST - cannot load libgorsefield-missing.so.0"), 1);
    EXPECT_EQ(libraries.Find("gorsefield_no_such_function"), nullptr);

    // With every library there, a missing function is named.
    OnDemandLibraries complete("TEST", {"libm.so.6"});
    EXPECT_EQ(complete.Find("gorsefield_no_such_function"), nullptr);
    EXPECT_EQ(log.Count("TEST - the libraries have no function gorsefield_no_such_function"), 1);
}

// The stand-ins open the libraries by the names this build was made against.
TEST(OnDemandLibraries, TheGamesLibrariesOpenByTheirBuiltNames) {
    EXPECT_NE(NetworkLibraries().Find("curl_version"), nullptr);
    EXPECT_NE(VideoLibraries().Find("avcodec_version"), nullptr);
    EXPECT_NE(ImageLibraries().Find("IMG_Linked_Version"), nullptr);
    EXPECT_NE(VectorArtLibraries().Find("rsvg_handle_new_from_data"), nullptr);
    EXPECT_NE(VectorArtLibraries().Find("cairo_version"), nullptr);
    EXPECT_NE(VectorArtLibraries().Find("g_error_free"), nullptr);
}

}  // namespace
}  // namespace Engine
