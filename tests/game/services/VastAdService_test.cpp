/*
 * Plays the advertising service against a local VAST server, from fetching a document to the
 * tracking calls made while an ad runs. Tests put documents on the server, Start builds the ads
 * scene, and Settle steps frames until loading and HTTP calls are done. The server then holds the
 * tracking calls in arrival order, which is how most expectations are stated. Game time and real
 * time are separate here: RunFor moves the ad along, while the server needs real pauses to answer.
 * A last test checks the parsing helpers without a server.
 */
#include "game/services/VastAdService.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "engine/support/LocalServers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataTestSupport.h"
#include "game/scenes/AdsContent.h"
#include "game/services/AdPlayer.h"
#include "game/services/AdsManager.h"

namespace Gorsefield::Testing {
namespace {

// The placement names reach the server in the tag request, where they select the document, so
// "/vast/video" answers the default placement and "/vast/rewardedVideo" the rewarded one.
constexpr const char* kDefault = AdService::DEFAULT_PLACEMENT;
constexpr const char* kRewarded = AdService::REWARDED_PLACEMENT;

// A VAST server: documents by path, media files, and every tracking call in arrival order.
struct VastServer {
    // Guards `docs`, `calls` and `tagQueries`, which the server's handlers and the test thread
    // both use. `delayMs` is atomic because it is read outside the lock.
    std::mutex mutex;
    std::map<std::string, std::string> docs;
    std::vector<std::string> calls;
    std::vector<std::string> tagQueries;
    std::atomic<int> delayMs{0};
    // Has to stay above `server`, as do the members before it: the handlers use them through
    // `this`, and members are built in order of declaration and destroyed in reverse.
    std::string goodMedia = ReadText(ShippedContent() / "ads" / "house-interstitial.mp4");
    ::Testing::LocalHttpServer server{[this](httplib::Server& s) {
        s.Get("/track/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // An error code is appended to the name, so a call to /track/a-error?code=405 is kept
            // as "a-error=405".
            calls.push_back(req.matches[1].str() +
                            (req.has_param("code") ? "=" + req.get_param_value("code") : ""));
            res.status = 204;
        });
        s.Get("/media/good.mp4", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(goodMedia, "video/mp4");
        });
        s.Get("/media/bad.mp4", [](const httplib::Request&, httplib::Response& res) {
            // Sent with a good status and the right type, so the trouble shows only when the bytes
            // are decoded and not when they are fetched.
            res.set_content(std::string(20000, '\x17'), "video/mp4");
        });
        s.Get("/(vast|doc/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // Sleeps before taking the lock, so a slow answer blocks neither the other placement's
            // request nor the test thread.
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
            std::lock_guard lock(mutex);
            std::string key = req.path;
            if (req.path == "/vast") {
                tagQueries.push_back(req.get_param_value("game_id") + " " +
                                     req.get_param_value("placement"));
                // Tag requests share one path, so the placement is added to tell their documents
                // apart: /vast with placement=video looks up "/vast/video". Other documents are
                // found by their own path.
                key += "/" + req.get_param_value("placement");
            }
            const auto it = docs.find(key);
            // A path without a document gets a valid but empty VAST answer, which means no ad. A
            // test therefore need not set up the placement it does not care about.
            res.set_content(it == docs.end() ? std::string("<VAST version=\"4.2\"/>") : it->second,
                            "application/xml");
        });
    }};

    std::string Url(const std::string& path) const { return server.Url(path); }
    void Doc(const std::string& path, const std::string& body) {
        std::lock_guard lock(mutex);
        docs[path] = body;
    }
    // Returns a copy made under the lock, so the caller can compare it while late calls still
    // arrive.
    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

// The impression and error addresses of the ad `tag`, one in CDATA and one bare.
std::string Addresses(const VastServer& s, const std::string& tag) {
    return "<Impression><![CDATA[" + s.Url("/track/" + tag + "-impression") +
           "]]></Impression><Error>" + s.Url("/track/" + tag + "-error?code=[ERRORCODE]") +
           "</Error>";
}

