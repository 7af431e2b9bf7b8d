/*
 * Checks how game records pass through XML: reading stored profiles, refusing bad documents with
 * an error, and writing a fixed text form. Profile tests go through ReadPlayerXml and
 * WritePlayerXml, while other records use the Xml::ReadDocument and Xml::WriteDocument templates,
 * which also take the root name. StoredProfile is read as it stands, damaged one value at a time,
 * or altered after reading and written back. The catalogue round trips need the content path set
 * before ReadCatalogueText is called.
 */
#include "game/data/xml/XmlArchive.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/data/BallTrailCodex.h"
#include "game/data/ClubCodex.h"
#include "game/data/DailyRewards.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FlagRewardCodex.h"
#include "game/data/GolfBallData.h"
#include "game/data/ProfileCodec.h"
#include "game/data/TrophyCodex.h"

namespace Gorsefield {
namespace {

// A profile as an earlier build wrote it: namespace declarations in the other order, elements
// out of the usual order, self-closed empty lists and strings, 9-digit and exponent floats,
// three kinds of date-time, and names this build does not know.
constexpr const char* StoredProfile = R"(<?xml version="1.0" encoding="utf-8"?>
<PlayerData xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" UniqueId="aa11" ReferenceId="aa11" UserId="" Extra="ignored">
  <Coins>1250</Coins>
  <LongestDrive>1093.60986</LongestDrive>
  <LastDailyReward>2024-05-01T08:00:00.1234567+02:00</LastDailyReward>
  <TimeStamp>2024-05-02T09:30:00Z</TimeStamp>
  <Unknown><Deep>1</Deep></Unknown>
  <GolfClubs>
    <Club ReferenceId="c1" UniqueId="c1">
      <AssetPath />
      <Level>2</Level>
      <Power>450</Power>
      <UpgradeData>
        <UpgradeData Level="1"><Power>400</Power><UpgradeCost>0</UpgradeCost></UpgradeData>
        <UpgradeData Level="2"><Power>450</Power><UpgradeCost>250</UpgradeCost></UpgradeData>
      </UpgradeData>
      <Equipped>true</Equipped>
      <Owned>true</Owned>
    </Club>
  </GolfClubs>
  <BallTrails>
    <Trail ReferenceId="t1" UniqueId="t1" Cost="0">
      <ParticleSystemPrefabName>WindTrail</ParticleSystemPrefabName>
      <Type>galaxy</Type>
      <Equipped>true</Equipped>
    </Trail>
  </BallTrails>
  <Trophies>
    <Trophy Stat="TotalPower"><Progress>60</Progress><ActiveLevel>Gold</ActiveLevel></Trophy>
  </Trophies>
  <Upgrades />
  <MonthlyRewards>3</MonthlyRewards>
</PlayerData>)";

TEST(XmlArchive, ReadsAProfileAsEarlierBuildsStoredIt) {
    std::string error;
    const auto player = ReadPlayerXml(StoredProfile, &error);
    ASSERT_TRUE(player) << error;
    EXPECT_EQ(player->UniqueId, "aa11");
    EXPECT_EQ(player->UserId, "");
    EXPECT_FALSE(player->Email.has_value());
    EXPECT_EQ(player->Coins, 1250);
    EXPECT_EQ(player->LongestDrive, 1093.60986f);
    EXPECT_EQ(player->TimeStamp.ToXmlString(), "2024-05-02T09:30:00Z");
    EXPECT_EQ(player->LastDailyReward.ToXmlString(), "2024-05-01T08:00:00.1234567+02:00");
    EXPECT_EQ(player->MonthlyRewards, 3);
    ASSERT_EQ(player->OwnedClubs.size(), 1u);
    const GolfClubData& club = player->OwnedClubs[0];
    EXPECT_EQ(club.AssetPath, "");  // self-closed: empty, not absent
    EXPECT_FALSE(club.Name.has_value());
    EXPECT_EQ(club.Level, 2);
    ASSERT_EQ(club.UpgradeData.size(), 2u);
    EXPECT_EQ(club.UpgradeData[1].UpgradeCost, 250);
    EXPECT_TRUE(club.Equipped);
    EXPECT_FALSE(club.Unlocked);  // absent: the default
    ASSERT_EQ(player->OwnedBallTrails.size(), 1u);
    EXPECT_EQ(player->OwnedBallTrails[0]->Type, BallTrailType::galaxy);
    // Pins the number behind the name as well, so reordering the enumerators fails here even
    // though the text would still read.
    EXPECT_EQ(static_cast<int>(player->OwnedBallTrails[0]->Type), 17);
    ASSERT_EQ(player->TrophyStats.size(), 1u);
    EXPECT_EQ(player->TrophyStats[0].Stat, TrophyStat::TotalPower);
    EXPECT_EQ(player->TrophyStats[0].ActiveLevel, TrophyLevels::Gold);
    EXPECT_TRUE(player->Upgrades.empty());
}

// Each case swaps one good value for a bad one and looks for its path within the message. A list
// item carries its zero-based index, as in Club[0], and an attribute is marked with @, as in
// Trophy[0]/@Stat.
TEST(XmlArchive, ABadValueIsAnErrorThatSaysWhere) {
    struct Case {
        const char* from;
        const char* to;
        const char* where;
    };
    // Each from string must occur in StoredProfile exactly as typed, indentation included. The
    // club and the trail both hold an Equipped element, so the Owned tag on the following line
    // ties that case to the club. Galaxy fails because names are case-sensitive, and 7 because an
    // enumeration is read by name, not number.
    const Case cases[] = {
        {"<Coins>1250</Coins>", "<Coins>lots</Coins>",
         "PlayerData/Coins: \"lots\" is not an integer"},
        {"<Level>2</Level>", "<Level>2.5</Level>", "PlayerData/GolfClubs/Club[0]/Level"},
        {"<Type>galaxy</Type>", "<Type>Galaxy</Type>",
         "Trail[0]/Type: \"Galaxy\" is not a known name"},
        {"Stat=\"TotalPower\"", "Stat=\"7\"", "Trophy[0]/@Stat"},
        {"<Equipped>true</Equipped>\n      <Owned>", "<Equipped>yes</Equipped>\n      <Owned>",
         "Club[0]/Equipped"},
        {"2024-05-02T09:30:00Z", "2024-05-02 09:30", "PlayerData/TimeStamp"},
        {"<LongestDrive>1093.60986</LongestDrive>", "<LongestDrive>1,5</LongestDrive>",
         "LongestDrive"},
        {"<Coins>1250</Coins>", "<Coins><b>1</b></Coins>", "Coins"},
    };
    for (const Case& c : cases) {
        std::string text = StoredProfile;
        const auto at = text.find(c.from);
        // A from string that no longer matches stops the test here; replace would throw
        // std::out_of_range for npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string_view(c.from).size(), c.to);
        std::string error;
        EXPECT_FALSE(ReadPlayerXml(text, &error)) << c.to;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

// An empty Club element still makes one club, whose name is absent and whose upgrade list is
// empty.
TEST(XmlArchive, AbsentFieldsKeepTheirDefaults) {
    const auto player = ReadPlayerXml("<PlayerData><GolfClubs><Club/></GolfClubs></PlayerData>");
    ASSERT_TRUE(player);
    // An optional holding an empty string would count as present here, so this also tells absent
    // from empty.
    EXPECT_FALSE(player->UniqueId || player->UserId || player->Email);
    EXPECT_EQ(player->LastDailyReward, Engine::DateTime{});
    EXPECT_TRUE(player->OwnedBallTrails.empty() && player->TrophyStats.empty());
    ASSERT_EQ(player->OwnedClubs.size(), 1u);
    EXPECT_FALSE(player->OwnedClubs[0].Name.has_value());
    EXPECT_TRUE(player->OwnedClubs[0].UpgradeData.empty());
    const auto trophies = Xml::ReadDocument<TrophyCodex>(
        "<Trophies><Trophies><Trophy><Tiers><TrophyTier Level=\"Platinum\"/></Tiers></Trophy>"
        "</Trophies></Trophies>",
        "Trophies", nullptr);
    ASSERT_TRUE(trophies);
    EXPECT_EQ(static_cast<int>(trophies->Trophies[0].Tiers[0].Level), 3);
    const auto flags = Xml::ReadDocument<FlagRewardCodex>(
        "<Flags><Flags><Flag><FlagColour><g>0.5</g></FlagColour></Flag></Flags></Flags>", "Flags",
        nullptr);
    ASSERT_TRUE(flags);
    // Only g is given, so the other three components stay at their default of 1 instead of falling
    // to 0.
    EXPECT_EQ(flags->FlagRewards[0].FlagColour, Engine::Color(1, 0.5f, 1, 1));
}

// The inputs fail for different reasons: no content, text that is not markup, an unclosed root,
// another root name, and a prolog with no element after it.
TEST(XmlArchive, RejectsOtherDocuments) {
    for (const char* text : {"", "not xml", "<PlayerData>", "<Club><GlofClubs/></Club>",
                             "<?xml version=\"1.0\"?><!-- nothing -->"}) {
        std::string error;
        EXPECT_FALSE(ReadPlayerXml(text, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

// A second Coins is ignored, so 5 stands and 9 is dropped, whereas a second Upgrades wrapper adds
// to the same list. The unknown Other element adds no item: one upgrade from each wrapper gives
// two.
TEST(XmlArchive, RepeatedScalarsKeepTheFirstAndRepeatedWrappersAppend) {
    const auto player = ReadPlayerXml(
        "<PlayerData><Coins>5</Coins><Coins>9</Coins>"
        "<Upgrades><Upgrade><UpgradeKey>basePower</UpgradeKey></Upgrade></Upgrades>"
        "<Upgrades><Upgrade><UpgradeKey>numSlams</UpgradeKey><Level>2</Level></Upgrade>"
        "<Other/></Upgrades></PlayerData>");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Coins, 5);
    ASSERT_EQ(player->Upgrades.size(), 2u);
    EXPECT_EQ(player->Upgrades[1].UpgradeKey, GameUpgrades::numSlams);
    EXPECT_EQ(player->Upgrades[1].Level, 2);
}

TEST(XmlArchive, WritesTheStoredForm) {
    PlayerData player;
    player.ReferenceId = "r";
    player.UniqueId = "u";
    player.UserId = "";  // empty: an empty attribute; Email absent: no attribute
    player.LongestDrive = 1e-07f;
    player.TimeStamp = *Engine::DateTime::Parse("2024-05-02T09:30:00.5+02:00");
    GolfClubData club;
    club.Name = "A & <B> \"C\"";
    club.AssetPath = "";
    player.OwnedClubs.push_back(club);
    const std::string text = *WritePlayerXml(player);
    // rfind with position 0 can match only at the start of the text, which makes this a prefix
    // check that also fixes the attribute order.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PlayerData "
                         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" ReferenceId=\"r\" "
                         "UniqueId=\"u\" UserId=\"\">\n  <Coins>0</Coins>\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find("email"), std::string::npos);
    EXPECT_NE(text.find("<LongestDrive>1E-07</LongestDrive>"), std::string::npos);
    EXPECT_NE(text.find("<TimeStamp>2024-05-02T09:30:00.5+02:00</TimeStamp>"), std::string::npos);
    // Ampersand, less-than and the double quote are escaped in an attribute; greater-than may
    // stand as it is in XML, so it is left alone.
    EXPECT_NE(text.find("Name=\"A &amp; &lt;B> &quot;C&quot;\""), std::string::npos) << text;
    // Six spaces are three levels of indentation. An empty string still gets its element, which
    // keeps it distinct from an absent one when read back.
    EXPECT_NE(text.find("      <AssetPath />\n"), std::string::npos);
    EXPECT_NE(text.find("      <UpgradeData />\n"), std::string::npos);
    EXPECT_NE(text.find("  <BallTrails />\n"), std::string::npos);
    EXPECT_NE(text.find("<LastDailyReward>0001-01-01T00:00:00</LastDailyReward>"),
              std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

// Writing what was read gives the same text again, for every record.
template <class T>
void ExpectRoundTrip(const T& value, const char* root) {
    std::string error;
    const auto first = Xml::WriteDocument(value, root, &error);
    ASSERT_TRUE(first) << error;
    const auto back = Xml::ReadDocument<T>(*first, root, &error);
    ASSERT_TRUE(back) << error << "\n" << *first;
    // Compares the two texts instead of the records, so T needs no equality operator. Both sides
    // are optionals, and a failed second write would be empty and thus unequal to the first.
    EXPECT_EQ(Xml::WriteDocument(*back, root, &error), first);
}

TEST(XmlArchive, EveryRecordRoundTrips) {
    const auto player = ReadPlayerXml(StoredProfile);
    ASSERT_TRUE(player);
    PlayerData full = *player;
    // XML turns a raw tab or line break in an attribute into a space on reading, so this value
    // comes back whole only if the writer escapes them.
    full.Email = "someone@example.com\t\n";
    full.LongestDrive = -std::numeric_limits<float>::infinity();
    full.OwnedClubs[0].Name = "  spaced  ";
    ExpectRoundTrip(full, "PlayerData");

    GolfBallData ball;
    ball.Name = "Ball";
    ball.Endurance = ball.Flight = ball.Aerodynamics = ball.Level = 1;
    ball.UnlockCost = -3;
    ball.Owned = true;
    ExpectRoundTrip(ball, "GolfBallData");

    // The shipped catalogues cover the other records.
    Engine::Paths::SetContentPath(Testing::ShippedContent());
    std::string error;
    const auto clubs = ClubCodex::Parse(ReadCatalogueText("Club", error).value_or(""), error);
    ASSERT_TRUE(clubs) << error;
    ExpectRoundTrip(*clubs, "Club");
    const auto trails =
        BallTrailCodex::Parse(ReadCatalogueText("BallTrails", error).value_or(""), error);
    ASSERT_TRUE(trails) << error;
    ExpectRoundTrip(*trails, "BallTrails");
    const auto flags =
        FlagRewardCodex::Parse(ReadCatalogueText("Flags", error).value_or(""), error);
    ASSERT_TRUE(flags) << error;
    ExpectRoundTrip(*flags, "Flags");
    const auto trophies =
        TrophyCodex::Parse(ReadCatalogueText("Trophies", error).value_or(""), error);
    ASSERT_TRUE(trophies) << error;
    ExpectRoundTrip(*trophies, "Trophies");
    const auto months =
        DailyRewards::Parse(ReadCatalogueText("Data/DailyRewards", error).value_or(""), error);
    ASSERT_TRUE(months) << error;
    ExpectRoundTrip(*months, "DailyRewards");
}

TEST(XmlArchive, StringsKeepTheirWhitespaceAndSpecialCharacters) {
    PlayerData player;
    // Email travels as an attribute and AssetPath as element text, two places where XML treats
    // white space differently, so both are tried with leading, trailing and inner blanks.
    player.Email = " a\tb\nc ";
    GolfClubData club;
    club.AssetPath = "  x\n  y  ";
    club.Name = "\xC3\xA9t\xC3\xA9";  // UTF-8 survives
    player.OwnedClubs.push_back(club);
    const auto back = ReadPlayerXml(*WritePlayerXml(player));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Email, player.Email);
    EXPECT_EQ(back->OwnedClubs[0].AssetPath, club.AssetPath);
    EXPECT_EQ(back->OwnedClubs[0].Name, club.Name);
}

TEST(XmlArchive, TextXmlCannotHoldIsReplacedSoTheDocumentStaysReadable) {
    PlayerData player;
    // The literal is split because the b would otherwise be taken as another hex digit of the
    // escape before it. The length of 5 covers a, 0x01, b, 0xff and 0xc3; a NUL is appended
    // separately, then z.
    player.Email = std::string(
                       "a\x01"
                       "b\xff\xc3",
                       5) +
                   std::string(1, '\0') + "z";
    GolfClubData club;
    club.AssetPath = "line\r\nbreak\rs";
    player.OwnedClubs.push_back(club);
    const std::string text = *WritePlayerXml(player);
    EXPECT_EQ(text.find("&#"), std::string::npos);  // no character references XML 1.0 forbids
    EXPECT_TRUE(IsValidUtf8(text));
    const auto back = ReadPlayerXml(text);
    ASSERT_TRUE(back);
    // Each of the four bytes that cannot stay, 0x01, 0xff, the unfinished 0xc3 and the NUL,
    // becomes its own U+FFFD.
    EXPECT_EQ(back->Email,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz");
    EXPECT_EQ(back->OwnedClubs[0].AssetPath, "line\nbreak\ns");
    EXPECT_EQ(WritePlayerXml(*back), text);
}

// Plain ASCII is skipped eight bytes at a time: what sits between, on a word's edge or in the
// tail, is judged and replaced as in short text.
TEST(XmlArchive, TextChecksHoldWhereverTheCharacterSits) {
    struct Case {
        std::string_view character;
        bool allowed;
        // What element text becomes, which can differ even when the character is allowed: CR LF
        // passes IsXmlText yet is written as LF.
        std::string_view safeElement;
    };
    // The last entry is U+FFFE, well-formed UTF-8 but outside XML's characters; it gives three
    // replacement characters, one for each of its bytes.
    const Case cases[] = {{"\xc3\xa9", true, "\xc3\xa9"},
                          {"\t", true, "\t"},
                          {"\r\n", true, "\n"},
                          {"\x01", false, "\xEF\xBF\xBD"},
                          {"\x7f", true, "\x7f"},
                          {"\xef\xbf\xbe", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}};
    for (const Case& c : cases) {
        // Counting words from the start of the text, position 7 puts a two-byte character across
        // the first edge, in bytes 7 and 8. At 17 it lies in the tail, since that text is 23 bytes
        // and its whole words end at 16.
        for (std::size_t at = 0; at <= 17; ++at) {
            const std::string head(at, 'x'), tail(21 - at, 'y');
            const std::string text = head + std::string(c.character) + tail;
            EXPECT_EQ(Xml::IsXmlText(text), c.allowed) << at;
            EXPECT_EQ(Xml::XmlSafeText(text, true), head + std::string(c.safeElement) + tail) << at;
        }
    }
    const std::string plain(40, 'p');
    EXPECT_EQ(Xml::XmlSafeText(plain, false), plain);
}

// The writer gives no document at all instead of one holding a value without a name, and the error
// names the field.
TEST(XmlArchive, AnEnumerationValueWithoutANameRefusesTheDocument) {
    PlayerData player;
    Upgrade upgrade;
    upgrade.UpgradeKey = static_cast<GameUpgrades>(42);
    player.Upgrades.push_back(upgrade);
    std::string error;
    EXPECT_FALSE(WritePlayerXml(player, &error));
    EXPECT_NE(error.find("UpgradeKey"), std::string::npos);
}

}  // namespace
}  // namespace Gorsefield
