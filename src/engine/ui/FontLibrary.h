#pragma once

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
    // Null (logged once) when no font file could be opened.
    _TTF_Font* Get(const std::string& family, bool bold, int pixelSize);

    static constexpr const char* kDefaultFamily = "DejaVu Sans";

private:
    bool ready_ = false;
    _FcConfig* config_ = nullptr;  // our own, so it goes with us
    std::map<std::pair<std::string, bool>, Match> matches_;
    std::map<std::tuple<std::string, int>, _TTF_Font*> fonts_;
    std::vector<std::string> warned_;
};

}  // namespace Engine
