/*
 * Holds the game's data tables to their rules from both sides: the shipped files must load and fit
 * together, while copies broken one rule at a time must be refused with an error naming file and
 * rule. Other tests build small tables in memory to pin down lookup bounds, copying, ordering and
 * saving. The shared codexes are reached through Instance(), which loads on demand and keeps the
 * result, so a test that changes content has to work on its own copy and reset the catalogues
 * before loading again.
 */
#include "game/data/Catalogues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "game/data/DataTestSupport.h"
#include "game/data/TrophyStat.h"
#include "game/data/UpgradeCost.h"
#include "game/data/xml/XmlValue.h"

namespace Gorsefield {
namespace {

using Testing::DataTest;
namespace fs = std::filesystem;

struct ShippedCatalogues : DataTest {};

TEST_F(ShippedCatalogues, LoadAndKeepTheirDesign) {
    std::string error;
    ASSERT_TRUE(LoadAllCatalogues(error)) << error;

    const auto& clubs = ClubCodex::Instance().Clubs;
    EXPECT_EQ(clubs.size(), 8u);
    // Every profile keeps one entry per trophy statistic.
    EXPECT_EQ(Xml::EnumCount<TrophyStat>(), 17u);
    EXPECT_TRUE(clubs.front().UnlockedByDefault);
    EXPECT_EQ(clubs.front().UpgradeData.front().UpgradeCost, 0);
    for (const GolfClubData& club : clubs) {
        SCOPED_TRACE(*club.Name);
        EXPECT_GE(club.UpgradeData.size(), 3u);
        EXPECT_LE(club.UpgradeData.size(), 5u);
        // One step per level: a club with three steps must have a MaxLevel of 3.
        EXPECT_EQ(club.MaxLevel, static_cast<int>(club.UpgradeData.size()));
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(club.AssetPath->rfind("Assets/Resources/GolfClubs/", 0), 0u);
    }
    EXPECT_EQ(clubs.back().UpgradeData.back().Stages, 7);

    // The set drops duplicates while the list keeps them. As both sizes must equal the number of
    // enum values, each trail type appears exactly once.
    std::set<BallTrailType> types;
    int freeTrails = 0;
    for (const auto& trail : BallTrailCodex::Instance().BallTrailList) {
        types.insert(trail->Type);
        // Adds 1 only for a trail that is both unlocked and costs nothing; exactly one starter is
        // expected.
        freeTrails += trail->UnlockedByDefault && trail->Cost == 0;
    }
    EXPECT_EQ(types.size(), Xml::EnumCount<BallTrailType>());
    EXPECT_EQ(BallTrailCodex::Instance().BallTrailList.size(), Xml::EnumCount<BallTrailType>());
    EXPECT_EQ(freeTrails, 1);

    const auto& bands = FlagRewardCodex::Instance().FlagRewards;
    // The last band has no upper end, so no finite distance is too long for a reward. Rewards must
    // also rise strictly from band to band.
    EXPECT_TRUE(std::isinf(bands.back().MaxYardage));
    for (std::size_t i = 1; i < bands.size(); ++i)
        EXPECT_GT(bands[i].Reward, bands[i - 1].Reward);

    std::set<TrophyStat> stats;
    for (const TrophyData& trophy : TrophyCodex::Instance().Trophies)
        stats.insert(trophy.Stat);
    // A set only proves that no statistic lacks a trophy. Two trophies sharing one are refused by
    // the loader, as a case further down shows.
    EXPECT_EQ(stats.size(), Xml::EnumCount<TrophyStat>());
    EXPECT_EQ(DailyRewards::Instance().MonthlyRewards.front().Name, "January");
}

// The English table has a text for every term the catalogues name, and stays sorted.
TEST_F(ShippedCatalogues, EveryTermHasAnEnglishText) {
    const std::string text =
        Testing::ReadText(Testing::ShippedContent() / "localization" / "en.json");
    // The ordered variant keeps the keys as they stand in the file. Plain json would sort them
    // while parsing, and the order check below could never fail.
    const auto table = nlohmann::ordered_json::parse(text);
    std::string previous;
    for (const auto& [term, value] : table.items()) {
        EXPECT_LT(previous, term) << "not sorted at " << term;
        EXPECT_TRUE(value.is_string() && !value.get<std::string>().empty()) << term;
        previous = term;
    }
    std::vector<std::string> terms;
    for (const TrophyData& trophy : TrophyCodex::Instance().Trophies) {
        terms.push_back(*trophy.Description);
        for (const TrophyTier& tier : trophy.Tiers)
            terms.push_back(*tier.Name);
    }
    for (const MonthlyRewardData& month : DailyRewards::Instance().MonthlyRewards) {
        // Months are stored as "January" but looked up in capitals with a suffix, so the term is
        // built here as "JANUARY" plus MONTH_SUFFIX. The cast to unsigned char is needed because
        // toupper is undefined for negative values.
        std::string term = *month.Name;
        for (char& c : term)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        terms.push_back(term + Tallowmere::TallowmereConstants::MONTH_SUFFIX);
    }
    for (const std::string& term : terms)
        EXPECT_TRUE(table.contains(term)) << term;
    for (const TrophyData& trophy : TrophyCodex::Instance().Trophies)
        EXPECT_NE(table[*trophy.Description].get<std::string>().find("{TARGET}"),
                  std::string::npos);
}

// Broken content stops start-up with one message naming the file and the rule.
struct BrokenCatalogues : DataTest {
    // A private copy of the shipped content. The content path points at it, so cases can damage
    // files without touching the originals.
    fs::path content;
    void SetUp() override {
        DataTest::SetUp();
        content = dir / "content";
        fs::copy(Testing::ShippedContent(), content, fs::copy_options::recursive);
        Engine::Paths::SetContentPath(content);
    }
    // Returns the ids of the first two trails. The 10 skips UniqueId=" to reach the value, which
    // is 32 characters long; the second search starts inside the first id and so finds the next
    // attribute.
    std::pair<std::string, std::string> TwoTrailIds() const {
        const std::string text = Testing::ReadText(content / "BallTrails.xml");
        const auto first = text.find("UniqueId=\"") + 10;
        const auto second = text.find("UniqueId=\"", first) + 10;
        return {text.substr(first, 32), text.substr(second, 32)};
    }
    // Replaces the first match, or each match when all is set. A text that is not found fails the
    // test, so a case cannot go on unnoticed with unbroken content after the shipped file changes.
    // That assertion returns from this helper only, not from the calling test.
    void Edit(const std::string& file, const std::string& from, const std::string& to,
              bool all = false) {
        std::string text = Testing::ReadText(content / file);
        std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        do {
            text.replace(at, from.size(), to);
            // Continues behind the inserted text. If the replacement contained the search text,
            // starting at the same place would find it again without end.
            at = text.find(from, at + to.size());
        } while (all && at != std::string::npos);
        Testing::WriteText(content / file, text);
    }
};

TEST_F(BrokenCatalogues, EachBrokenRuleIsNamedWithItsFile) {
    // One way to break the content, with the file name and the piece of the rule's message that
    // the error must contain.
    struct Case {
        const char* what;
        std::function<void(BrokenCatalogues&)> edit;
        const char* file;
        const char* rule;
    };
    // Each edit aims at a single rule and otherwise leaves the file readable. In "other club
    // wrapper", for instance, opening and closing tags are renamed together: the XML stays well
    // formed, but the reader expects the spelling GlofClubs and finds no clubs.
    const Case cases[] = {
        {"missing file", [](auto& t) { fs::remove(t.content / "Flags.xml"); }, "Flags.xml",
         "missing"},
        {"malformed", [](auto& t) { t.Edit("Club.xml", "</GlofClubs>", "</GlofClub>"); },
         "Club.xml", "not well-formed"},
        {"wrong root",
         [](auto& t) {
             // Both root tags have to change, or the parser would reject the file before the root
             // name is checked. The list inside has the same name as the root, so the outer
             // closing tag is found by the two standing in a row.
             t.Edit("Trophies.xml", "<Trophies xmlns", "<Trophy xmlns");
             t.Edit("Trophies.xml", "</Trophies>\n</Trophies>", "</Trophies>\n</Trophy>");
         },
         "Trophies.xml", "root element"},
        {"bad value",
         [](auto& t) { t.Edit("Club.xml", "<Power>400</Power>", "<Power>strong</Power>"); },
         "Club.xml", "GolfClub[0]/Power"},
        {"club without steps",
         [](auto& t) {
             std::string text = Testing::ReadText(t.content / "Club.xml");
             const auto begin = text.find("<UpgradeData>");
             // The tag before <Equipped> closes the whole list, so an earlier closing tag of the
             // same name cannot end the cut too soon. The 14 is the length of </UpgradeData>,
             // which takes the tag itself along.
             const auto end = text.find("</UpgradeData>\n      <Equipped>") + 14;
             text.replace(begin, end - begin, "<UpgradeData />");
             Testing::WriteText(t.content / "Club.xml", text);
         },
         "Club.xml", "club 0 (\"Old Hickory\") has no level steps"},
        {"other club wrapper",
         [](auto& t) { t.Edit("Club.xml", "GlofClubs>", "GolfClubs>", true); }, "Club.xml",
         "lists no clubs"},
        {"no free starter",
         [](auto& t) { t.Edit("Club.xml", "<UnlockedByDefault>true", "<UnlockedByDefault>false"); },
         "Club.xml", "no free starting club"},
        {"repeated id",
         [](auto& t) {
             const auto [first, second] = t.TwoTrailIds();
             t.Edit("BallTrails.xml", "UniqueId=\"" + second + "\"", "UniqueId=\"" + first + "\"");
         },
         "BallTrails.xml", "repeats the UniqueId"},
        {"id inside another",
         [](auto& t) {
             // The second id becomes the first plus "ff". The two differ, yet one contains the
             // other, and that is refused as well.
             const auto [first, second] = t.TwoTrailIds();
             t.Edit("BallTrails.xml", "UniqueId=\"" + second + "\"",
                    "UniqueId=\"" + first + "ff\"");
         },
         "BallTrails.xml", "contains the UniqueId"},
        {"three tiers",
         [](auto& t) {
             std::string text = Testing::ReadText(t.content / "Trophies.xml");
             const auto begin = text.find("<TrophyTier Level=\"Platinum\">");
             // Cuts one whole tier, including the 13 characters of its closing tag, so that the
             // XML stays well formed and only the count of four is broken.
             const auto end = text.find("</TrophyTier>", begin) + 13;
             text.erase(begin, end - begin);
             Testing::WriteText(t.content / "Trophies.xml", text);
         },
         "Trophies.xml", "has 3 tiers instead of 4"},
        {"tiers out of order",
         [](auto& t) {
             // There are still four tiers, so the count passes and the order rule has to catch it.
             // Tiers are numbered from 0 in the message, which makes the second one tier 1.
             t.Edit("Trophies.xml", "<TrophyTier Level=\"Silver\">", "<TrophyTier Level=\"Gold\">");
         },
         "Trophies.xml", "tier 1 must be Silver"},
        {"trophy repeats a stat",
         [](auto& t) { t.Edit("Trophies.xml", "<Stat>HoleInOne</Stat>", "<Stat>BallsHit</Stat>"); },
         "Trophies.xml", "which an earlier trophy already counts"},
        {"eleven months",
         [](auto& t) {
             std::string text = Testing::ReadText(t.content / "Data/DailyRewards.xml");
             // Takes the last month, so the eleven before it keep their places and only the count
             // is wrong.
             const auto begin = text.rfind("<MonthlyReward>");
             const auto end = text.find("</MonthlyReward>", begin) + 16;
             text.erase(begin, end - begin);
             Testing::WriteText(t.content / "Data/DailyRewards.xml", text);
         },
         "DailyRewards.xml", "has 11 months instead of twelve"},
        {"month short of days",
         [](auto& t) {
             std::string text = Testing::ReadText(t.content / "Data/DailyRewards.xml");
             // The first treasure in the file belongs to January, month 0, which drops from 31
             // days to 30.
             const auto begin = text.find("<Treasure>");
             const auto end = text.find("</Treasure>", begin) + 11;
             text.erase(begin, end - begin);
             Testing::WriteText(t.content / "Data/DailyRewards.xml", text);
         },
         "DailyRewards.xml", "month 0 (January) has 30 days instead of 31"},
        {"band gap",
         [](auto& t) {
             // The band below still ends at 500, so distances from 500 up to 520 would belong to
             // no band.
             t.Edit("Flags.xml", "<MinYardage>500</MinYardage>", "<MinYardage>520</MinYardage>");
         },
         "Flags.xml", "gap from 500 to 520"},
        {"bands stop short",
         [](auto& t) {
             t.Edit("Flags.xml", "<MaxYardage>INF</MaxYardage>", "<MaxYardage>9000</MaxYardage>");
         },
         "Flags.xml", "end at 9000"},
        {"price table short",
         [](auto& t) {
             t.Edit("tuning/upgrades.json", "[400, 1200, 3000, 6500, 12000]", "[400, 1200]");
         },
         "upgrades.json", "\"numSlams\" needs a list of 5 prices"},
        {"price table unknown key",
         [](auto& t) { t.Edit("tuning/upgrades.json", "\"basePower\"", "\"basePowr\""); },
         "upgrades.json", "\"basePowr\" is not an upgrade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an undamaged copy and unloaded catalogues. Otherwise damage from
        // the previous case could be reported instead, or data already in memory could hide the
        // new fault.
        fs::remove_all(content);
        fs::copy(Testing::ShippedContent(), content, fs::copy_options::recursive);
        Testing::ResetCatalogues();
        c.edit(*this);
        std::string error;
        EXPECT_FALSE(LoadAllCatalogues(error));
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.rule), std::string::npos) << error;
        // The message must fit on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// A failed load is not remembered: once the file is back, the next Instance() call reads it
// without any reset in between.
TEST_F(BrokenCatalogues, ALazyLoadThatFailsTriesAgainNextTime) {
    fs::rename(content / "Flags.xml", dir / "Flags.xml");
    EXPECT_TRUE(FlagRewardCodex::Instance().FlagRewards.empty());
    EXPECT_FALSE(FlagRewardCodex::IsLoaded());
    // One failure is logged although IsLoaded() was asked as well, so asking does not start a
    // load.
    EXPECT_EQ(LogCount("Flags.xml"), 1);
    fs::rename(dir / "Flags.xml", content / "Flags.xml");
    EXPECT_FALSE(FlagRewardCodex::Instance().FlagRewards.empty());
    EXPECT_TRUE(FlagRewardCodex::IsLoaded());
}

TEST(FlagRewardCodex, BandsIncludeTheirLowerBoundOnlyAndTheFirstListedWins) {
    FlagRewardCodex codex;
    const float inf = std::numeric_limits<float>::infinity();
    auto band = [&](float min, float max, int reward) {
        FlagRewardData& f = codex.AddFlag();
        f.MinYardage = min;
        f.MaxYardage = max;
        f.Reward = reward;
    };
    band(100, 200, 1);
    band(150, 300, 2);  // overlaps the first
    band(300, inf, 3);
    // A distance and the reward of the band it should find. The value 200 is outside the first
    // band, whose upper end is excluded, and falls to the second; 199.99 lies in both and goes to
    // the first. Infinity finds nothing because it is not below the open band's infinite end, and
    // NaN fails every comparison.
    struct Case {
        float distance;
        int reward;  // 0: none
    };
    for (const Case c : {Case{99.99f, 0}, Case{100, 1}, Case{199.99f, 1}, Case{200, 2},
                         Case{299.9f, 2}, Case{300, 3}, Case{1e30f, 3}, Case{inf, 0}, Case{-inf, 0},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        const FlagRewardData* found = codex.GetFlagForDistance(c.distance);
        EXPECT_EQ(found ? found->Reward : 0, c.reward) << c.distance;
    }
    EXPECT_EQ(FlagRewardData{}.FlagColour, Engine::Color::White());
}

TEST(DailyRewards, GetTreasureIsByZeroBasedMonthAndDay) {
    DailyRewards calendar;
    EXPECT_EQ(calendar.CreateMonth().Name, "January");
    // This call adds a second month, so its Month of 1 counts from zero. Both months are needed
    // for the index 1 used below.
    EXPECT_EQ(calendar.CreateMonth().Month, 1);
    calendar.CreateTreasure(calendar.MonthlyRewards[1]).Amount = 7;
    calendar.CreateTreasure(calendar.MonthlyRewards[1]).Amount = 8;
    EXPECT_EQ(calendar.GetTreasure(1, 1)->Amount, 8);
    // Lookups outside the table give null instead of failing: a day past the end, a month without
    // treasures, a month past the end and a negative month.
    EXPECT_EQ(calendar.GetTreasure(1, 2), nullptr);
    EXPECT_EQ(calendar.GetTreasure(0, 0), nullptr);
    EXPECT_EQ(calendar.GetTreasure(2, 0), nullptr);
    EXPECT_EQ(calendar.GetTreasure(-1, 0), nullptr);
    // Later treasures move up, so the 8 that was day 1 is now day 0.
    calendar.DeleteTreasure(calendar.MonthlyRewards[1].Treasures[0], calendar.MonthlyRewards[1]);
    EXPECT_EQ(calendar.GetTreasure(1, 0)->Amount, 8);
}

TEST(GolfClubData, TheCopyKeepsLevelAndEquippedButNotOwnershipOrMaxLevel) {
    GolfClubData club;
    club.UniqueId = club.ReferenceId = "id";
    club.Name = "Club";
    club.AssetPath = "Assets/Resources/GolfClubs/a.png";
    // Values are set away from their defaults because a field that CopyOf skipped would otherwise
    // look the same as one it copied.
    club.Level = 3;
    club.MaxLevel = 5;
    club.Power = 10;
    club.Accuracy = 2;
    club.Stages = 4;
    club.UpgradeData.resize(2);
    club.Equipped = club.UnlockedByDefault = club.Unlocked = club.Owned = true;
    const GolfClubData copy = GolfClubData::CopyOf(club);
    // Begins as the full source and resets just the four fields the copy leaves out, so losing any
    // other compared field breaks the equality.
    GolfClubData expected = club;
    expected.MaxLevel = 0;
    expected.UnlockedByDefault = expected.Unlocked = expected.Owned = false;
    EXPECT_EQ(copy, expected);
}

TEST(ClubCodex, AuthoringAddsWithEditorDefaultsAndOrdersByPowerStagesName) {
    ClubCodex codex;
    // Kept by value, so later changes to the codex cannot alter what is compared.
    const GolfClubData added = codex.AddClub();
    EXPECT_EQ(added.Name, "New Club");
    EXPECT_EQ(added.ReferenceId, added.UniqueId);
    EXPECT_EQ(added.UniqueId->size(), 32u);
    EXPECT_EQ(added.MaxLevel, 5);
    EXPECT_EQ(added.Power, 100);
    EXPECT_EQ(added.Accuracy, 1);
    EXPECT_EQ(added.Stages, 1);
    EXPECT_TRUE(added.UpgradeData.empty());
    const std::optional<std::string> second = codex.AddClub().UniqueId;
    EXPECT_NE(second, added.UniqueId);
    codex.AddClub();
    // Clears the editor defaults, which leaves this club with 0 stages.
    codex.Clubs[0] = {};
    codex.Clubs[0].Power = 200;
    codex.Clubs[0].Name = "b";
    codex.Clubs[1].Power = 200;
    codex.Clubs[1].Stages = 1;
    codex.Clubs[1].Name = "a";
    codex.Clubs[2].Stages = 3;
    // Before sorting, the clubs are "b" (power 200, stages 0), "a" (200, 1) and an
    // unnamed-by-the-test one (100, 3). Power puts the last one first despite its 3 stages; stages
    // then put "b" ahead of "a", against the order of their names.
    codex.OrderClubs();
    EXPECT_EQ(codex.Clubs[0].Stages, 3);  // power 100 first
    EXPECT_EQ(codex.Clubs[1].Name, "b");  // stages 0 before 1
    codex.RemoveClub(codex.Clubs[1]);
    EXPECT_EQ(codex.Clubs.size(), 2u);
    EXPECT_EQ(codex.Clubs[1].Name, "a");
}

TEST_F(ShippedCatalogues, AuthoredTrophiesAndCalendarSaveAndReadBack) {
    TrophyCodex trophies;
    TrophyData& created = trophies.CreateTrophy();
    EXPECT_EQ(LogCount("NEW TROPHY 0"), 1);
    ASSERT_EQ(created.Tiers.size(), 4u);
    EXPECT_EQ(created.Tiers[3].Level, TrophyLevels::Platinum);
    std::string error;
    ASSERT_TRUE(trophies.SaveTo(dir / "out", &error)) << error;
    // Reading the file back and comparing the trophies shows that saving loses none of the
    // compared values.
    const auto back = Xml::ReadDocument<TrophyCodex>(
        Testing::ReadText(dir / "out" / "Trophies.xml"), "Trophies", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Trophies, trophies.Trophies);

    // Uses the shared calendar, which is loaded on demand. It is saved in a Data subfolder, and
    // the file must match ToXml() character for character.
    ASSERT_TRUE(DailyRewards::Instance().SaveTo(dir / "out", &error)) << error;
    EXPECT_EQ(Testing::ReadText(dir / "out" / "Data" / "DailyRewards.xml"),
              *DailyRewards::Instance().ToXml());
}

TEST(UpgradeCosts, ReadsFivePricesPerKeyAndFindsTheFirstMatchingRow) {
    std::string error;
    // Six upgrades with five prices each give the 30 rows; "_note" adds none and is no error.
    const auto rows = ParseUpgradeCosts(
        R"({"_note": "x", "numSlams": [1,2,3,4,5], "pickerFrequency": [0,0,0,0,0],
            "pickerExplosion": [6,7,8,9,10], "holeFrequency": [1,1,1,1,1],
            "holeReward": [2,2,2,2,2], "basePower": [100,200,300,400,500]})",
        error);
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(rows->size(), 30u);
    // Levels count from 1, so level 5 is the fifth price, 500. A level or table without a matching
    // row gives 0, the same value as a price of 0.
    EXPECT_EQ(FindUpgradeCost(*rows, GameUpgrades::basePower, 5), 500);
    EXPECT_EQ(FindUpgradeCost(*rows, GameUpgrades::pickerExplosion, 1), 6);
    EXPECT_EQ(FindUpgradeCost(*rows, GameUpgrades::basePower, 6), 0);
    EXPECT_EQ(FindUpgradeCost({}, GameUpgrades::basePower, 1), 0);
    // Refused inputs include a root that is not an object, text that breaks off, and tables that
    // lack some of the upgrades.
    for (const char* bad : {"[]", "{", R"({"numSlams": [1,2,3,4,5]})",
                            R"({"numSlams": [1,2,3,4,-5], "pickerFrequency": [0,0,0,0,0]})",
                            R"({"numSlams": [1,2,3,4,5.5]})"})
        EXPECT_FALSE(ParseUpgradeCosts(bad, error)) << bad;
}

}  // namespace
}  // namespace Gorsefield
