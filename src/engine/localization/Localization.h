#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"

namespace Engine {

class GameObject;

// The game's texts by term, one table per language: "<folder>/<lang>.json", a flat JSON object
// term -> text. The language is the player's choice (preference "Language"), else the
// deployment's (setting "language"), else the preferred locale (LC_ALL, LC_MESSAGES, LANG),
// else English; a language without a table falls back to English. A term missing from the
// language shows its English text; a term missing from both shows the term itself and is
// logged once. A missing or broken table logs one line naming the file.
class Localization : public Subsystem {
public:
    static constexpr const char* kDefaultLanguage = "en";
    static constexpr const char* kLanguagePref = "Language";
    static constexpr const char* kLanguageSetting = "language";

    using TextSetter = std::function<bool(GameObject&, const std::string&)>;

    Localization();

    // The current runtime's localization.
    static Localization& Current();

    // Where the tables are (content/localization by default); forgets loaded tables.
    void SetFolder(std::filesystem::path folder);
    const std::filesystem::path& Folder() const { return folder_; }
    // Languages with a table in the folder, sorted.
    std::vector<std::string> AvailableLanguages() const;

    const std::string& Language();
    // Switches and tells every shown term; false (logged) when there is no table for it.
    bool SetLanguage(const std::string& language);
    Event<> OnLanguageChanged;
    // The language or the way texts are shown changed: term components show theirs again.
    Event<> OnTextsChanged;

    std::string Get(std::string_view term);
    bool HasTerm(std::string_view term);

    // How a term component shows its text when it was given no setter of its own; the UI wires
    // this to its text label once per runtime.
    void SetTextSetter(TextSetter setter) {
        textSetter_ = std::move(setter);
        OnTextsChanged.Invoke();
    }
    const TextSetter& GetTextSetter() const { return textSetter_; }

    // Fills {[NAME]} (and the short {NAME}) with the named values; unknown names stay as written.
    static std::string ApplyParameters(
        std::string_view text, const std::function<const std::string*(std::string_view)>& lookup);
    // "fr_FR.UTF-8" -> "fr"; empty for "C", "POSIX" and nothing.
    static std::string LanguageFromLocale(std::string_view locale);
    // The first that names a language: preference, setting, LC_ALL, LC_MESSAGES, LANG.
    static std::string ChooseLanguage(std::string_view preference, std::string_view setting,
                                      std::string_view lcAll, std::string_view lcMessages,
                                      std::string_view lang);
    // ChooseLanguage over this process's preference, setting and environment.
    static std::string PreferredLanguage();

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    const Table& TableOf(const std::string& language);
    bool HasTable(const std::string& language) const;

    std::filesystem::path folder_;
    std::map<std::string, Table> tables_;
    std::string language_;
    std::set<std::string, std::less<>> warned_;
    TextSetter textSetter_;
};

}  // namespace Engine
