/*
 * Reads the layout files of the shipped content and checks that each numeric "font" value reached
 * through nested objects is still large enough in a 1280x720 window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/JsonFile.h"
#include "game/data/DataTestSupport.h"

namespace Gorsefield {
namespace {

// Layout fonts are in units of the 1920x1080 canvas; a 1280x720 window draws them at two
// thirds. Nothing the player reads may come out under 16 pixels there.
constexpr double kMinPixelsAt720 = 16.0;
// Two thirds, so the smallest font that passes is 24: 24 * 2/3 = 16, while 23 gives about 15.3.
constexpr double kScaleAt720 = 720.0 / 1080.0;

TEST(TextSize, EveryLayoutFontIsReadableAt1280x720) {
    const std::filesystem::path layouts = Testing::ShippedContent() / "layouts";
    int fonts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(layouts)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        nlohmann::json doc;
        Engine::JsonFile::Limits limits;
        // Lets the reader accept layout files that contain comments.
        limits.comments = true;
        ASSERT_TRUE(Engine::JsonFile::Read(entry.path(), doc, limits));
        // A std::function, because the lambda has to call itself by name.
        const std::function<void(const nlohmann::json&, const std::string&)> walk =
            [&](const nlohmann::json& j, const std::string& where) {
                // Ends the descent at anything that is not an object.
                if (!j.is_object()) return;
                for (const auto& [key, value] : j.items()) {
                    if (key == "font" && value.is_number()) {
                        ++fonts;
                        EXPECT_GE(value.get<double>() * kScaleAt720, kMinPixelsAt720)
                            << where << " has font " << value;
                    }
                    walk(value, where + "/" + key);
                }
            };
        walk(doc, "");
    }
    // Guards against passing without having checked anything, for instance if the folder held no
    // layouts or the key were renamed.
    EXPECT_GT(fonts, 20);
}

}  // namespace
}  // namespace Gorsefield
