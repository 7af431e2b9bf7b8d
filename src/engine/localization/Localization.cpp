/*
 * Looks up display texts by term in one JSON table per language, loaded from folder_ on first use
 * and kept in tables_. Language() settles the current language lazily, from the player's
 * preference, the settings and then the locale variables. Get tries that language's table, then
 * the default language's, and finally returns the term itself. SetLanguage switches only to a
 * language that has a table and then tells listeners. SetFolder drops everything derived from the
 * old folder.
 */
#include "engine/localization/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"

namespace Engine {
namespace {

// Language names become file names: letters only, so no name can reach outside the folder.
bool IsLanguageName(std::string_view name) {
    // The cast to unsigned char in the lambda's parameter matters: std::isalpha is undefined for
    // negative char values.
    return !name.empty() && name.size() <= 16 &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalpha(c); });
}

}  // namespace

Localization::Localization() : folder_(Paths::ContentPath() / "localization") {}

Localization& Localization::Current() {
    return Runtime::Current().GetSubsystem<Localization>();
}

// An emptied language_ means "not chosen yet", so the next Language() call chooses again from the
// new folder. No change event is sent from here.
void Localization::SetFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    tables_.clear();
    language_.clear();
    warned_.clear();
}

std::vector<std::string> Localization::AvailableLanguages() const {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a missing folder yields an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified, so sorting keeps the list stable.
    std::sort(out.begin(), out.end());
    return out;
}

bool Localization::HasTable(const std::string& language) const {
    std::error_code ec;
    // The name is tested before it becomes part of a path.
    return IsLanguageName(language) &&
           std::filesystem::is_regular_file(folder_ / (language + ".json"), ec);
}

// Returns the cached table or loads it.
const Localization::Table& Localization::TableOf(const std::string& language) {
    if (const auto it = tables_.find(language); it != tables_.end()) return it->second;
    // The entry is created before reading, so a missing or broken file leaves an empty table
    // behind. Later calls find that one and neither read the file nor log the error again.
    Table& table = tables_[language];
    if (!IsLanguageName(language)) return table;
    const std::filesystem::path file = folder_ / (language + ".json");
    nlohmann::json doc;
    if (const auto read = JsonFile::Read(file, doc); !read) {
        Log::Error("LOCALIZATION - cannot read term table " + read.error);
        return table;
    }
    if (!doc.is_object()) {
        Log::Error("LOCALIZATION - term table " + file.string() + " is not a JSON object of texts");
        return table;
    }
    int skipped = 0;
    // Entries that are not strings are counted and reported in one warning, and the rest of the
    // table stays usable.
    for (const auto& [term, text] : doc.items()) {
        if (text.is_string()) {
            table.emplace(term, text.get<std::string>());
        } else {
            ++skipped;
        }
    }
    if (skipped > 0)
        Log::Warning("LOCALIZATION - term table " + file.string() + ": " + std::to_string(skipped) +
                     " entries are not texts and were skipped");
    return table;
}

const std::string& Localization::Language() {
    if (language_.empty()) {
        const std::string preferred = PreferredLanguage();
        // A preferred language without a table gives way to the default, which is taken without
        // checking that its own table exists.
        language_ = HasTable(preferred) ? preferred : kDefaultLanguage;
    }
    return language_;
}

bool Localization::SetLanguage(const std::string& language) {
    if (!HasTable(language)) {
        Log::Warning("LOCALIZATION - no term table for language \"" + language + "\" in " +
                     folder_.string());
        return false;
    }
    // Compares with Language() rather than language_, so a first choice is made if there was none.
    // Picking the current language succeeds without events.
    if (language == Language()) return true;
    // Set before the events, so listeners that call Get already receive the new texts. The choice
    // is not written to the player's preferences here.
    language_ = language;
    OnLanguageChanged.Invoke();
    OnTextsChanged.Invoke();
    return true;
}

std::string Localization::Get(std::string_view term) {
    const Table& current = TableOf(Language());
    if (const auto it = current.find(term); it != current.end()) return it->second;
    // Reading language_ directly is fine because Language() above has filled it. The test avoids
    // searching the same table twice.
    if (language_ != kDefaultLanguage) {
        const Table& english = TableOf(kDefaultLanguage);
        if (const auto it = english.find(term); it != english.end()) return it->second;
    }
    // insert().second is true only for a new term, so each unknown term is logged once until
    // SetFolder clears the set. An empty term comes back empty without a warning.
    if (!term.empty() && warned_.insert(std::string(term)).second)
        Log::Warning("LOCALIZATION - unknown term \"" + std::string(term) + "\"");
    return std::string(term);
}

// Searches the same two tables as Get, but never warns.
bool Localization::HasTerm(std::string_view term) {
    const Table& current = TableOf(Language());
    if (current.contains(term)) return true;
    return language_ != kDefaultLanguage && TableOf(kDefaultLanguage).contains(term);
}

// Replaces {name} and {[name]} with the values lookup returns. In "{[n]} left", the name starts at
// 2, "]}" is found at 3 and reading resumes at 5. Inserted values are not scanned again, so braces
// inside them stay as they are.
std::string Localization::ApplyParameters(
    std::string_view text, const std::function<const std::string*(std::string_view)>& lookup) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const bool bracketed = i + 1 < text.size() && text[i + 1] == '[';
            const std::size_t nameStart = i + (bracketed ? 2 : 1);
            const std::size_t close = text.find(bracketed ? "]}" : "}", nameStart);
            // An unclosed brace, an empty name or a null from lookup falls through to the plain
            // copy below, so the placeholder remains visible in the text.
            if (close != std::string_view::npos && close > nameStart) {
                if (const std::string* value = lookup(text.substr(nameStart, close - nameStart))) {
                    out += *value;
                    i = close + (bracketed ? 2 : 1);
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

// Keeps the part before the first separator, in lower case: "de_DE.UTF-8" and "de-AT" both give
// "de". "C", "POSIX" and anything that is not a language name give an empty string.
std::string Localization::LanguageFromLocale(std::string_view locale) {
    const std::size_t end = locale.find_first_of("_.@-");
    std::string language(locale.substr(0, end));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (language == "c" || language == "posix") return {};
    return IsLanguageName(language) ? language : std::string{};
}

std::string Localization::ChooseLanguage(std::string_view preference, std::string_view setting,
                                         std::string_view lcAll, std::string_view lcMessages,
                                         std::string_view lang) {
    // A candidate that yields no language is passed over here, unlike the locale variables below.
    for (std::string_view candidate : {preference, setting}) {
        if (std::string l = LanguageFromLocale(candidate); !l.empty()) return l;
    }
    // POSIX order: the first locale variable that is set decides, even when it says "C".
    for (std::string_view locale : {lcAll, lcMessages, lang}) {
        // With lcAll = "C" and lang = "de_DE", the result is the default language, not "de". An
        // empty variable counts as unset.
        if (!locale.empty()) {
            std::string l = LanguageFromLocale(locale);
            return l.empty() ? kDefaultLanguage : l;
        }
    }
    return kDefaultLanguage;
}

std::string Localization::PreferredLanguage() {
    const auto env = [](const char* name) {
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    return ChooseLanguage(PlayerPrefs::GetString(kLanguagePref),
                          Settings::GetOr(kLanguageSetting, ""), env("LC_ALL"), env("LC_MESSAGES"),
                          env("LANG"));
}

}  // namespace Engine
