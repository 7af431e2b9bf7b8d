/*
 * Plays a scripted drive headless through RunGame, then checks the JSON report against what the
 * run left behind: the video, its thumbnail, the saved copy or the uploaded object. The helpers
 * turn those into comparable values: a video's properties, a file's bytes, and the share events
 * without adjacent repeats. Settings reach the game through environment variables, so they are set
 * before RunGame. The upload test also starts its local servers first, because their addresses go
 * into those variables.
 */
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/support/LocalServers.h"
#include "engine/support/ScopedEnvironment.h"
#include "game/app/GameApp.h"
#include "game/data/DataTestSupport.h"
#include "game/services/ReplayUpload.h"
#include "game/services/support/AuthEmulator.h"
#include "game/services/support/ReplayStorageServer.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

// What ffprobe would say of a file.
struct Probe {
    double duration = 0.0;
    double rate = 0.0;
    int width = 0;
    bool sound = false;
    std::map<std::string, std::string> tags;
};

// Reads the container with libavformat. A file that cannot be opened gives a default Probe, with
// zero duration and no tags, so the caller's checks fail on the values.
Probe ProbeFile(const fs::path& file) {
    Probe p;
    AVFormatContext* format = nullptr;
    // On failure avformat_open_input leaves no context behind, so returning here leaks nothing.
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return p;
    // Reads some packets to fill in stream details that the header may lack; it has to run before
    // the duration and streams are used.
    avformat_find_stream_info(format, nullptr);
    // The container's duration counts in units of 1 / AV_TIME_BASE, that is microseconds: 4500000
    // becomes 4.5 seconds.
    p.duration = static_cast<double>(format->duration) / AV_TIME_BASE;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* s = format->streams[i];
        if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) p.sound = true;
        if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            p.rate = av_q2d(s->r_frame_rate);
            p.width = s->codecpar->width;
        }
    }
    const AVDictionaryEntry* tag = nullptr;
    // Handing the previous entry back resumes the search after it, and a null result ends the
    // loop.
    while ((tag = av_dict_get(format->metadata, "", tag, AV_DICT_IGNORE_SUFFIX)))
        p.tags[tag->key] = tag->value;
    // The streams and tag strings belong to the context, so whatever is wanted has been copied
    // into p by now.
    avformat_close_input(&format);
    return p;
}

// Binary mode keeps the bytes as they are on disk. A file that does not open gives an empty
// string.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using Environment = Engine::Testing::ScopedEnvironment;

// Lists the share events in order with runs of the same event folded into one: started, progress,
// progress, failed gives started, progress, failed. An event that returns after a different one is
// kept, so two saves with a share between them both show.
std::vector<std::string> ShareEvents(const nlohmann::json& report) {
    std::vector<std::string> events;
    for (const auto& s : report["replays"]["shares"])
        if (events.empty() || events.back() != s["event"]) events.push_back(s["event"]);
    return events;
}

