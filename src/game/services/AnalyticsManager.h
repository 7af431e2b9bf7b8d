#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/TrophyStat.h"
#include "game/services/AnalyticsEvent.h"
#include "game/services/AnalyticsService.h"

namespace Gorsefield {

// What the player said about sharing usage statistics.
enum class AnalyticsConsent { Unasked, Granted, Refused };

// Reports what players do, one named event with its map per kind, to both analytics services
// (GA4 first, then PostHog). Nothing leaves the game before the player agreed: until the
// first-launch question is answered events wait in memory, a refusal throws them away and
// records nothing more. The services know the installation by a random id made on agreement,
// never by the account, its e-mail or the profile.
class AnalyticsManager : public Engine::Component {
public:
    static constexpr const char* EVENT_APP_STARTED = "App_Started";
    static constexpr const char* EVENT_DAILY_REWARD_CLAIMED = "Daily_Reward_Claimed";
    static constexpr const char* EVENT_BALL_HIT = "Ball_Hit";
    static constexpr const char* EVENT_SLAM_USED = "Slam_Used";
    static constexpr const char* EVENT_METER_STOPPED = "Meter_Stopped";
    static constexpr const char* EVENT_BALL_RESULT = "Ball_Result";
    static constexpr const char* EVENT_PICKER_HIT = "Picker_Hit";
    static constexpr const char* EVENT_AD_CLAIMED = "Ad_Claimed";
    static constexpr const char* EVENT_REPLAY = "Replay";
    static constexpr const char* EVENT_HOME_CLICKED = "Home_Clicked";
    static constexpr const char* EVENT_TROPHY_CLAIMED = "Trophy_Claimed";
    static constexpr const char* EVENT_REPLAY_SHARED = "Replay_Shared";

    static constexpr const char* PARAMETER_DAILY_REWARD_DAYS = "Daily_Reward_Claim_Day";
    static constexpr const char* PARAMETER_POWER = "Power";
    static constexpr const char* PARAMETER_MAX_POWER = "Max_Power";
    static constexpr const char* PARAMETER_PERFECT_STOP = "Perfect_Stop";
    static constexpr const char* PARAMETER_METER_STOP_DIFF = "Meter_Difference";
    static constexpr const char* PARAMETER_CLUB_ACCURACY = "Club_Accuracy";
    static constexpr const char* PARAMETER_CLUB_STAGE = "Club_Stage";
    static constexpr const char* PARAMETER_CLUB_MAX_STAGE = "Club_Max_Stage";
    static constexpr const char* PARAMETER_DISTANCE = "Distance";
    static constexpr const char* PARAMETER_BALL_RESULT = "Ball_Result";
    static constexpr const char* PARAMETER_HOLE_IN_ONE = "Hole_In_One";
    static constexpr const char* PARAMETER_HOLE_IN_ONE_RAINBOW = "Hole_In_One_Rainbow";
    static constexpr const char* PARAMETER_COINS_EARNED = "Coins_Earned";
    static constexpr const char* PARAMETER_SLAM_USED = "Slam_Used";
    static constexpr const char* PARAMETER_BALLS_HIT = "Balls_Hit_Consecutively";
    static constexpr const char* PARAMETER_TROPHY_STAT = "Trophy_Stat";
    static constexpr const char* PARAMETER_TROPHY_LEVEL = "Trophy_Level";

    // Preference keys: the answer ("1" agreed, "0" refused, absent: not asked) and the id.
    static constexpr const char* CONSENT_KEY = "AnalyticsConsent";
    static constexpr const char* INSTALL_ID_KEY = "AnalyticsInstallId";

    static AnalyticsManager* Instance();

    AnalyticsManager() = default;
    // A copy makes its own services from the settings.
    AnalyticsManager(const AnalyticsManager& other) : Engine::Component(other) {}

    static AnalyticsConsent StoredConsent();
    // The player's answer, kept in the preferences. Agreeing makes the install id (once) and
    // lets the waiting events go; refusing forgets the id, the queues and their files.
    void SetConsent(bool agreed);
    AnalyticsConsent Consent() const { return StoredConsent(); }
    // Some service is set up to receive events: only then is the player asked.
    bool HasServices() const;

    // Sends the start event unless this manager sent it already.
    void Init();
    void LogAppStart();
    void LogDailyRewardClaimed(int daysClaimed);
    void LogBallHit(int power, int maxPower);
    void LogSlamUsed();
    void LogMeterStopped(bool perfect, float diff, int clubAccuracy, int stage, int maxStage);
    void LogBallResult(float distance, const std::string& ballResult, bool holed, bool holedRainbow,
                       int coinsEarned);
    void LogPickerHit(bool slamUsed);
    void LogAdClaimed(int coinsAfterAd);
    void LogReplay(int consecutiveHits);
    void LogHomeMenu(int ballsHitBeforeReturn);
    void LogTrophyClaimed(TrophyStat stat, int reward);
    void LogReplayShared();

    // Tests replace the services made from the deployment settings (before Start).
    void SetServices(std::vector<std::unique_ptr<AnalyticsService>> services);
    const std::vector<std::unique_ptr<AnalyticsService>>& Services() const { return _services; }

    // Every event as it was logged, for the harness report; the start event is kept too, since
    // it comes before anyone can listen.
    Engine::Event<const AnalyticsEvent&> OnEventLogged;
    const std::optional<AnalyticsEvent>& StartEvent() const { return _startEvent; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LogEventToBackends(const char* name, AnalyticsParams parameters);
    void PrepareServices();
    bool Allowed() const { return StoredConsent() == AnalyticsConsent::Granted; }

    bool _initialized = false;
    std::optional<AnalyticsEvent> _startEvent;
    bool _prepared = false;
    std::vector<std::unique_ptr<AnalyticsService>> _services;
};

// A fresh random id in the form of a version-4 UUID.
std::string NewInstallId();

}  // namespace Gorsefield