// An inline ad of `tag` (the tracking paths' prefix) playing `media` of `type`.
std::string InLine(const VastServer& s, const std::string& tag, const std::string& media,
                   const std::string& type = "video/mp4", const std::string& skip = "") {
    // Each event's address ends in the event's name, so the recorded calls read like
    // "a-firstQuartile".
    const auto track = [&](const std::string& event) {
        return "<Tracking event=\"" + event + "\"><![CDATA[" +
               s.Url("/track/" + tag + "-" + event) + "]]></Tracking>";
    };
    // The first media file is a streaming one at a path the server does not serve, so the ad can
    // play only if the service passes over it for the progressive file. Without `skip` the
    // skipoffset attribute is left out entirely.
    return "<VAST version=\"4.2\"><Ad id=\"" + tag + "\"><InLine><AdSystem>t</AdSystem>" +
           Addresses(s, tag) + "<Creatives><Creative><Linear" +
           (skip.empty() ? "" : " skipoffset=\"" + skip + "\"") +
           "><Duration>00:00:06</Duration><TrackingEvents>" + track("start") +
           track("firstQuartile") + track("midpoint") + track("thirdQuartile") + track("complete") +
           track("skip") +
           "</TrackingEvents><MediaFiles>"
           "<MediaFile delivery=\"streaming\" type=\"video/mp4\" width=\"640\" height=\"360\">" +
           s.Url("/media/stream.mp4") +
           "</MediaFile>"
           "<MediaFile delivery=\"progressive\" type=\"" +
           type + "\" width=\"640\" height=\"360\">" + s.Url(media) +
           "</MediaFile></MediaFiles></Linear></Creative></Creatives></InLine></Ad></VAST>";
}

// Points to the document at `next` on the same server. Besides its impression and error addresses
// it tracks only the start event, which is why wrappers are absent from later events in the
// expected calls.
std::string Wrapper(const VastServer& s, const std::string& tag, const std::string& next) {
    return "<VAST version=\"4.2\"><Ad><Wrapper><AdSystem>w</AdSystem><VASTAdTagURI><![CDATA[" +
           s.Url(next) + "]]></VASTAdTagURI>" + Addresses(s, tag) +
           "<Creatives><Creative><Linear><TrackingEvents><Tracking event=\"start\">" +
           s.Url("/track/" + tag + "-start") +
           "</Tracking></TrackingEvents></Linear></Creative>"
           "</Creatives></Wrapper></Ad></VAST>";
}

struct VastAdServiceTest : DataTest {
    VastServer vast;
    AdsManager* ads = nullptr;
    VastAdService* service = nullptr;

    void SetUp() override {
        DataTest::SetUp();
        runtime->GetApplication().targetFrameRate = 50;
        // The settings are filled in before Start builds the ads, and the server's address is
        // known only once it is running.
        Engine::Settings::Set("network_timeout_ms", "3000");
        Engine::Settings::Set("ads_game_id", "game-7");
        Engine::Settings::Set("ads_server_url", vast.Url(""));
    }
    // The scene's ads, and (with `settle`) their first fetches done.
    void Start(bool settle = true) {
        // The manager is stepped once before its service is fetched. The cast gives null if the
        // manager holds another kind of service, and the assertion then ends Start early.
        Engine::GameObject& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        BuildAds(*runtime, canvas);
        ads = AdsManager::Instance();
        runtime->Step();
        service = dynamic_cast<VastAdService*>(ads->Service());
        ASSERT_NE(service, nullptr);
        if (settle) Settle();
    }
    // Frames, with real pauses for the server, until nothing loads or waits to be called.
    void Settle() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // Steps once before looking, so work requested just before the call gets a chance to
        // begin. InFlight also covers tracking calls, which IsLoading does not speak for. The
        // real-time limit keeps a stuck request from hanging the test.
        do {
            runtime->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while ((service->IsLoading(kDefault) || service->IsLoading(kRewarded) ||
                  Engine::Net::HttpClient::Of(*runtime).InFlight() > 0) &&
                 std::chrono::steady_clock::now() < end);
        // One more frame, so that what arrived last is acted on before the caller checks.
        runtime->Step();
    }
    // Shows an ad, lets `seconds` of game time pass and closes it. The callback writes to a local,
    // so the result is expected by the time Settle is done. If it never came, Failed is returned.
    AdShowResult Watch(const char* placement, double seconds) {
        std::optional<AdShowResult> result;
        service->Show(placement, [&result](AdShowResult r) { result = r; });
        runtime->RunFor(seconds);
        AdPlayer::Instance()->Close();
        Settle();
        return result.value_or(AdShowResult::Failed);
    }
};

