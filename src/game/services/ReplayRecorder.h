#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Bitmap.h"
#include "engine/video/FrameRecorder.h"
#include "game/services/ReplayLibrary.h"
#include "game/services/ReplayService.h"

namespace Engine {
class RawImage;
class Runtime;
}  // namespace Engine

namespace Gorsefield {

// Our own recording service: the frames the player sees and the game's sound, 30 a second at
// most 1280x720, encoded as H.264 and AAC on a worker thread into the data folder's Replays.
// The game thread only reads the frame back and copies it into the recorder's bounded queue;
// finishing the file happens on a thread too, and the drive's record is written when it is
// done. The replay list and the share panel are the menus' (they listen to the requests).
class ReplayRecorder : public ReplayService {
public:
    static constexpr int kFramesPerSecond = 30;
    static constexpr int kMaxWidth = 1280;
    static constexpr int kMaxHeight = 720;
    static constexpr int kThumbnailWidth = 320;
    // Pictures waiting for the encoder at most, on a simulated clock and in real time.
    static constexpr std::size_t kQueueSimulated = 1;
    static constexpr std::size_t kQueueRealTime = 3;

    // `simulatedClock`: the game's time does not follow the wall's (a headless run), so the
    // game waits for the encoder rather than a picture being dropped.
    ReplayRecorder(Engine::Runtime& runtime, std::filesystem::path folder, bool encoderPresent,
                   bool simulatedClock = false);
    ~ReplayRecorder() override;

    bool IsSupported() const override { return encoderPresent_; }
    bool IsRecordingSupported() const override { return encoderPresent_; }
    void Initialize() override;
    void StartRecording() override;
    bool IsRecording() const override { return static_cast<bool>(recorder_); }
    void StopRecording() override;
    void SetMetadata(const std::string& key, const std::string& value) override;
    void ShowSharing() override;
    void ShowReplays() override;
    void SetThumbnailTarget(Engine::RawImage* texture) override;
    void TakeThumbnail() override;
    void Update() override;

    const ReplayLibrary& Library() const { return library_; }
    // The drive recorded last (finished or still being finished), -1 before any.
    int LastId() const { return lastId_; }
    bool Finishing() const { return finishing_.valid(); }
    // Waits for a recording being finished (tests and the end of a headless run).
    void WaitForFinish();
    // The replay playing in the list, which a prune must spare.
    void SetPlaying(int id) { playing_ = id; }

    // Copies a recorded drive to the player's videos; raises VideoSaved when done.
    std::filesystem::path SaveToVideos(int id, std::string& error);
    // For the upload: reports on the service's own notifications.
    void ReportUploadStarted(int id) { UploadStarted.Invoke(id); }
    void ReportUploadProgress(int id, float progress) { UploadProgressed.Invoke(id, progress); }
    void ReportUploadCompleted(int id) { UploadCompleted.Invoke(id); }
    void ReportUploadFailed(int id) { UploadFailed.Invoke(id); }

    // The share panel and the replay list open on these.
    Engine::Event<int> OnShareRequested;
    Engine::Event<> OnReplaysRequested;
    // A drive's file and record are in place (its id), or could not be made (the reason).
    Engine::Event<int> OnRecorded;
    Engine::Event<const std::string&> OnRecordFailed;

    struct Stats {
        std::int64_t frames = 0;
        std::int64_t dropped = 0;
        double startedAt = 0.0;  // game time
        double stoppedAt = 0.0;
        std::string error;
    };
    const Stats& LastStats() const { return stats_; }

private:
    void CaptureFrame(double now);
    // Hands the held picture to the recorder for its slots below `limit` (all when negative).
    void Release(std::int64_t limit);
    void Complete();

    Engine::Runtime& runtime_;
    ReplayLibrary library_;
    bool encoderPresent_ = false;
    bool simulatedClock_ = false;
    std::unique_ptr<Engine::FrameRecorder> recorder_;
    std::future<Engine::FrameRecorder::Result> finishing_;
    std::map<std::string, std::string> metadata_;
    // The frame the thumbnail is made of, shown meanwhile by the target: one copy for both.
    std::shared_ptr<const Engine::Bitmap> thumbnail_;
    Engine::WeakRef<Engine::RawImage> thumbnailTarget_;
    ReplayRecord pending_;
    Stats stats_;
    double startedAt_ = 0.0;
    std::int64_t nextFrame_ = 0;
    struct Held {
        bool has = false;
        Engine::Bitmap frame;
        std::int64_t from = 0, to = -1;
        std::vector<float> sound;
    };
    Held held_;
    std::int64_t lastCaptured_ = -1;
    bool skipSound_ = false;
    int lastId_ = -1;
    int playing_ = -1;
};

}  // namespace Gorsefield
