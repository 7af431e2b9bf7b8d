/*
 * Builds a flag from a pole and a cloth, and hands the cloth back for the caller to finish.
 */
#include "game/menus/FlagIcon.h"

namespace Gorsefield {

FlagIconParts BuildFlagIcon(MenuArt& art, Engine::GameObject& icon, const ScreenLayout& layout,
                            const char* poleKey, const char* clothKey,
                            const std::string& clothArt) {
    Engine::GameObject& pole = art.Widget("Pole", icon, {0.5f, 0.5f}, layout, poleKey);
    FlagIconParts parts;
    parts.cloth = &art.Widget("Cloth", icon, {0.5f, 0.5f}, layout, clothKey);
    // Both pictures are required, so a drawn pole is not paired with a plain cloth or the reverse.
    if (art.HasArt("flag_pole") && art.HasArt(clothArt)) {
        art.Picture(pole, "flag_pole", art.C("outline"));
        parts.clothImage = &art.Picture(*parts.cloth, clothArt, art.C("outline"));
    } else {
        art.Flat(pole, art.C("outline"));
    }
    return parts;
}

}  // namespace Gorsefield