TEST_F(VastAdServiceTest, AnInlineAdIsReadyAndCallsEachTrackingAddressOnceInOrder) {
    vast.Doc("/vast/video", InLine(vast, "a", "/media/good.mp4"));
    vast.Doc("/vast/rewardedVideo", InLine(vast, "r", "/media/good.mp4"));
    Start();
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_TRUE(service->IsReady(kDefault));
    EXPECT_TRUE(service->IsReady(kRewarded));
    {
        // The two placements are fetched side by side.
        std::lock_guard lock(vast.mutex);
        // The two requests may arrive in either order, so they are sorted before being compared.
        std::sort(vast.tagQueries.begin(), vast.tagQueries.end());
        EXPECT_EQ(vast.tagQueries,
                  (std::vector<std::string>{"game-7 rewardedVideo", "game-7 video"}));
    }
    // Not closable before its end without a skip offset; closed after it, it was watched.
    service->Show(kRewarded, {});
    // The ad lasts 6 seconds. At 3.0 it cannot be closed yet, and the further 3.5 bring it to 6.5,
    // past its end.
    runtime->RunFor(3.0);
    EXPECT_FALSE(AdPlayer::Instance()->CanClose());
    runtime->RunFor(3.5);
    AdPlayer::Instance()->Close();
    Settle();
    // The quarter marks fall at 1.5, 3 and 4.5 seconds and the end at 6, so the whole series has
    // been called, each address once.
    EXPECT_EQ(vast.Calls(),
              (std::vector<std::string>{"r-impression", "r-start", "r-firstQuartile", "r-midpoint",
                                        "r-thirdQuartile", "r-complete"}));
    // Played once, then the next one is fetched.
    EXPECT_TRUE(service->IsReady(kRewarded));
}

TEST_F(VastAdServiceTest, AWrapperChainCallsTheWrappersAddressesFirstAndASkipIsTold) {
    // The chain runs from w1 over w2 to the ad itself. Only the ad carries a skip offset, 2
    // seconds, so closing at 2.5 is allowed and counts as a skip.
    vast.Doc("/vast/video", Wrapper(vast, "w1", "/doc/w2"));
    vast.Doc("/doc/w2", Wrapper(vast, "w2", "/doc/ad"));
    vast.Doc("/doc/ad", InLine(vast, "a", "/media/good.mp4", "video/mp4", "00:00:02"));
    Start();
    ASSERT_TRUE(service->IsReady(kDefault));
    // Closed at 2.5 of its 6 seconds: past the first quartile only.
    EXPECT_EQ(Watch(kDefault, 2.5), AdShowResult::Skipped);
    // Within each event the calls go from the outermost wrapper inwards. The first quartile is at
    // 1.5 seconds and the midpoint at 3, so only the former is reached.
    EXPECT_EQ(vast.Calls(), (std::vector<std::string>{"w1-impression", "w2-impression",
                                                      "a-impression", "w1-start", "w2-start",
                                                      "a-start", "a-firstQuartile", "a-skip"}));
}

TEST_F(VastAdServiceTest, WhatCannotBePlayedIsNeverReadyAndTellsTheChainWhy) {
    // `code` is the error the service must remember and `calls` what the server must hear. A plain
    // empty answer is no error, hence 0 and no calls. A malformed first document names no error
    // address that could be called, while behind a wrapper the wrapper's own address gets the
    // code. In the loop each wrapper fetched is told once.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> docs;
        int code;
        std::vector<std::string> calls;
    } cases[] = {
        {"no fill", {{"/vast/video", "<VAST version=\"4.2\"/>"}}, 0, {}},
        {"no fill behind a wrapper",
         {{"/vast/video", Wrapper(vast, "w", "/doc/empty")}, {"/doc/empty", "<VAST/>"}},
         VastError::NoAdsAfterWrapper,
         {"w-error=303"}},
        {"malformed", {{"/vast/video", "<VAST><Ad><InLine>"}}, VastError::XmlParse, {}},
        {"malformed behind a wrapper",
         {{"/vast/video", Wrapper(vast, "w", "/doc/bad")}, {"/doc/bad", "<VAST><Ad"}},
         VastError::XmlParse,
         {"w-error=100"}},
        {"wrapper loop",
         {{"/vast/video", Wrapper(vast, "w1", "/doc/w2")},
          {"/doc/w2", Wrapper(vast, "w2", "/doc/w1")},
          {"/doc/w1", Wrapper(vast, "w1b", "/doc/w2")}},
         VastError::WrapperLimit,
         {"w1-error=302", "w2-error=302", "w1b-error=302"}},
        {"unsupported media",
         {{"/vast/video", InLine(vast, "a", "/media/good.mp4", "video/x-flv")}},
         VastError::NoSupportedMedia,
         {"a-error=403"}},
        {"media that does not decode",
         {{"/vast/video", InLine(vast, "a", "/media/bad.mp4")}},
         VastError::MediaProblem,
         {"a-error=405"}},
        {"media missing",
         {{"/vast/video", InLine(vast, "a", "/media/gone.mp4")}},
         VastError::MediaNotFound,
         {"a-error=401"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The lock is confined to this block because Doc takes the same mutex just below, and
            // a std::mutex must not be locked twice by one thread.
            std::lock_guard lock(vast.mutex);
            vast.docs.clear();
            vast.calls.clear();
        }
        for (const auto& [path, body] : c.docs)
            vast.Doc(path, body);
        // Only the first case builds the scene, after its documents are in place. Later cases keep
        // the same service and initialize it again so that it fetches the new documents.
        if (!service) {
            Start();
        } else {
            ads->CheckAdsWorking();
            service->Initialize("game-7", false);
            Settle();
        }
        EXPECT_FALSE(service->IsReady(kDefault));
        EXPECT_EQ(service->LastError(kDefault), c.code);
        EXPECT_EQ(vast.Calls(), c.calls);
    }
}

