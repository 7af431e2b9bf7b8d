/*
 * Checks the profile's encryption on its own, then against the openssl command line. The first
 * tests cover the round trip, the failure kinds and the rules for the key text; the UTF-8 tests
 * cover the check that deciphered bytes must pass before they count as text. The peer tests
 * exchange real files in both directions, so the game and openssl must agree on key, cipher and
 * padding. They need openssl and are skipped without it.
 */
#include "game/data/XMLEncryption.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "game/data/DataTestSupport.h"
#include "game/data/ProfileCodec.h"

namespace Gorsefield {
namespace {

using Testing::DataTest;
namespace fs = std::filesystem;

// For valid key text only: the result is dereferenced without looking at the error.
ProfileKey Key(const char* text) {
    std::string error;
    return *ProfileKey::FromText(text, error);
}

// Turns the key into the form that openssl's -K option takes. The casts matter because char may be
// signed: a byte such as 0xc3 must index digits 12 and 3, not a negative position.
std::string Hex(std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 0xf];
    }
    return out;
}

// Returns the status from std::system, where 0 means success, and hides the command's error
// output.
int Shell(const std::string& command) {
    return std::system((command + " 2>/dev/null").c_str());
}

TEST(XMLEncryption, CiphertextIsTheNextMultipleOfSixteenAndReadsBack) {
    const ProfileKey key = Key(Testing::TestKey);
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        const std::string text(length, 'x');
        const auto bytes = XMLEncryption::Encrypt(text, key);
        ASSERT_TRUE(bytes);
        // Padding adds 1 to 16 bytes, so a whole block is added even when the length already fits:
        // 15 becomes 16, but 16 becomes 32.
        EXPECT_EQ(bytes->size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(XMLEncryption::Decrypt(*bytes, key), text);
    }
}

TEST(XMLEncryption, OtherKeysAndDamagedBytesDoNotDecrypt) {
    const auto bytes = *XMLEncryption::Encrypt("<PlayerData />", Key(Testing::TestKey));
    XMLEncryption::Failure failure = XMLEncryption::Failure::None;
    EXPECT_FALSE(XMLEncryption::Decrypt(bytes, Key(Testing::OtherKey), &failure));
    // The kind is left open. A wrong key usually garbles the padding, but the padding can look
    // valid by chance, and then the failure shows up later, in the text check.
    EXPECT_NE(failure, XMLEncryption::Failure::None);
    // Nothing at all, a partial block, one byte too many, and a replaced last block. The text has
    // 14 characters and fills a single block, so the last case replaces the whole ciphertext.
    for (const std::string& damaged : {std::string(), bytes.substr(0, 15), bytes + "x",
                                       bytes.substr(0, bytes.size() - 16) + std::string(16, 'z')}) {
        EXPECT_FALSE(XMLEncryption::Decrypt(damaged, Key(Testing::TestKey), &failure));
        EXPECT_EQ(failure, XMLEncryption::Failure::Cipher);
    }
    // Deciphers, but is not UTF-8 text.
    const auto binary = *XMLEncryption::Encrypt("\xff\xfe", Key(Testing::TestKey));
    EXPECT_FALSE(XMLEncryption::Decrypt(binary, Key(Testing::TestKey), &failure));
    EXPECT_EQ(failure, XMLEncryption::Failure::Text);
}

