/*
 * Exercises language choice, term lookup and the components that show terms, using small JSON
 * tables written to a temporary folder. The fixture writes an English and a French table, then
 * points the runtime's Localization at the folder. Lookups go from the current language to English
 * and then to the term's own name. Components pass the resulting text, with parameters filled in,
 * to a text setter, which may be wired before or after the terms exist. Several tests also count
 * log lines, so that a fault is reported once and not on each use.
 */
#include "engine/localization/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/localization/LocalizationParams.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/support/LogCapture.h"

namespace Engine {
namespace {

using Testing::LogCapture;

struct LocalizationTest : ::testing::Test {
    // The running test's name is part of the path, so tests run side by side do not overwrite or
    // remove one another's tables.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("gorsefield_l10n_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Runtime runtime;
    // Owned by the runtime, so it is valid only as long as that member lives.
    Localization* l10n = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(dir);
        Write("en.json",
              R"({ "HELLO": "Hello", "ONLY_EN": "Only English", "GOAL": "Hit {[TARGET]} balls",
                              "SHORT": "Drive {TARGET} yards" })");
        // The gaps are deliberate: ONLY_EN is absent so that it must come from English, and ODD
        // holds a number so that loading this table logs the file.
        Write("fr.json", R"({ "HELLO": "Bonjour", "GOAL": "Frappe {[TARGET]} balles", "ODD": 3 })");
        l10n = &runtime.GetSubsystem<Localization>();
        // The tables must be on disk by now, because setting the folder also settles the language
        // from the tables found there.
        l10n->SetFolder(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
};

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheTermItself) {
    // The capture has to exist before the language is set, since the complaint about fr.json is
    // counted below.
    LogCapture log;
    ASSERT_TRUE(l10n->SetLanguage("fr"));
    EXPECT_EQ(l10n->Language(), "fr");
    EXPECT_EQ(l10n->Get("HELLO"), "Bonjour");
    EXPECT_EQ(l10n->Get("ONLY_EN"), "Only English");
    EXPECT_EQ(l10n->Get("MENU_SHOP_MISSING"), "MENU_SHOP_MISSING");
    // The repeated lookup gives the count below its meaning: a missing term is logged at its first
    // use only.
    EXPECT_EQ(l10n->Get("MENU_SHOP_MISSING"), "MENU_SHOP_MISSING");
    EXPECT_TRUE(l10n->HasTerm("ONLY_EN"));
    EXPECT_FALSE(l10n->HasTerm("MENU_SHOP_MISSING"));
    EXPECT_EQ(log.Count("MENU_SHOP_MISSING"), 1);
    EXPECT_EQ(log.Count("fr.json"), 1);  // the entry that is not a text
    EXPECT_EQ(l10n->AvailableLanguages(), (std::vector<std::string>{"en", "fr"}));
}

TEST_F(LocalizationTest, MissingOrBrokenTablesLogTheFileOnceAndShowTerms) {
    LogCapture log;
    // The JSON breaks off after the key. The file exists, so German can still be selected, but it
    // yields no terms and the lookups below are answered in English.
    Write("de.json", "{ \"HELLO\": ");
    ASSERT_TRUE(l10n->SetLanguage("de"));
    EXPECT_EQ(l10n->Get("HELLO"), "Hello");
    EXPECT_EQ(l10n->Get("GOAL"), "Hit {[TARGET]} balls");
    EXPECT_EQ(log.Count("de.json"), 1);

    EXPECT_FALSE(l10n->SetLanguage("es"));     // no table: stays German
    EXPECT_FALSE(l10n->SetLanguage("../en"));  // never a path
    EXPECT_FALSE(l10n->SetLanguage("fr/../en"));
    EXPECT_EQ(l10n->Language(), "de");

    std::filesystem::remove(dir / "en.json");
    // Setting the same folder again drops the English table already in memory. Without this the
    // removed file would go unnoticed and ONLY_EN would still resolve.
    l10n->SetFolder(dir);
    l10n->SetLanguage("fr");
    EXPECT_EQ(l10n->Get("ONLY_EN"), "ONLY_EN");
    EXPECT_EQ(l10n->Get("ONLY_EN"), "ONLY_EN");
    EXPECT_EQ(log.Count("en.json"), 1);
}

// The columns stand in order of precedence, and the first usable one decides. A locale is cut down
// to its language and lowercased, so "FR_ca@euro" gives "fr", while "C" and "POSIX" give "en". An
// unusable preference is passed over: "../../etc" leaves the choice to LANG.
TEST(LocalizationLanguage, PreferenceThenSettingThenLocale) {
    struct Case {
        const char *pref, *setting, *lcAll, *lcMessages, *lang, *expected;
    };
    const Case cases[] = {
        {"", "", "", "", "fr_FR.UTF-8", "fr"},
        {"", "", "de_DE", "", "fr_FR.UTF-8", "de"},
        {"", "", "", "es_ES", "fr_FR", "es"},
        {"", "", "C", "", "fr_FR.UTF-8", "en"},  // LC_ALL decides, even as "C"
        {"", "", "", "", "POSIX", "en"},
        {"", "", "", "", "", "en"},
        {"", "pt", "", "", "fr_FR", "pt"},
        {"it", "pt", "de", "", "fr_FR", "it"},
        {"../../etc", "", "", "", "fr_FR", "fr"},  // not a language: ignored
        {"", "", "", "", "FR_ca@euro", "fr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Localization::ChooseLanguage(c.pref, c.setting, c.lcAll, c.lcMessages, c.lang),
                  c.expected)
            << c.pref << "|" << c.setting << "|" << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
}

TEST_F(LocalizationTest, ThePlayersChoiceNeedsATable) {
    const std::filesystem::path previous = Paths::PersistentDataPath();
    // Moves the preferences into the scratch folder so the test does not change the real ones.
    // Each change of path is followed by a reload, so that the values in use belong to the new
    // place.
    Paths::SetPersistentDataPath(dir / "data");
    PlayerPrefs::Reload();
    // "fr" has a table and is taken; "xx" is stored just the same but has none, so the language
    // becomes "en".
    for (const auto& [choice, expected] : {std::pair{"fr", "fr"}, std::pair{"xx", "en"}}) {
        PlayerPrefs::SetString(Localization::kLanguagePref, choice);
        l10n->SetFolder(dir);
        EXPECT_EQ(l10n->Language(), expected) << choice;
    }
    // The key is deleted while the scratch path is still in force, before the earlier path
    // returns.
    PlayerPrefs::DeleteKey(Localization::kLanguagePref);
    Paths::SetPersistentDataPath(previous);
    PlayerPrefs::Reload();
}

TEST(LocalizationParameters, FillsNamedPlaces) {
    const std::string target = "250";
    // The lookup hands back a pointer, with null meaning an unknown name, so target must outlive
    // the calls.
    const auto lookup = [&](std::string_view name) { return name == "TARGET" ? &target : nullptr; };
    struct Case {
        const char *text, *expected;
    };
    // Both {[NAME]} and {NAME} are filled. Unknown names, empty braces and a place that is never
    // closed stay exactly as written.
    const Case cases[] = {
        {"Hit {[TARGET]} balls", "Hit 250 balls"},
        {"{[TARGET]}{[TARGET]}", "250250"},
        {"Drive {TARGET} yards", "Drive 250 yards"},
        {"{[OTHER]} and {OTHER}", "{[OTHER]} and {OTHER}"},
        {"{[TARGET", "{[TARGET"},
        {"{[]} {} {", "{[]} {} {"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Localization::ApplyParameters(c.text, lookup), c.expected) << c.text;
}

TEST_F(LocalizationTest, TermComponentsFollowLanguageAndParameters) {
    std::vector<std::string> shown;
    l10n->SetTextSetter([&](GameObject& o, const std::string& text) {
        shown.push_back(o.Name() + ":" + text);
        return true;
    });
    GameObject& label = runtime.CreateObject("Goal");
    auto& params = label.AddComponent<LocalizationParams>();
    auto& term = label.AddComponent<LocalizedTerm>("GOAL");
    EXPECT_EQ(term.Text(), "Hit {[TARGET]} balls");
    // The term picks up the new value at once, with no step and no further call on the term
    // itself.
    params.SetParameterValue("TARGET", "250");
    EXPECT_EQ(term.Text(), "Hit 250 balls");

    GameObject& hidden = runtime.CreateObject("Hidden");
    auto& other = hidden.AddComponent<LocalizedTerm>("HELLO");
    hidden.SetActive(false);
    l10n->SetLanguage("fr");
    EXPECT_EQ(term.Text(), "Frappe 250 balles");
    EXPECT_EQ(other.Text(), "Hello");  // inactive: refreshed when it shows again
    hidden.SetActive(true);
    EXPECT_EQ(other.Text(), "Bonjour");
    EXPECT_EQ(shown.back(), "Hidden:Bonjour");

    // A copy shows its own term and follows later changes too.
    GameObject& copy = runtime.Instantiate(label);
    copy.GetComponent<LocalizationParams>()->SetParameterValue("TARGET", "3");
    EXPECT_EQ(copy.GetComponent<LocalizedTerm>()->Text(), "Frappe 3 balles");
    EXPECT_EQ(term.Text(), "Frappe 250 balles");
    Destroy(copy);
    // The step lets the destruction happen before the language changes again, so the switch has to
    // cope with a term that has gone.
    runtime.Step();
    l10n->SetLanguage("en");
    EXPECT_EQ(term.Text(), "Hit 250 balls");

    // Its own setter wins over the shared one.
    std::string own;
    term.SetTextSetter([&](GameObject&, const std::string& text) {
        own = text;
        return true;
    });
    term.SetTerm("HELLO");
    EXPECT_EQ(own, "Hello");
}

// Stands in for the UI's text label.
struct Label : Component {
    std::string text;
};

TEST_F(LocalizationTest, TextsReachLabelsWiredLateAndObjectsWithoutOneAreLogged) {
    LogCapture log;
    GameObject& title = runtime.CreateObject("Title");
    auto& term = title.AddComponent<LocalizedTerm>("HELLO");
    auto& label = title.AddComponent<Label>();  // added after the term
    GameObject& bare = runtime.CreateObject("Bare");
    bare.AddComponent<LocalizedTerm>("HELLO");
    // The UI wires its setter when its first widget wakes, after some terms already showed.
    l10n->SetTextSetter([](GameObject& o, const std::string& text) {
        // The return value reports whether the object had somewhere to put the text. False for
        // "Bare" is what leads to its log line, which must appear once despite two steps and a
        // language change.
        Label* l = o.GetComponent<Label>();
        if (l) l->text = text;
        return l != nullptr;
    });
    // Wiring the setter delivers the texts of terms that already exist, without waiting for a
    // step.
    EXPECT_EQ(label.text, "Hello");
    runtime.Step();
    runtime.Step();
    l10n->SetLanguage("fr");
    EXPECT_EQ(label.text, "Bonjour");
    EXPECT_EQ(term.Text(), "Bonjour");
    EXPECT_EQ(log.Count("Bare"), 1);
    EXPECT_EQ(log.Count("Title"), 0);
}

TEST_F(LocalizationTest, ALabelAddedAfterItsTermShowsTheTextOnStart) {
    std::string shown;
    l10n->SetTextSetter([&](GameObject& o, const std::string& text) {
        if (!o.GetComponent<Label>()) return false;
        shown = text;
        return true;
    });
    GameObject& title = runtime.CreateObject("Title");
    title.AddComponent<LocalizedTerm>("HELLO");
    title.AddComponent<Label>();
    // Here the setter was wired first, but the term was added before its label, so that attempt
    // returned false. The first step tries again and finds the label.
    EXPECT_EQ(shown, "");
    runtime.Step();
    EXPECT_EQ(shown, "Hello");
}

}  // namespace
}  // namespace Engine
