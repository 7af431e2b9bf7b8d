/*
 * Drives the real settings screen through its buttons and keys and checks each result where it
 * shows: labels and sprites, button states, stored preferences, profile files and opened
 * addresses. The base fixture starts the game and opens the screen. The account fixtures build on
 * it by adding a local probe server and two fakes that stand in for the account service and the
 * cloud store. In those tests a press reaches the fake, which records the request, and the test
 * then fires an event to play the service's answer. Order matters: preferences, profiles and fake
 * state are mostly set up before the screen or window opens, and the fakes are installed before
 * the account button is pressed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/localization/Localization.h"
#include "engine/support/LocalServers.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SoundManager.h"
#include "game/data/DeviceProfile.h"
#include "game/data/ProfileCodec.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/SettingsMenuController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ConnectionManager.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;
using Tallowmere::TallowmereConstants;
using Step = SettingsMenuController::AccountStep;

// The preference keys behind the three audio switches. Each holds a float, 1.0 for on and 0.0 for
// off.
constexpr const char* kMusic = TallowmereConstants::MUSIC_SETTINGS_VALUE;
constexpr const char* kSound = TallowmereConstants::SFX_SETTINGS_VALUE;
constexpr const char* kVoice = TallowmereConstants::VOICE_OVER_SETTINGS_VALUE;

// An account service the test answers for: it records each request and replies when told.
class FakeAccounts : public AccountService {
public:
    bool user = true;
    // IsLinked and IsGuest are both derived from this set, so adding one provider also ends the
    // guest state. A test may change it while the window is open, as a real link would.
    std::set<LoginType> linked;
    // Lists the exceptions: while it is empty, every provider counts as available.
    std::set<LoginType> unavailable;
    // The log in call order, with entries such as "link 1", "sign-in 3", "code 123" and "cancel".
    // Tests compare the whole vector, so an extra or repeated request fails them too.
    std::vector<std::string> requests;

    bool HasUser() const override { return user; }
    bool IsGuest() const override { return linked.empty(); }
    bool IsLinked(LoginType type) const override { return linked.count(type) > 0; }
    bool IsAvailable(LoginType type) const override { return unavailable.count(type) == 0; }
    void Link(LoginType type) override { Request("link", type); }
    void SignIn(LoginType type) override { Request("sign-in", type); }
    // Only records the code. No event follows, so the screen goes on waiting until the test fires
    // success or error itself.
    void SubmitCode(std::string code) override { requests.push_back("code " + code); }
    // As the real service does, a cancelled request ends as failed.
    void CancelCode() override {
        // Logged before the event fires, so a listener that reacted with another request would
        // appear after the cancel. The error is raised inside this call, which means the screen
        // has its failure by the time the press or key returns.
        requests.push_back("cancel");
        error.Invoke("LOGIN_ERROR_CANCEL");
    }
    // The accessors hand out the fake's own event members, so a test that invokes accounts.success
    // or accounts.codeNeeded reaches whatever the screen has subscribed.
    Engine::Event<LoginType>& OnCodeNeeded() override { return codeNeeded; }
    Engine::Event<LoginType>& OnAuthenticationStarted() override { return started; }
    Engine::Event<>& OnAuthenticationSuccess() override { return success; }
    Engine::Event<std::string>& OnAuthenticationError() override { return error; }

    Engine::Event<LoginType> started;
    Engine::Event<> success;
    Engine::Event<std::string> error;
    Engine::Event<LoginType> codeNeeded;

private:
    // Shared by Link and SignIn. The provider is written as its enum value: Facebook gives "link
    // 1", Twitter "link 3" or "sign-in 3". Renumbering LoginType would therefore change the
    // expected strings below.
    void Request(const char* what, LoginType type) {
        requests.push_back(std::string(what) + " " + std::to_string(static_cast<int>(type)));
        started.Invoke(type);
    }
};

// A cloud store that holds no profile. It answers a load at once, inside the call, and keeps only
// the user id of each uploaded profile, which is enough to tell whose profile was sent and how
// often.
class FakeCloud : public CloudProfileStore {
public:
    std::vector<std::string> uploads;
    Engine::Event<const CloudAnswer&>& PlayerLoadedEvent() override { return loaded; }
    void LoadPlayer() override { loaded.Invoke(CloudAnswer{CloudAnswer::Kind::NoProfile}); }
    void UpdatePlayer(const PlayerData& player) override {
        // A profile without an id is still recorded, as an empty string, so the number of entries
        // equals the number of uploads.
        uploads.push_back(player.UserId.value_or(""));
    }
    Engine::Event<const CloudAnswer&> loaded;
};

// The real game at its settings screen, in a private data folder.
struct SettingsTest : Testing::MenuGameTest {
    // `probeHost` is where the screen's connectivity probe goes; start-up stays offline, so
    // reaching the menu never waits on a real network.
    void OpenSettings(bool firstLaunch = false, const std::string& probeHost = "") {
        // The probe host is set only after the start and before the press, so start-up cannot use
        // it but the probe made for the screen can.
        StartGame(firstLaunch);
        if (firstLaunch) Key("Escape");  // past the how-to
        if (!probeHost.empty()) Engine::Settings::Set("connectivity_probe_host", probeHost);
        Press("SettingsButton");
        // A failed ASSERT leaves this helper only, not the test that called it, so the test body
        // still runs on after the failure.
        ASSERT_EQ(Menus().CurrentMenu(), &Screen());
    }
    // Looks the screen up afresh on each call and dereferences the result unchecked, so the game
    // must already have been started.
    SettingsMenuController& Screen() const {
        return *runtime->FindObjectOfType<SettingsMenuController>(true);
    }
    std::string SpriteOf(const char* button) const {
        Engine::GameObject* o = runtime->Find(button);
        Engine::Transform* picture = o ? o->GetTransform().Find("Picture") : nullptr;
        Engine::Image* image =
            picture ? picture->GetGameObject().GetComponent<Engine::Image>() : nullptr;
        return image ? image->GetSprite().Name() : "<none>";
    }
    // Asks for the effective state, which also turns false while a window covers the panel. A
    // missing object or one without a button counts as not pressable.
    bool Pressable(const char* name) const {
        Engine::GameObject* o = runtime->Find(name);
        Engine::Button* b = o ? o->GetComponent<Engine::Button>() : nullptr;
        return b && b->IsInteractable();
    }
    // An active object under an inactive parent counts as hidden.
    bool Shown(const char* name) const {
        Engine::GameObject* o = runtime->Find(name);
        return o && o->ActiveInHierarchy();
    }
    // Only the alpha is compared, since dimming shows there. Unlike its neighbours this has no
    // null check: the object and its image must exist.
    float Tint(const char* name) const {
        Engine::GameObject* o = runtime->Find(name);
        return o->GetComponent<Engine::Image>()->Tint().a;
    }
    std::string Text(const char* name) const {
        Engine::GameObject* o = runtime->Find(name);
        Engine::TextLabel* label = o ? o->GetComponent<Engine::TextLabel>() : nullptr;
        return label ? label->Text() : "<none>";
    }
    // Steps with real pauses until the connectivity probes have answered.
    void SettleProbes() {
        // The probes are answered in real time, so game steps alone would not get them finished.
        // At least one step runs before the first check, which also lets the screen react. After
        // 20 seconds the loop gives up without failing, and the caller's next assertion reports
        // the state it finds.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            runtime->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (ConnectionManager::Instance()->ProbesRunning() > 0 &&
                 std::chrono::steady_clock::now() < end);
    }
    // Decodes a profile straight from disk, bypassing the copy PlayerLoader holds in memory. A
    // file that cannot be decoded marks the test as failed and yields a default profile, so the
    // remaining checks still run.
    static PlayerData Read(const fs::path& file) {
        std::string error;
        auto player = DecodeProfile(Testing::ReadText(file), nullptr, &error);
        EXPECT_TRUE(player) << file << ": " << error;
        return player ? *player : PlayerData{};
    }
};

TEST_F(SettingsTest, AFirstStartStoresAllThreeSwitchesOnAndShowsThemOn) {
    OpenSettings(true);
    for (const char* key : {kMusic, kSound, kVoice}) {
        // HasKey is checked apart from the value because a default returned for a missing key
        // could look the same as a stored 1.0.
        EXPECT_TRUE(Engine::PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(Engine::PlayerPrefs::GetFloat(key), 1.0f) << key;
    }
    for (const char* button : {"AudioButton", "MusicButton", "VoiceButton"})
        EXPECT_NE(SpriteOf(button).find("_on"), std::string::npos) << button;
}

TEST_F(SettingsTest, EachSwitchFlipsItsKeyOnDiskPictureAndSoundAtOnce) {
    OpenSettings();
    SoundManager& sounds = *SoundManager::Instance();

    // Still fading in from the menu's start: switched off it stays off.
    Press("MusicButton");
    Wait(2.0);
    EXPECT_EQ(sounds.CurrentMusicVolume(), 0.0f);
    EXPECT_NE(SpriteOf("MusicButton").find("icon_music_off"), std::string::npos);
    Engine::PlayerPrefs::Reload();  // what was saved, not what is in memory
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat(kMusic), 0.0f);
    Press("MusicButton");
    // No wait comes before this check: switching on sets full volume straight away instead of
    // fading in again.
    EXPECT_EQ(sounds.CurrentMusicVolume(), 1.0f);
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat(kMusic), 1.0f);
    EXPECT_NE(SpriteOf("MusicButton").find("icon_music_on"), std::string::npos);

    Press("AudioButton");
    EXPECT_FALSE(SoundManager::SoundsOn());
    Press("VoiceButton");
    EXPECT_FALSE(SoundManager::VoiceOn());
    // One reload after both presses shows that each of them had saved its own key.
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat(kSound), 0.0f);
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat(kVoice), 0.0f);
    EXPECT_NE(SpriteOf("AudioButton").find("icon_sound_off"), std::string::npos);
    EXPECT_NE(SpriteOf("VoiceButton").find("icon_voice_off"), std::string::npos);
}

TEST_F(SettingsTest, TheStatisticsSwitchChangesTheStoredAnswerEitherWay) {
    OpenSettings();
    // Never asked: the switch shows off, and a tap agrees.
    ASSERT_EQ(AnalyticsManager::StoredConsent(), AnalyticsConsent::Unasked);
    EXPECT_NE(SpriteOf("StatisticsButton").find("icon_stats_off"), std::string::npos);
    // Consent has three stored states but the button only two pictures. From Unasked the tap goes
    // to Granted, and from then on it alternates between Refused and Granted.
    Press("StatisticsButton");
    EXPECT_EQ(AnalyticsManager::StoredConsent(), AnalyticsConsent::Granted);
    EXPECT_NE(SpriteOf("StatisticsButton").find("icon_stats_on"), std::string::npos);
    Press("StatisticsButton");
    EXPECT_EQ(AnalyticsManager::StoredConsent(), AnalyticsConsent::Refused);
    EXPECT_NE(SpriteOf("StatisticsButton").find("icon_stats_off"), std::string::npos);
    // Kept on disk, and shown as stored when the screen opens again.
    Press("StatisticsButton");
    Key("Escape");
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(AnalyticsManager::StoredConsent(), AnalyticsConsent::Granted);
    Press("SettingsButton");
    EXPECT_NE(SpriteOf("StatisticsButton").find("icon_stats_on"), std::string::npos);
}

TEST_F(SettingsTest, AValueNeitherOnNorOffShowsOffAndTheNextTapTurnsItOn) {
    // Written before the game starts, so start-up meets an existing key and must leave it alone.
    // Since 0.5 counts as off, the tap writes 1.0 and not 0.0.
    Engine::PlayerPrefs::SetFloat(kVoice, 0.5f);
    Engine::PlayerPrefs::Save();
    OpenSettings();
    EXPECT_NE(SpriteOf("VoiceButton").find("icon_voice_off"), std::string::npos);
    Press("VoiceButton");
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat(kVoice), 1.0f);
    EXPECT_NE(SpriteOf("VoiceButton").find("icon_voice_on"), std::string::npos);
}

TEST_F(SettingsTest, TheFourthYesClearsTheProgressOnDiskAndInTheBackup) {
    // The seeded values differ from a fresh profile's, so the zeros read back later can only come
    // from the clearing.
    SeedReturningPlayer([](PlayerData& p) {
        p.UserId = "user-7";
        p.Coins = 48'000;
        p.LongestDrive = 900.0f;
    });
    OpenSettings();
    Press("ClearDataButton");
    EXPECT_EQ(Screen().ConfirmTerm(), "MENU_SETTINGS_CLEAR_DATA_00");
    for (const char* term : {"MENU_SETTINGS_CLEAR_DATA_01", "MENU_SETTINGS_CLEAR_DATA_02",
                             "MENU_SETTINGS_CLEAR_DATA_03"}) {
        // The first three yeses move the text from _00 to _01, _02 and _03 with the 48,000 coins
        // untouched. Only the fourth, pressed below, clears them.
        Press("ClearYesButton");
        EXPECT_EQ(Screen().ConfirmTerm(), term);
        EXPECT_EQ(PlayerLoader::Player()->Coins, 48'000) << "cleared before the fourth yes";
    }
    // Only a single frame runs after this press, so the checks see the window while its last text
    // is still up. It closes by itself within the 1.2 seconds waited below, and until then neither
    // button can be pressed.
    EXPECT_TRUE(Engine::PressButtonNamed(*runtime, "ClearYesButton"));
    runtime->Step();
    EXPECT_EQ(Screen().ConfirmTerm(), "MENU_SETTINGS_CLEAR_DATA_04");
    EXPECT_FALSE(Pressable("ClearYesButton"));
    EXPECT_FALSE(Pressable("ClearNoButton"));
    EXPECT_TRUE(Screen().ClearDataOpen());
    Wait(1.2);
    EXPECT_FALSE(Screen().ClearDataOpen());
    EXPECT_TRUE(Pressable("ClearDataButton"));

    // Both copies on disk hold the fresh profile of the same account, so neither a restart
    // nor the backup brings the old progress back.
    for (const fs::path& file : {DeviceProfile::File(), DeviceProfile::BackupFile()}) {
        const PlayerData saved = Read(file);
        EXPECT_EQ(saved.UserId, "user-7") << file;
        EXPECT_EQ(saved.Coins, 0) << file;
        EXPECT_EQ(saved.LongestDrive, 0.0f) << file;
        // A fresh profile still owns one club, already equipped. This is an ASSERT because the
        // next line indexes the vector.
        ASSERT_EQ(saved.OwnedClubs.size(), 1u) << file;
        EXPECT_TRUE(saved.OwnedClubs[0].Equipped) << file;
    }
    // Dropping the profile in memory makes the load read the disk, as a restart would.
    PlayerLoader::ResetInstance();
    PlayerLoader::Load();
    ASSERT_NE(PlayerLoader::Player(), nullptr);
    EXPECT_EQ(PlayerLoader::Player()->Coins, 0);
    // The folder may be absent or empty. Either way, no profile was set aside as unreadable during
    // the clearing or the reload.
    EXPECT_FALSE(fs::exists(DeviceProfile::UnreadableFolder()) &&
                 !fs::is_empty(DeviceProfile::UnreadableFolder()));
}

TEST_F(SettingsTest, NoEscapeOrReturnKeepsEverythingAndTheNextOpeningAsksFromTheStart) {
    SeedReturningPlayer([](PlayerData& p) { p.Coins = 700; });
    OpenSettings();
    // Return with nothing picked gives the safe answer.
    for (const char* close : {"press ClearNoButton", "key Escape", "key Return"}) {
        Press("ClearDataButton");
        // Two yeses leave the count part way, at _02, so the _00 seen on reopening proves that
        // closing reset it.
        Press("ClearYesButton");
        Press("ClearYesButton");
        EXPECT_EQ(Screen().ConfirmTerm(), "MENU_SETTINGS_CLEAR_DATA_02");
        Do(close);
        EXPECT_FALSE(Screen().ClearDataOpen()) << close;
        // The back key closed the window, not the screen.
        EXPECT_EQ(Menus().CurrentMenu(), &Screen()) << close;
        Press("ClearDataButton");
        EXPECT_EQ(Screen().ConfirmTerm(), "MENU_SETTINGS_CLEAR_DATA_00") << close;
        // Closes the reopened window so that the next round starts from the plain screen.
        Press("ClearNoButton");
    }
    EXPECT_EQ(PlayerLoader::Player()->Coins, 700);
    EXPECT_EQ(Read(DeviceProfile::File()).Coins, 700);
    // Leaving the screen forgets a count half way through.
    Press("ClearDataButton");
    Press("ClearYesButton");
    Press("ClearNoButton");
    Key("Escape");
    EXPECT_EQ(Screen().ConfirmClicks(), 0);
}

TEST_F(SettingsTest, TheLanguageButtonSwitchesTheTextsAtOnceAndKeepsTheChoice) {
    OpenSettings();
    // Successive presses go round English, French and the system's choice. Nothing is stored at
    // first, so this press picks English.
    Press("LanguageButton");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Language"), "en");
    EXPECT_EQ(Text("Title"), "Settings");
    Press("LanguageButton");
    EXPECT_EQ(Engine::Localization::Current().Language(), "fr");
    EXPECT_EQ(Text("Title"), "Réglages");
    EXPECT_EQ(Text("LanguageCaptionText"), "Langue");
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Language"), "fr");
    EXPECT_EQ(StoredLanguageChoice(), LanguageChoice::French);

    // The system's choice forgets the key and follows the deployment, here French too.
    Engine::Settings::Set(Engine::Localization::kLanguageSetting, "fr");
    Press("LanguageButton");
    // The system's choice is stored as the absence of the key, not as a value of its own.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Language"));
    EXPECT_EQ(Engine::Localization::Current().Language(), "fr");
    Press("LanguageButton");
    EXPECT_EQ(Engine::Localization::Current().Language(), "en");
    EXPECT_EQ(Text("Title"), "Settings");

    // A system language the game has no texts for shows English.
    Press("LanguageButton");
    // Set before the press, because the press that selects the system's choice looks the
    // deployment language up. "de" has no texts here, so English is shown while the stored choice
    // remains System.
    Engine::Settings::Set(Engine::Localization::kLanguageSetting, "de");
    Press("LanguageButton");
    EXPECT_EQ(StoredLanguageChoice(), LanguageChoice::System);
    EXPECT_EQ(Engine::Localization::Current().Language(), "en");
    EXPECT_EQ(Text("Title"), "Settings");
}

TEST_F(SettingsTest, ThePagesOpenOnlyTheirWebAddresses) {
    // The query holds characters a shell would interpret. The address must reach the application
    // exactly as written, as a single entry, while the file address set below is not opened at
    // all.
    Engine::Settings::Set("privacy_policy_url", "https://example.com/privacy?a=1;b=$(id)");
    Engine::Settings::Set("store_page_url", "file:///etc/passwd");
    OpenSettings();
    Press("PrivacyButton");
    Press("RateButton");
    EXPECT_EQ(runtime->GetApplication().openedUrls,
              std::vector<std::string>{"https://example.com/privacy?a=1;b=$(id)"});
    Engine::Settings::Set("privacy_policy_url", "");
    Press("PrivacyButton");
    EXPECT_EQ(runtime->GetApplication().openedUrls.size(), 1u);
    // Exactly one log line names the setting. It comes from the press with the blank address, so
    // the earlier press that did open the page logged none.
    EXPECT_EQ(LogCount("privacy_policy_url"), 1);
}

TEST_F(SettingsTest, TheCreditsRollFromTheTopAndStartOverAtTheEnd) {
    OpenSettings();
    SettingsMenuController& screen = Screen();
    // Sets a speed at which the roll reaches its end within the 40 frames allowed below.
    screen.SetScrollSpeed(0.05f);
    Engine::ScrollView* roll = runtime->Find("CreditsRoll")->GetComponent<Engine::ScrollView>();
    EXPECT_TRUE(screen.Scrolling());
    const float before = roll->NormalizedPosition().y;
    runtime->Step();
    // The normalized position is 1 at the top and falls as the credits roll, so a rise between two
    // frames can only be the jump back to the start.
    EXPECT_LT(roll->NormalizedPosition().y, before);
    bool wrapped = false;
    float last = roll->NormalizedPosition().y;
    for (int frame = 0; frame < 40 && !wrapped; ++frame) {
        runtime->Step();
        wrapped = roll->NormalizedPosition().y > last;
        last = roll->NormalizedPosition().y;
    }
    EXPECT_TRUE(wrapped);
    // The loop stops on the frame of the jump, so this is the position it landed on: exactly the
    // top.
    EXPECT_EQ(last, 1.0f);
    Key("Escape");
    EXPECT_FALSE(screen.Scrolling());
}

TEST_F(SettingsTest, OfflineTheAccountWindowOffersNothingAndSaysWhy) {
    OpenSettings();
    Press("AccountButton");
    EXPECT_EQ(Screen().Account(), Step::Choices);
    // No probe host was given, so the game has stayed offline since start-up.
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_NO_CONNECTION");
    EXPECT_FALSE(Pressable("LinkChoiceButton"));
    EXPECT_FALSE(Pressable("LoginChoiceButton"));
    EXPECT_TRUE(Shown("NoConnection"));
    EXPECT_TRUE(Shown("NoConnectionIcon"));
    // The panel under the window takes no presses; the back key closes the window first.
    EXPECT_FALSE(Pressable("MusicButton"));
    Key("Escape");
    EXPECT_EQ(Screen().Account(), Step::Closed);
    EXPECT_EQ(Menus().CurrentMenu(), &Screen());
    EXPECT_TRUE(Pressable("MusicButton"));
    // Return with nothing picked closes it too.
    Press("AccountButton");
    Key("Return");
    EXPECT_EQ(Screen().Account(), Step::Closed);
}

TEST_F(SettingsTest, TheChoicesFollowAProbeThatAnswersWhileTheWindowIsOpen) {
    // Offline at start-up; the screen's own probe is held until the window is open.
    std::atomic<bool> hold{false};
    ::Testing::LocalHttpServer probe{[&](httplib::Server& s) {
        // The handler runs on a server thread, which is why the flag is atomic. The flag is
        // declared before the server and so outlives it, as the handler keeps a reference to it.
        s.Get("/generate_204", [&](const httplib::Request&, httplib::Response& res) {
            while (hold)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            res.status = 204;
        });
    }};
    hold = true;
    OpenSettings(false, probe.Url());
    Press("AccountButton");
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_NO_CONNECTION");
    EXPECT_FALSE(Pressable("LinkChoiceButton"));
    // Must come before settling the probes: while the flag is set the handler never returns, and
    // the wait would run into its 20-second limit.
    hold = false;
    SettleProbes();
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_MAIN_DESCRIPTION");
    EXPECT_TRUE(Pressable("LinkChoiceButton"));
    EXPECT_TRUE(Pressable("LoginChoiceButton"));
    EXPECT_FALSE(Shown("NoConnection"));
}

// The account window online, against a service the test answers for.
struct AccountWindowTest : SettingsTest {
    ::Testing::LocalHttpServer probe{[](httplib::Server& s) {
        s.Get("/generate_204",
              [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    }};
    FakeAccounts accounts;
    FakeCloud cloud;

    void OpenWindow() {
        OpenSettings(false, probe.Url());
        // The screen has to exist before it can take the fakes, and it needs them before the
        // account button is pressed. The lambdas return addresses of fixture members, which live
        // as long as the test.
        Screen().SetAccounts([this] { return &accounts; });
        Screen().SetCloudStore([this] { return &cloud; });
        // Settled before the window opens, so it starts online. With a probe still pending it
        // would open on the no-connection text, as the test above shows.
        SettleProbes();
        ASSERT_TRUE(ConnectionManager::Instance()->IsConnected());
        Press("AccountButton");
        ASSERT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_MAIN_DESCRIPTION");
    }
};

TEST_F(AccountWindowTest, LinkedProvidersAreDimmedForLinkingOnlyAndUnavailableOnesSaySo) {
    accounts.linked = {LoginType::Google};
    accounts.unavailable = {LoginType::Twitter};
    OpenWindow();
    EXPECT_FALSE(Shown("NoConnection"));
    Press("LinkChoiceButton");
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_DESCRIPTION");
    EXPECT_TRUE(Screen().IsLinking());
    EXPECT_FALSE(Pressable("GoogleButton"));
    // Google is disabled because it is already linked, which shows as an alpha of 0.4. Twitter is
    // disabled because it is unavailable, which shows as its own label. The two reasons must not
    // be mixed up.
    EXPECT_FLOAT_EQ(Tint("GoogleButton"), 0.4f);
    EXPECT_TRUE(Pressable("FacebookButton"));
    EXPECT_FLOAT_EQ(Tint("FacebookButton"), 1.0f);
    EXPECT_FALSE(Pressable("TwitterButton"));
    EXPECT_TRUE(Shown("TwitterButtonUnavailable"));
    EXPECT_FALSE(Shown("GoogleButtonUnavailable"));

    Press("ProvidersBackButton");
    EXPECT_TRUE(Shown("LinkChoiceButton"));
    Press("LoginChoiceButton");
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_LOGIN_DESCRIPTION");
    EXPECT_FALSE(Screen().IsLinking());
    // A linked provider can still be used to sign in, so the dimming from the link page has to be
    // undone here. Being unavailable blocks both uses.
    EXPECT_TRUE(Pressable("GoogleButton"));
    EXPECT_FLOAT_EQ(Tint("GoogleButton"), 1.0f);
    EXPECT_FALSE(Pressable("TwitterButton"));
}

TEST_F(AccountWindowTest, ALinkWaitsThenSaysSoAndComesBackToTheChoices) {
    OpenWindow();
    Press("LinkChoiceButton");
    Press("FacebookButton");
    EXPECT_EQ(accounts.requests, std::vector<std::string>{"link 1"});
    EXPECT_EQ(Screen().Account(), Step::Waiting);
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_AUTHENTICATING");
    EXPECT_FALSE(Shown("LinkChoiceButton"));
    EXPECT_FALSE(Shown("FacebookButton"));
    EXPECT_FALSE(Pressable("CloseAccountButton"));
    Key("Escape");  // waiting, the window cannot be closed
    EXPECT_EQ(Screen().Account(), Step::Waiting);

    // The set is updated before success fires, as a real service would already know about the
    // link. The provider page opened further down reads it and disables Facebook.
    accounts.linked.insert(LoginType::Facebook);
    accounts.success.Invoke();
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_SUCCESSFUL");
    accounts.success.Invoke();  // a second answer finds nobody listening
    // A success text stays up longer than a failure: this waits 2.2 seconds where the failure
    // tests wait 1.2.
    Wait(2.2);
    EXPECT_EQ(Screen().Account(), Step::Choices);
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_MAIN_DESCRIPTION");
    EXPECT_TRUE(Pressable("CloseAccountButton"));
    Press("LinkChoiceButton");
    EXPECT_FALSE(Pressable("FacebookButton"));
    // Linking keeps the current profile, so nothing is uploaded. Only the sign-in test expects an
    // upload.
    EXPECT_TRUE(cloud.uploads.empty());
}

TEST_F(AccountWindowTest, AFailureShowsForASecondWithoutTheErrorText) {
    OpenWindow();
    Press("LinkChoiceButton");
    Press("GoogleButton");
    accounts.error.Invoke("LOGIN_ERROR_ALREADY_USE");
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_FAILURE");
    EXPECT_FALSE(Pressable("CloseAccountButton"));
    Wait(1.2);
    EXPECT_EQ(Screen().Account(), Step::Choices);
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_MAIN_DESCRIPTION");
    EXPECT_TRUE(Pressable("CloseAccountButton"));
    // Usable again once the window closes.
    EXPECT_TRUE(runtime->Find("ClearDataButton")->GetComponent<Engine::Button>()->Interactable());
}

TEST_F(AccountWindowTest, ASignInReloadsTheProfileUploadsItAndEquipsItsClubAgain) {
    SeedReturningPlayer([](PlayerData& p) { p.UserId = "account-2"; });
    OpenWindow();
    Press("LoginChoiceButton");
    Press("TwitterButton");
    EXPECT_EQ(accounts.requests, std::vector<std::string>{"sign-in 3"});
    // The account service drops the profile of the last account as it signs in.
    PlayerLoader::ResetInstance();
    accounts.success.Invoke();
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_LOGIN_SUCCESSFUL");
    // Checked without a wait: the screen loads the profile again inside the success event. The
    // seeded "account-2" comes back from disk and is uploaded exactly once.
    ASSERT_NE(PlayerLoader::Player(), nullptr);
    EXPECT_EQ(cloud.uploads, std::vector<std::string>{"account-2"});
    EXPECT_FALSE(Pressable("CloseAccountButton"));
    EXPECT_FALSE(Shown("LoginChoiceButton"));
    Wait(2.2);
    EXPECT_EQ(Screen().Account(), Step::Choices);
    EXPECT_TRUE(Pressable("CloseAccountButton"));
    ASSERT_NE(PlayerLoader::GetEquippedClub(), nullptr);
    EXPECT_TRUE(PlayerLoader::GetEquippedClub()->Equipped);
}

// Twitter's page shows a PIN: the window asks for it and hands over what the player types.
struct PinStepTest : AccountWindowTest {
    // Pass false when the window is already open at its choices. The link must be started before
    // the code is asked for, since the screen ignores such a request when nothing is waiting.
    void AskForPin(bool open = true) {
        if (open) OpenWindow();
        Press("LinkChoiceButton");
        Press("TwitterButton");
        accounts.codeNeeded.Invoke(LoginType::Twitter);
        Wait(0.1);
        ASSERT_EQ(Screen().Account(), Step::Code);
    }
    // Sends the whole string as one text event, so the field has to filter character by character.
    // The short wait gives it frames to take the input.
    void Type(const std::string& text) {
        runtime->GetInput().Push({.kind = Engine::InputEvent::Kind::Text, .key = text});
        Wait(0.1);
    }
};

TEST_F(PinStepTest, TheTypedPinIsSubmittedAndTheWindowWaitsForTheAnswer) {
    AskForPin();
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_TWITTER_PIN");
    EXPECT_TRUE(Shown("PinField"));
    EXPECT_FALSE(Shown("TwitterButton"));
    EXPECT_FALSE(Pressable("CloseAccountButton"));
    // Nothing typed, nothing sent: OK waits for a digit.
    EXPECT_FALSE(Pressable("PinOkButton"));
    Key("Return");
    EXPECT_EQ(Screen().Account(), Step::Code);

    // The field drops the letter and holds "1234". Backspace then removes the 4, which leaves the
    // "123" that is sent.
    Type("12a34");  // the field has the focus at once, and takes digits only
    Key("Backspace");
    EXPECT_EQ(Text("PinText"), "123");
    EXPECT_TRUE(Pressable("PinOkButton"));
    Key("Return");
    EXPECT_EQ(accounts.requests, (std::vector<std::string>{"link 3", "code 123"}));
    EXPECT_EQ(Screen().Account(), Step::Waiting);
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_AUTHENTICATING");
    EXPECT_FALSE(Shown("PinField"));
    Key("Escape");  // sent, there is nothing left to cancel
    EXPECT_EQ(accounts.requests.size(), 2u);

    accounts.success.Invoke();
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_SUCCESSFUL");
}

// Cancel, Escape in the field or the back key all end the request the same way, once.
TEST_F(PinStepTest, CancellingEndsTheRequestAsAFailureThenBackToTheChoices) {
    OpenWindow();
    for (const char* cancel : {"press PinCancelButton", "key Escape"}) {
        SCOPED_TRACE(cancel);
        // Cleared in each round so that the exact comparison below covers one link and one cancel,
        // not the entries of the round before.
        accounts.requests.clear();
        AskForPin(false);
        Type("99");
        Do(cancel);
        EXPECT_EQ(accounts.requests, (std::vector<std::string>{"link 3", "cancel"}));
        // The failure text appears without a wait because the fake raises the error inside
        // CancelCode.
        EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_FAILURE");
        EXPECT_FALSE(Shown("PinField"));
        Wait(1.2);
        EXPECT_EQ(Screen().Account(), Step::Choices);
        EXPECT_TRUE(Pressable("CloseAccountButton"));
        // A code asked for when nothing waits is not ours to answer.
        accounts.codeNeeded.Invoke(LoginType::Twitter);
        EXPECT_EQ(Screen().Account(), Step::Choices);
    }
}

TEST_F(PinStepTest, ASignInThatGivesUpWaitingTakesTheFieldAway) {
    AskForPin();
    Type("12");
    // Fired directly and not through CancelCode, so no "cancel" is recorded. The final list holds
    // just the link, which also shows that the half-typed "12" was never sent by the Return key.
    accounts.error.Invoke("LOGIN_ERROR_CANCEL");  // the provider's time ran out
    EXPECT_EQ(Screen().LinkTerm(), "MENU_SETTINGS_LINK_FAILURE");
    EXPECT_FALSE(Shown("PinField"));
    Key("Return");
    EXPECT_EQ(accounts.requests, std::vector<std::string>{"link 3"});
}

}  // namespace
}  // namespace Gorsefield