// Length is counted in bytes and checked along with the character range. The last two cases are 32
// bytes long, so it is the character that fails: DEL at position 32, and the first byte of a
// two-byte character at position 1.
TEST(XMLEncryption, KeyTextMustBeThirtyTwoPrintableCharactersAndIsNeverQuoted) {
    struct Case {
        std::optional<std::string> setting;
        const char* message;
    };
    const std::string secretish = "SECRET-SECRET-SECRET-SECRET-SECR";
    const Case cases[] = {
        {std::nullopt, "lack \"profile_key\""},
        {std::string(""), "not 0"},
        {secretish.substr(0, 31), "not 31"},
        {secretish + "T", "not 33"},
        {secretish.substr(0, 31) + "\x7f", "character 32"},
        {"\xc3\xa9" + secretish.substr(0, 30), "character 1"},
    };
    for (const Case& c : cases) {
        // Settings are shared by the whole process; clearing them leaves the key truly absent in
        // the case without a setting.
        Engine::Settings::Clear();
        if (c.setting) Engine::Settings::Set("profile_key", *c.setting);
        std::string error;
        EXPECT_FALSE(XMLEncryption::CheckKey(error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
        EXPECT_FALSE(XMLEncryption::EncryptData("x"));
        XMLEncryption::Failure failure = XMLEncryption::Failure::None;
        // 16 bytes make a whole block, so the input length is not what fails: the missing key is
        // reported as such.
        EXPECT_FALSE(XMLEncryption::DecryptData(std::string(16, 'a'), &failure));
        EXPECT_EQ(failure, XMLEncryption::Failure::NoKey);
    }
    Engine::Settings::Set("profile_key", secretish);
    std::string error;
    EXPECT_TRUE(XMLEncryption::CheckKey(error)) << error;
    // Leaves no key behind for tests that run later.
    Engine::Settings::Clear();
}

TEST(Utf8, ValidatesEncodings) {
    // Covers characters of one, two, three and four bytes.
    EXPECT_TRUE(IsValidUtf8("plain \xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\x8c"));
    // In order: a lone continuation byte, a cut-off character, two overlong forms of the slash, a
    // surrogate, a value above U+10FFFF, and a byte that UTF-8 never uses.
    for (const char* bad :
         {"\x80", "\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xff"})
        EXPECT_FALSE(IsValidUtf8(bad)) << Hex(bad);
}

// Long ASCII runs are checked eight bytes at a time: a character anywhere among them, on a
// word's edge or in the tail, still decides.
TEST(Utf8, DecidesWhereverTheCharacterSitsInLongText) {
    // The text around the character is 19 letters long wherever it sits. At 7, for example, the
    // three-byte character covers bytes 7 to 9 and straddles the first word's edge.
    for (std::size_t at = 0; at <= 17; ++at) {
        const auto around = [&](std::string_view c) {
            return std::string(at, 'a') + std::string(c) + std::string(19 - at, 'b');
        };
        EXPECT_TRUE(IsValidUtf8(around("\xe2\x82\xac"))) << at;
        EXPECT_FALSE(IsValidUtf8(around("\xe0\x80\xaf"))) << at;
        // The lead byte is followed by a letter where a continuation byte is required.
        EXPECT_FALSE(IsValidUtf8(around("\xc3"))) << at;
    }
}

// Against the openssl command line: what the game writes is plain AES-256-ECB with PKCS#7.
struct OpensslPeer : DataTest {
    void SetUp() override {
        DataTest::SetUp();
        if (Shell("openssl version >/dev/null") != 0) GTEST_SKIP() << "no openssl command";
    }
};

TEST_F(OpensslPeer, DecryptsTheProfileFileToExactlyTheXmlTheGameWrote) {
    PlayerLoader::Load();
    PlayerLoader::Instance().AddCoins(777);
    const fs::path file = DeviceProfile::File();
    const std::string bytes = Testing::ReadText(file);
    EXPECT_EQ(bytes.size() % 16, 0u);
    const fs::path out = dir / "plain.xml";
    ASSERT_EQ(Shell("openssl enc -d -aes-256-ecb -K " + Hex(Testing::TestKey) + " -in '" +
                    file.string() + "' -out '" + out.string() + "'"),
              0);
    const std::string plain = Testing::ReadText(out);
    // Byte for byte the same as writing the player again, so nothing is added or lost on the way
    // to disk.
    EXPECT_EQ(plain, *WritePlayerXml(*PlayerLoader::Player()));
    EXPECT_EQ(plain.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
    EXPECT_NE(plain.find("<Coins>777</Coins>"), std::string::npos);

    // And the other way: a file the command line encrypted loads.
    Testing::WriteText(dir / "edited.xml", plain.substr(0, plain.find("<Coins>")) +
                                               "<Coins>4242</Coins>" +
                                               plain.substr(plain.find("</Coins>") + 8));
    // The edit replaced the whole Coins element; the 8 skips the length of its closing tag.
    // Encrypting straight onto the profile path puts the result where the next load looks.
    ASSERT_EQ(Shell("openssl enc -e -aes-256-ecb -K " + Hex(Testing::TestKey) + " -in '" +
                    (dir / "edited.xml").string() + "' -out '" + file.string() + "'"),
              0);
    // Drops the player held in memory, so that the coins can come only from the file.
    PlayerLoader::ResetInstance();
    PlayerLoader::Load();
    EXPECT_EQ(PlayerLoader::Player()->Coins, 4242);
}

TEST_F(OpensslPeer, AFileWrittenWithAnotherKeyDoesNotLoadAndIsMovedAside) {
    const fs::path file = DeviceProfile::File();
    // No profile has been saved yet, so the folder must exist before openssl can write into it.
    fs::create_directories(DeviceProfile::Folder());
    Testing::WriteText(dir / "foreign.xml",
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<PlayerData><Coins>999</Coins></PlayerData>");
    ASSERT_EQ(Shell("openssl enc -e -aes-256-ecb -K " + Hex(Testing::OtherKey) + " -in '" +
                    (dir / "foreign.xml").string() + "' -out '" + file.string() + "'"),
              0);
    // Kept for comparison: the file moved aside must still hold exactly these bytes, so that it
    // could be read again with its own key.
    const std::string foreign = Testing::ReadText(file);
    PlayerLoader::Load();
    ASSERT_NE(PlayerLoader::Player(), nullptr);
    EXPECT_EQ(PlayerLoader::Player()->Coins, 0);  // a new profile, not the foreign one
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(DeviceProfile::UnreadableFolder()))
        aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Testing::ReadText(aside[0]), foreign);
    // The original file name stays as the prefix, with more text after the last dot.
    EXPECT_EQ(aside[0].filename().string().rfind("Player.byte.", 0), 0u);
    EXPECT_EQ(LogCount("moved it to"), 1);
}

}  // namespace
}  // namespace Gorsefield
