/*
 * Maps the language choice to its stored code, its button term and its successor, and applies it
 * to the preferences and the texts. The codes from ToString are what ApplyLanguageChoice stores
 * and StoredLanguageChoice compares against, so the two must change together.
 */
#include "game/menus/SettingsLanguage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/localization/Localization.h"
#include "engine/platform/PlayerPrefs.h"

namespace Gorsefield {

using Engine::Localization;

LanguageChoice StoredLanguageChoice() {
    const std::string stored = Engine::PlayerPrefs::GetString(Localization::kLanguagePref);
    if (stored == "en") return LanguageChoice::English;
    if (stored == "fr") return LanguageChoice::French;
    // An absent, unknown or no longer offered code all end here.
    return LanguageChoice::System;
}

void ApplyLanguageChoice(LanguageChoice choice) {
    if (choice == LanguageChoice::System) {
        Engine::PlayerPrefs::DeleteKey(Localization::kLanguagePref);
    } else {
        Engine::PlayerPrefs::SetString(Localization::kLanguagePref, ToString(choice));
    }
    // The preference is settled before PreferredLanguage is asked below, so that the answer can
    // follow the new choice.
    Engine::PlayerPrefs::Save();

    Localization& texts = Localization::Current();
    // With the key gone this is the deployment's or the system's language.
    std::string language = Localization::PreferredLanguage();
    const std::vector<std::string> tables = texts.AvailableLanguages();
    // The preferred language may have no table: with tables for "en" and "fr" only, a preference
    // for "de" ends up as the default language.
    if (std::find(tables.begin(), tables.end(), language) == tables.end())
        language = Localization::kDefaultLanguage;
    texts.SetLanguage(language);
}

LanguageChoice NextLanguageChoice(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::English:
            return LanguageChoice::French;
        case LanguageChoice::French:
            return LanguageChoice::System;
        case LanguageChoice::System:
            return LanguageChoice::English;
    }
    // Reached only by a value outside the enum; it then counts as System, as in the two functions
    // below.
    return LanguageChoice::System;
}

const char* LanguageChoiceTerm(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::English:
            return "MENU_SETTINGS_LANGUAGE_EN";
        case LanguageChoice::French:
            return "MENU_SETTINGS_LANGUAGE_FR";
        case LanguageChoice::System:
            return "MENU_SETTINGS_LANGUAGE_SYSTEM";
    }
    return "MENU_SETTINGS_LANGUAGE_SYSTEM";
}

const char* ToString(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::English:
            return "en";
        case LanguageChoice::French:
            return "fr";
        case LanguageChoice::System:
            return "system";
    }
    return "system";
}

}  // namespace Gorsefield
