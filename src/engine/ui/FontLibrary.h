#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Subsystem.h"

struct _TTF_Font;
struct _FcConfig;

namespace Engine {

// Fonts by family name, found through fontconfig and opened with SDL_ttf at pixel sizes.
// fontconfig always answers with some font: when it is not the family asked for, that is
// logged once and the answer is used, so text still shows.
class FontLibrary final : public Subsystem {
public:
    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    struct Match {
        std::filesystem::path file;
        std::string family;  // what fontconfig gave
        bool exact = false;  // the family asked for
    };
    Match Find(const std::string& family, bool bold);
    // Null (logged once) when no font file could be opened. At most kMaxOpenFonts stay open
    // (the least recently asked for closes first), so the font is good until the next Get.
    _TTF_Font* Get(const std::string& family, bool bold, int pixelSize);
    std::size_t OpenFonts() const { return fonts_.size(); }
    // Each open size holds its FreeType glyph cache and HarfBuzz's copy of the font's layout
    // tables (about 190 KB); text is set only when it changes, so reopening one is rare.
    static constexpr std::size_t kMaxOpenFonts = 12;

    static constexpr const char* kDefaultFamily = "DejaVu Sans";

private:
    bool ready_ = false;
    _FcConfig* config_ = nullptr;  // our own, so it goes with us
    std::map<std::pair<std::string, bool>, Match> matches_;
    struct OpenFont {
        _TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    std::map<std::tuple<std::string, int>, OpenFont> fonts_;
    std::uint64_t uses_ = 0;
    std::vector<std::string> warned_;
};

}  // namespace Engine