TEST_F(VastAdServiceTest, ASlowServerMissesTheRewardedWaitAndItsAdWaitsForTheNextRequest) {
    vast.Doc("/vast/rewardedVideo", InLine(vast, "r", "/media/good.mp4"));
    // This delay is in real time, while the wait for a rewarded ad passes in game time, which
    // RunFor can move along much faster.
    vast.delayMs = 1500;
    // Settling here would wait for the slow answer and take away the situation being tested.
    Start(false);
    // The assertion inside Start returns only from Start, so the pointer is checked again before
    // the test goes on.
    ASSERT_NE(service, nullptr);
    std::vector<std::string> events;
    ads->OnAdFailed.Listen([&events] { events.push_back("failed"); });
    ads->OnAdShown.Listen([&events] { events.push_back("shown"); });
    ads->ShowRewardedAd();
    // Game time runs far ahead of the server: ten seconds go by before it answers.
    runtime->RunFor(10.2);
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    // Requests already sleeping keep their old delay. Only later ones are answered at once.
    vast.delayMs = 0;
    Settle();
    EXPECT_TRUE(service->IsReady(kRewarded));
    // The ad that came too late is kept for the next request. It must not open by itself, so no
    // "shown" event follows the failure.
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    EXPECT_FALSE(AdPlayer::Instance()->IsShowing());
}

TEST(VastDocument, TimesOffsetsAndMediaChoice) {
    // A time needs all three fields, with minutes and seconds below 60. The fraction is kept: 1
    // hour, 2 minutes and 3.5 seconds are 3600 + 120 + 3.5 = 3723.5.
    EXPECT_EQ(ParseVastTime("00:00:15"), 15.0);
    EXPECT_EQ(ParseVastTime("01:02:03.500"), 3723.5);
    for (const char* bad : {"", "15", "00:61:00", "aa:00:00", "00:00:60"})
        EXPECT_FALSE(ParseVastTime(bad)) << bad;
    const VastResponse r = ParseVast(
        "<VAST><Ad><InLine><Creatives><Creative><Linear skipoffset=\"25%\">"
        "<Duration>00:00:20</Duration><MediaFiles>"
        "<MediaFile delivery=\"progressive\" type=\"video/mp4\" "
        "width=\"3840\">http://h/4k.mp4</MediaFile>"
        "<MediaFile delivery=\"progressive\" type=\"VIDEO/MP4\" "
        "width=\"1280\">http://h/720.mp4</MediaFile>"
        "<MediaFile delivery=\"progressive\" type=\"video/webm\" "
        "width=\"640\">http://h/360.webm</MediaFile>"
        "<MediaFile delivery=\"progressive\" type=\"video/mp4\" "
        "width=\"1280\">file:///etc/passwd</MediaFile>"
        "</MediaFiles></Linear></Creative></Creatives></InLine></Ad></VAST>");
    ASSERT_EQ(r.kind, VastResponse::Kind::InLine);
    // A percentage is resolved against the duration: 25% of 20 seconds is 5.
    EXPECT_EQ(r.ad.skipOffset, 5.0);
    EXPECT_EQ(r.ad.mediaFiles.size(), 3u);  // only web addresses
    // The type is matched whatever its case, so the "VIDEO/MP4" file qualifies. With a width limit
    // of 800 only the 640 wide file fits. When no file fits, one is still returned, as with the
    // lone 3840 wide file.
    EXPECT_EQ(PickMediaFile(r.ad.mediaFiles)->url, "http://h/720.mp4");
    EXPECT_EQ(PickMediaFile(r.ad.mediaFiles, 800)->url, "http://h/360.webm");
    EXPECT_EQ(PickMediaFile({r.ad.mediaFiles[0]}, 800)->url, "http://h/4k.mp4");
    // Every occurrence of the macro is replaced, not just the first.
    EXPECT_EQ(WithErrorCode("http://h/e?c=[ERRORCODE]&d=[ERRORCODE]", 405),
              "http://h/e?c=405&d=405");
}

}  // namespace
}  // namespace Gorsefield::Testing
