/*
 * Builds one event per player action and hands it to listeners and to the analytics services,
 * under the consent kept in the preferences. The Log methods all go through LogEventToBackends,
 * which stamps the time and queues the event in each service; Update then pumps the queues, but
 * only once consent is granted. PrepareServices must have run before a service records, since it
 * sets the client id and loads the stored queue, so each path that needs it calls it and a flag
 * makes repeats harmless.
 */
#include "game/services/AnalyticsManager.h"

#include <openssl/rand.h>

#include <array>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WallClock.h"
#include "game/data/xml/XmlValue.h"
#include "game/services/AnalyticsServices.h"

namespace Gorsefield {

namespace {

std::filesystem::path QueueFolder() {
    return Engine::Paths::PersistentDataPath() / "Analytics";
}

}  // namespace

std::string NewInstallId() {
    // The operating system's random source, not the game's seeded one: every installation
    // started with the same seed would otherwise share one id.
    std::array<unsigned char, 16> b{};
    // RAND_bytes returns 1 on success; anything else gives an empty id, which SetConsent treats as
    // no id yet.
    if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) return {};
    // These two bytes carry the UUID's version and variant: the high half of byte 6 becomes 4
    // (0xAB turns into 0x4B) and the top two bits of byte 8 become 10 (0xFF turns into 0xBF). The
    // other 122 bits stay random.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // 32 hex digits, 4 dashes and the terminator make 37.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

AnalyticsManager* AnalyticsManager::Instance() {
    return Engine::Instance<AnalyticsManager>();
}

AnalyticsConsent AnalyticsManager::StoredConsent() {
    // The key is looked for first, because the default of 0 below would make an unasked player
    // look like one who refused.
    if (!Engine::PlayerPrefs::HasKey(CONSENT_KEY)) return AnalyticsConsent::Unasked;
    return Engine::PlayerPrefs::GetInt(CONSENT_KEY, 0) == 1 ? AnalyticsConsent::Granted
                                                            : AnalyticsConsent::Refused;
}

void AnalyticsManager::SetConsent(bool agreed) {
    Engine::PlayerPrefs::SetInt(CONSENT_KEY, agreed ? 1 : 0);
    if (agreed) {
        // An id already stored is kept, so agreeing again does not turn one installation into two.
        if (Engine::PlayerPrefs::GetString(INSTALL_ID_KEY).empty())
            Engine::PlayerPrefs::SetString(INSTALL_ID_KEY, NewInstallId());
        const std::string id = Engine::PlayerPrefs::GetString(INSTALL_ID_KEY);
        for (auto& s : _services) {
            s->SetClientId(id);
            // Setting the file also loads it into the queue, so doing it twice would queue the
            // stored events twice. The file is still unset here when PrepareServices ran under an
            // earlier refusal.
            if (s->Configured() && s->QueueFile().empty())
                s->SetQueueFile(QueueFolder() / (s->Name() + "-queue.json"));
        }
    } else {
        Engine::PlayerPrefs::DeleteKey(INSTALL_ID_KEY);
        for (auto& s : _services)
            s->Forget();
    }
    Engine::PlayerPrefs::Save();
    Engine::Log::Info(std::string("ANALYTICS - usage statistics ") +
                      (agreed ? "shared" : "not shared"));
}

bool AnalyticsManager::HasServices() const {
    for (const auto& s : _services)
        if (s->Configured()) return true;
    return false;
}

void AnalyticsManager::SetServices(std::vector<std::unique_ptr<AnalyticsService>> services) {
    // Clearing the flag lets the next PrepareServices give the new services their id and queue
    // file. An empty list makes it create the default pair.
    _services = std::move(services);
    _prepared = false;
}

void AnalyticsManager::PrepareServices() {
    // Awake, Start and every logged event come through here, so an event logged before Awake still
    // finds its services ready.
    if (_prepared) return;
    _prepared = true;
    if (_services.empty()) {
        _services.push_back(std::make_unique<Ga4Service>());
        _services.push_back(std::make_unique<PostHogService>());
    }
    const std::string id = Engine::PlayerPrefs::GetString(INSTALL_ID_KEY);
    for (auto& s : _services) {
        s->SetClientId(id);
        // A refusal leaves nothing on disk; otherwise what an earlier run could not send.
        if (s->Configured() && StoredConsent() != AnalyticsConsent::Refused)
            s->SetQueueFile(QueueFolder() / (s->Name() + "-queue.json"));
    }
}

void AnalyticsManager::Awake() {
    PrepareServices();
}

void AnalyticsManager::Start() {
    PrepareServices();
    Init();
}

void AnalyticsManager::Update() {
    // Read anew each frame, so an answer given in the middle of a run takes effect at the next
    // Update. Until then the services are not pumped and events just gather in their queues.
    const bool allowed = Allowed();
    if (!allowed) return;
    Engine::Net::HttpClient& client = Engine::Net::HttpClient::Of(GetGameObject().GetRuntime());
    const double now = Engine::Time::NowPrecise();
    for (auto& s : _services)
        s->Pump(client, now, allowed);
}

void AnalyticsManager::OnDestroy() {
    // Saves changes made since the last periodic save. Events whose request is still running are
    // part of the queue and are written too.
    for (auto& s : _services)
        s->SaveQueue(Allowed());
}

void AnalyticsManager::Init() {
    // Guards only this path; calling LogAppStart directly logs another start event.
    if (_initialized) return;
    _initialized = true;
    LogAppStart();
}

void AnalyticsManager::LogEventToBackends(const char* name, AnalyticsParams parameters) {
    PrepareServices();
    AnalyticsEvent event{name, std::move(parameters),
                         Engine::WallClock::UtcNow().ToUnixMilliseconds()};
    // Keeps the first start event only, for listeners that attach after it was sent.
    if (!_startEvent && event.name == EVENT_APP_STARTED) _startEvent = event;
    // Listeners are told before consent is looked at, so they see events even after a refusal,
    // when no service records them.
    OnEventLogged.Invoke(event);
    if (StoredConsent() == AnalyticsConsent::Refused) return;
    // Record takes its event by value, so what one service's Accept changes does not reach the
    // next service.
    for (auto& s : _services)
        s->Record(event);
}

void AnalyticsManager::LogAppStart() {
    Engine::Log::Debug(EVENT_APP_STARTED);
    LogEventToBackends(EVENT_APP_STARTED, {});
}

void AnalyticsManager::LogDailyRewardClaimed(int daysClaimed) {
    LogEventToBackends(EVENT_DAILY_REWARD_CLAIMED, {{PARAMETER_DAILY_REWARD_DAYS, daysClaimed}});
}

void AnalyticsManager::LogBallHit(int power, int maxPower) {
    // LogBallHit(7, 10) gives the map {"Power": 7, "Max_Power": 10}, in this order.
    LogEventToBackends(EVENT_BALL_HIT, {{PARAMETER_POWER, power}, {PARAMETER_MAX_POWER, maxPower}});
}

void AnalyticsManager::LogSlamUsed() {
    LogEventToBackends(EVENT_SLAM_USED, {});
}

void AnalyticsManager::LogMeterStopped(bool perfect, float diff, int clubAccuracy, int stage,
                                       int maxStage) {
    // The value types matter: perfect stays a bool and diff a float, and the stored form tags them
    // "b" and "f".
    LogEventToBackends(EVENT_METER_STOPPED, {{PARAMETER_PERFECT_STOP, perfect},
                                             {PARAMETER_METER_STOP_DIFF, diff},
                                             {PARAMETER_CLUB_ACCURACY, clubAccuracy},
                                             {PARAMETER_CLUB_STAGE, stage},
                                             {PARAMETER_CLUB_MAX_STAGE, maxStage}});
}

void AnalyticsManager::LogBallResult(float distance, const std::string& ballResult, bool holed,
                                     bool holedRainbow, int coinsEarned) {
    LogEventToBackends(EVENT_BALL_RESULT, {{PARAMETER_DISTANCE, distance},
                                           {PARAMETER_BALL_RESULT, ballResult},
                                           {PARAMETER_HOLE_IN_ONE, holed},
                                           {PARAMETER_HOLE_IN_ONE_RAINBOW, holedRainbow},
                                           {PARAMETER_COINS_EARNED, coinsEarned}});
}

void AnalyticsManager::LogPickerHit(bool slamUsed) {
    LogEventToBackends(EVENT_PICKER_HIT, {{PARAMETER_SLAM_USED, slamUsed}});
}

void AnalyticsManager::LogAdClaimed(int coinsAfterAd) {
    LogEventToBackends(EVENT_AD_CLAIMED, {{PARAMETER_COINS_EARNED, coinsAfterAd}});
}

void AnalyticsManager::LogReplay(int consecutiveHits) {
    LogEventToBackends(EVENT_REPLAY, {{PARAMETER_BALLS_HIT, consecutiveHits}});
}

void AnalyticsManager::LogHomeMenu(int ballsHitBeforeReturn) {
    LogEventToBackends(EVENT_HOME_CLICKED, {{PARAMETER_BALLS_HIT, ballsHitBeforeReturn}});
}

void AnalyticsManager::LogTrophyClaimed(TrophyStat stat, int reward) {
    // The stat goes out as its enum name, held as a std::string so that it takes the variant's
    // text alternative.
    LogEventToBackends(EVENT_TROPHY_CLAIMED,
                       {{PARAMETER_TROPHY_STAT, std::string(Xml::EnumName(stat))},
                        {PARAMETER_TROPHY_LEVEL, reward}});
}

void AnalyticsManager::LogReplayShared() {
    LogEventToBackends(EVENT_REPLAY_SHARED, {});
}

}  // namespace Gorsefield