// A drive recorded headless: the video lasts from the swing to the settled results screen,
// at 30 pictures a second with the game's sound and both tags; its thumbnail is a picture of
// the flight; the replay list shows it; saving copies it whole into the player's videos.
TEST(ReplayScenario, ADriveIsRecordedListedAndSavedToTheVideos) {
    Testing::ScratchFolder scratch("replay-scenario");
    Environment env;
    env.Set("GORSEFIELD_REPLAY_RECORDING", "on");
    // Points the player's videos folder into the scratch folder, where the saved copy is looked
    // for below.
    env.Set("XDG_VIDEOS_DIR", (scratch.Path() / "Videos").string());
    const fs::path data = scratch.Path() / "data";
    // After the drive the script opens the share window from the results screen, saves twice, goes
    // home and opens the replay list from the main menu.
    const std::string script =
        std::string(Testing::kFirstLaunchToSwing) +
        "wait 1.3\ntap\nwait-state Results\nwait 1\npress ResultsMenuController/EveryplayButton\n"
        "wait 0.6\npress SaveButton\nwait 0.3\npress SaveButton\nwait 0.3\n"
        "press ReplayShareController/BackButton\nwait 0.6\npress CloseRewardsButton\nwait 0.6\n"
        "press MenuButton\nwait-state Menu\nwait 1\npress MainMenuController/EveryplayButton\n"
        "wait 1\nquit\n";
    const LaunchOptions o = Testing::HeadlessRun(1, data, scratch.Write("script.txt", script),
                                                 scratch.Path() / "report.json");
    ASSERT_EQ(RunGame(o), kExitOk) << Testing::ScratchFolder::Read(o.reportFile);
    const auto r = nlohmann::json::parse(Testing::ScratchFolder::Read(o.reportFile));
    const auto& recordings = r["replays"]["recordings"];
    ASSERT_EQ(recordings.size(), 1u) << r["replays"].dump();
    const auto& rec = recordings[0];
    double swing = 0.0, results = 0.0;
    for (const auto& s : r["states"]) {
        if (s["to"] == "Swing") swing = s["time"];
        if (s["to"] == "Results") results = s["time"];
    }
    // An exact match: the recording starts at the very time reported for the change to Swing.
    EXPECT_DOUBLE_EQ(rec["started"].get<double>(), swing);
    // Stopped when the results screen settled, half a second after it opened.
    EXPECT_NEAR(rec["stopped"].get<double>() - results, 0.5, 1.0 / 30 + 1e-6);
    EXPECT_EQ(rec["dropped"], 0);

    const fs::path video = data / "Replays" / rec["file"].get<std::string>();
    const Probe p = ProbeFile(video);
    // The file may differ from the reported span by one picture at 30 a second.
    EXPECT_NEAR(p.duration, rec["stopped"].get<double>() - swing, 1.0 / 30);
    EXPECT_DOUBLE_EQ(p.rate, 30.0);
    EXPECT_EQ(p.width, 1280);
    EXPECT_TRUE(p.sound);
    EXPECT_EQ(p.tags.at("club_name"), "Old Hickory");
    char yards[16];
    // The tag holds text with one decimal, so the reported distance is formatted the same way
    // first: 212.34 gives "212.3".
    std::snprintf(yards, sizeof yards, "%.1f", r["ball"][0]["yards"].get<double>());
    EXPECT_EQ(p.tags.at("distance_yards"), yards);

    // The thumbnail: the course seen during the flight, not a blank frame.
    std::string error;
    // The thumbnail is named after the recording's id and lies beside the video.
    const Engine::Bitmap thumb = Engine::LoadImageFile(
        data / "Replays" / (std::to_string(rec["id"].get<int>()) + ".png"), error);
    ASSERT_FALSE(thumb.Empty()) << error;
    EXPECT_EQ(thumb.width, 320);
    int sky = 0, grass = 0;
    for (int y = 0; y < thumb.height; ++y)
        for (int x = 0; x < thumb.width; ++x) {
            // Bytes 0, 1 and 2 are read as red, green and blue. Sky is strong blue without strong
            // red; grass is green with little red or blue.
            const std::uint8_t* px = thumb.At(x, y);
            sky += px[2] > 200 && px[0] < 200;
            grass += px[1] > 150 && px[0] < 150 && px[2] < 120;
        }
    // Sky must fill over a fifth of the picture, and grass more pixels than four full rows hold,
    // 1280 at a width of 320. A blank frame could not pass both.
    EXPECT_GT(sky, thumb.width * thumb.height / 5);
    EXPECT_GT(grass, thumb.width * 4);

    // Saved twice, shared once; the copy is the recording byte for byte.
    EXPECT_EQ(ShareEvents(r), (std::vector<std::string>{"saved", "shared", "saved"}));
    const fs::path copy = scratch.Path() / "Videos" / "Gorsefield" / "drive-1-Old-Hickory.mp4";
    EXPECT_EQ(Bytes(copy), Bytes(video));
    // Two saves of one recording move the trophy by one.
    EXPECT_EQ(r["profile"]["trophies"]["ReplaysShared"]["progress"], 1);

    const auto& lists = r["replays"]["lists"];
    // The share window opened from the results screen adds no list; the one entry comes from the
    // main menu.
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0]["rows"].size(), 1u);
    EXPECT_EQ(lists[0]["rows"][0]["club"], "Old Hickory");
}

