/*
 * Resolves family names to font files through fontconfig and keeps SDL_ttf faces open in a small
 * cache keyed by file and pixel size. Get calls Find first, so families that resolve to the same
 * file share a face. Matches are kept for the library's lifetime, while faces are evicted by last
 * use.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "engine/platform/Log.h"

namespace Engine {
namespace {
bool SameFamily(std::string a, std::string b) {
    const auto lower = [](std::string& s) {
        // Going through unsigned char matters: std::tolower is undefined for negative values,
        // which bytes above 127 can be as plain char.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(a);
    lower(b);
    return a == b;
}
}  // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        Log::Error(std::string("FONTS - SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    // Set before fontconfig is tried, so the destructor still pairs TTF_Init with TTF_Quit when
    // the configuration fails to load.
    ready_ = true;
    config_ = FcInitLoadConfigAndFonts();
    if (!config_) Log::Error("FONTS - fontconfig cannot load its configuration; no text will show");
}

FontLibrary::~FontLibrary() {
    // Faces must be closed before TTF_Quit shuts the library down. An entry can hold null for a
    // font that failed to open.
    for (auto& [key, open] : fonts_) {
        if (open.font) TTF_CloseFont(open.font);
    }
    if (config_) FcConfigDestroy(config_);
    if (ready_) TTF_Quit();
}

FontLibrary::Match FontLibrary::Find(const std::string& family, bool bold) {
    // Keyed by the name as spelled, so "Sans" and "sans" are looked up separately although
    // SameFamily treats them as equal.
    const auto key = std::make_pair(family, bold);
    if (auto it = matches_.find(key); it != matches_.end()) return it->second;
    Match m;
    if (!config_) return m;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // fontconfig expects both substitutions before a match; they apply the configured aliases and
    // fill in unset properties.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config_, pattern, &result);
    if (found) {
        // These strings belong to the found pattern, so they are copied into the match before it
        // is destroyed.
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
            m.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetString(found, FC_FAMILY, 0, &fam) == FcResultMatch)
            m.family = reinterpret_cast<const char*>(fam);
        m.exact = SameFamily(m.family, family);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    if (!m.exact) {
        Log::Warning("FONTS - font family \"" + family + "\" is not installed; using \"" +
                     (m.family.empty() ? std::string("nothing") : m.family) + "\"");
    }
    // Inexact matches are stored too, which limits the warning above to once per key.
    matches_[key] = m;
    return m;
}

_TTF_Font* FontLibrary::Get(const std::string& family, bool bold, int pixelSize) {
    if (!ready_) return nullptr;
    // A size of 0 or less becomes 1 and 5000 becomes 1024.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const Match m = Find(family, bold);
    const auto key = std::make_tuple(m.file.string(), pixelSize);
    // A counter serves as the clock: the larger lastUse, the more recent the request.
    ++uses_;
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = uses_;
        return it->second.font;
    }
    // Sizes follow the window and animations: a long session would open them without end.
    // The size unused longest goes; a face of the same file is resized rather than closed,
    // which spares reading and parsing the file again (its glyphs are the same as a fresh
    // face's at that size: opening a font sets its size the same way).
    TTF_Font* font = nullptr;
    if (fonts_.size() >= kMaxOpenFonts) {
        const auto oldest = std::min_element(
            fonts_.begin(), fonts_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_Font* old = oldest->second.font;
        // A resized face moves to the new entry and is not closed; otherwise the old one is closed
        // here. Either way its entry goes, so the map does not pass the limit.
        if (old && std::get<0>(oldest->first) == std::get<0>(key) &&
            TTF_SetFontSize(old, pixelSize) == 0) {
            font = old;
        } else if (old) {
            TTF_CloseFont(old);
        }
        fonts_.erase(oldest);
    }
    if (!font && !m.file.empty()) {
        font = TTF_OpenFont(m.file.string().c_str(), pixelSize);
        if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    if (!font) {
        const std::string what = family + (m.file.empty() ? "" : " (" + m.file.string() + ")");
        // This list outlives evicted entries, so a failed font that is tried again later does not
        // warn twice.
        if (std::find(warned_.begin(), warned_.end(), what) == warned_.end()) {
            warned_.push_back(what);
            Log::Warning("FONTS - cannot open font " + what + ": " + TTF_GetError());
        }
    }
    // Failures are stored as null, so the file is not tried again on each request while the entry
    // lasts.
    fonts_[key] = {font, uses_};
    return font;
}

}  // namespace Engine
