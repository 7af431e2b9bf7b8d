#include "engine/platform/OnDemandLibraries.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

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
    EXPECT_NE(SdlLibraries().Find("SDL_GetVersion"), nullptr);
    EXPECT_NE(ImageLibraries().Find("IMG_Linked_Version"), nullptr);
    EXPECT_NE(TextLibraries().Find("TTF_Linked_Version"), nullptr);
    EXPECT_NE(TextLibraries().Find("FcGetVersion"), nullptr);
    EXPECT_NE(VectorArtLibraries().Find("rsvg_handle_new_from_data"), nullptr);
    EXPECT_NE(VectorArtLibraries().Find("cairo_version"), nullptr);
    EXPECT_NE(VectorArtLibraries().Find("g_error_free"), nullptr);
}

// Libraries opened later (SDL_ttf and SDL_image over SDL2) look their SDL functions up in the
// program first: exported stand-ins would answer in place of the real SDL.
TEST(OnDemandLibraries, TheProgramExportsNoStandIn) {
    // SDL2 open, with the stand-ins linked into this program.
    ASSERT_NE(SdlLibraries().Find("SDL_GetError"), nullptr);
    ASSERT_NE(TextLibraries().Find("TTF_Init"), nullptr);
    for (const char* name : {"SDL_GetError", "SDL_CreateRGBSurfaceWithFormat", "SDL_FreeSurface",
                             "TTF_Init", "FcFontMatch", "IMG_Load", "curl_easy_init",
                             "avcodec_open2", "rsvg_handle_new_from_data", "cairo_create"})
        EXPECT_EQ(::dlsym(RTLD_DEFAULT, name), nullptr) << name;
}

// Asking whether a part of SDL runs (as a text field does when focused) never loads SDL2, so a
// headless run that draws nothing still never does. In a fresh process, where nothing opened it.
TEST(OnDemandLibrariesDeathTest, AskingWhatSdlRunsDoesNotLoadIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool answered = SDL_WasInit(SDL_INIT_VIDEO) == 0;
            std::exit(answered && !SdlLibraries().Opened() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Engine