// The same drive uploaded to the store as a guest: a chunk the store refuses stops the upload,
// the store's session is dropped and nothing is kept; sent again it goes through chunk by
// chunk, and only then is it shared, once.
TEST(ReplayScenario, AnUploadReportsItsProgressAndCountsOnlyWhenComplete) {
    // Without what the emulator needs the test is skipped, with the reason as its message, rather
    // than failed.
    if (const std::string missing = Testing::AuthEmulator::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    Testing::ScratchFolder scratch("replay-upload");
    Testing::AuthEmulator emulator(scratch / "emulator");
    ASSERT_TRUE(emulator.WaitUntilUp()) << emulator.Log();
    Testing::ReplayStorageServer store(emulator);
    // The third chunk is refused, so the first attempt gets two chunks through before it fails.
    store.RefuseChunk(3);
    ::Testing::LocalHttpServer probe([](httplib::Server& s) {
        // Answers the game's connectivity probe locally, so the script's wait-network does not
        // depend on a real connection.
        s.Get("/generate_204",
              [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    });
    Environment env;
    env.Set("GORSEFIELD_REPLAY_RECORDING", "on");
    env.Set("GORSEFIELD_AUTH_EMULATOR_HOST", emulator.Host());
    env.Set("GORSEFIELD_STORAGE_BUCKET", "demo-gorsefield.appspot.com");
    env.Set("GORSEFIELD_STORAGE_URL_PREFIX", store.UrlPrefix());
    env.Set("GORSEFIELD_CONNECTIVITY_PROBE_HOST", probe.Url());
    env.Set("GORSEFIELD_NETWORK_TIMEOUT_MS", "1500");
    const fs::path data = scratch.Path() / "data";
    // The upload is pressed only after the cloud and the network are ready. The first press has 4
    // seconds to fail, the second 12 to finish.
    const std::string script =
        std::string(Testing::kFirstLaunchToSwing) +
        "wait 1.3\ntap\nwait-state Results\nwait 1\nwait-cloud\nwait-network\n"
        "press ResultsMenuController/EveryplayButton\nwait 0.6\npress UploadButton\nwait 4\n"
        "press UploadButton\nwait 12\nquit\n";
    const LaunchOptions o = Testing::HeadlessRun(1, data, scratch.Write("script.txt", script),
                                                 scratch.Path() / "report.json");
    ASSERT_EQ(RunGame(o), kExitOk) << Testing::ScratchFolder::Read(o.reportFile);
    const auto r = nlohmann::json::parse(Testing::ScratchFolder::Read(o.reportFile));
    ASSERT_EQ(r["replays"]["recordings"].size(), 1u) << r["replays"].dump();
    // Progress runs are folded here, so this checks the order of events; the number of steps is
    // checked separately below.
    EXPECT_EQ(ShareEvents(r), (std::vector<std::string>{
                                  "uploadStarted", "uploadProgress", "uploadFailed",
                                  "uploadStarted", "uploadProgress", "uploadCompleted", "shared"}))
        << r["replays"]["shares"].dump();
    // Progress rises to the whole file in chunks.
    double last = 0.0;
    int steps = 0;
    for (const auto& s : r["replays"]["shares"]) {
        // A new attempt begins again from nothing, so progress has to rise strictly within an
        // attempt but not across the two.
        if (s["event"] == "uploadStarted") last = 0.0;
        if (s["event"] != "uploadProgress") continue;
        EXPECT_GT(s["progress"].get<double>(), last);
        last = s["progress"];
        ++steps;
    }
    EXPECT_DOUBLE_EQ(last, 1.0);
    // The guest's user id is part of the object's path in the store.
    const std::string uid = r["accounts"]["signIns"][0]["userId"];
    const fs::path video = data / "Replays" / "1.mp4";
    const auto size = fs::file_size(video);
    // Two steps from the failed attempt plus one for each chunk of the complete one, rounding the
    // size up: a file of 2.5 chunks takes 3, which makes 5 steps.
    EXPECT_EQ(steps, 2 + static_cast<int>((size + ReplayUpload::kChunkBytes - 1) /
                                          ReplayUpload::kChunkBytes));
    const auto object = store.Object(ReplayUpload::ObjectPath(uid, 1));
    ASSERT_TRUE(object);
    EXPECT_EQ(*object, Bytes(video));
    // The refused upload's session was cancelled, once, and the completed one is closed too, so
    // none stays open.
    EXPECT_EQ(store.OpenSessions(), 0u);
    EXPECT_EQ(store.Cancels(), 1);
    EXPECT_EQ(r["profile"]["trophies"]["ReplaysShared"]["progress"], 1);
}

}  // namespace
}  // namespace Gorsefield
