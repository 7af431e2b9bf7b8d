#include "game/services/ReplayRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resample.h"
#include "engine/ui/RawImage.h"

namespace Gorsefield {

namespace {

// The largest even size of the frame's shape that fits 1280x720.
std::pair<int, int> VideoSize(int width, int height) {
    double scale = std::min({1.0, static_cast<double>(ReplayRecorder::kMaxWidth) / width,
                             static_cast<double>(ReplayRecorder::kMaxHeight) / height});
    const int w = static_cast<int>(std::nearbyint(width * scale)) & ~1;
    const int h = static_cast<int>(std::nearbyint(height * scale)) & ~1;
    return {std::max(w, 2), std::max(h, 2)};
}

Engine::Bitmap Thumbnail(const Engine::Bitmap& frame) {
    const int w = ReplayRecorder::kThumbnailWidth;
    const int h = std::max(
        1, static_cast<int>(std::nearbyint(static_cast<double>(frame.height) * w / frame.width)));
    return Engine::ResampleRegion(frame, {0, 0, frame.width, frame.height}, w, h,
                                  {255, 255, 255, 255});
}

}  // namespace

ReplayRecorder::ReplayRecorder(Engine::Runtime& runtime, std::filesystem::path folder,
                               bool encoderPresent, bool simulatedClock)
    : runtime_(runtime),
      library_(std::move(folder)),
      encoderPresent_(encoderPresent),
      simulatedClock_(simulatedClock) {}

ReplayRecorder::~ReplayRecorder() {
    if (recorder_) recorder_->Cancel();
    if (finishing_.valid()) finishing_.wait();
}

void ReplayRecorder::Initialize() {
    // Leftovers of a run that was killed while recording.
    library_.Prune(-1);
    ReadyForRecording.Invoke(encoderPresent_);
}

void ReplayRecorder::StartRecording() {
    if (!encoderPresent_) return;
    if (recorder_) recorder_->Cancel();
    recorder_.reset();
    // A file still being finished must be complete before its id is reused.
    WaitForFinish();
    Engine::Renderer* renderer = runtime_.FindSubsystem<Engine::Renderer>();
    if (!renderer || !renderer->GetDisplay()) return;  // nothing is drawn to record
    const auto [w, h] = VideoSize(renderer->FrameWidth(), renderer->FrameHeight());
    Engine::FrameRecorder::Config config;
    config.video.width = w;
    config.video.height = h;
    config.video.framesPerSecond = kFramesPerSecond;
    config.video.h264 = true;
    config.video.bgra = true;
    config.waitWhenFull = simulatedClock_;
    // Each picture waiting is a whole 4-byte frame (3.7 MB at 1280x720). A simulated clock
    // waits for the encoder anyway, so one is enough; a window keeps a few for the encoder's
    // hiccups (it takes about 6 ms of the 33 between pictures).
    config.queueFrames = simulatedClock_ ? kQueueSimulated : kQueueRealTime;
    std::error_code ec;
    std::filesystem::create_directories(library_.Folder(), ec);
    lastId_ = library_.NextId();
    recorder_ = std::make_unique<Engine::FrameRecorder>(library_.VideoFile(lastId_), config);
    metadata_.clear();
    thumbnail_.reset();
    pending_ = ReplayRecord{};
    pending_.id = lastId_;
    startedAt_ = Engine::Time::NowPrecise();
    nextFrame_ = 0;
    lastCaptured_ = -1;
    held_ = Held{};
    stats_ = Stats{};
    stats_.startedAt = startedAt_;
    skipSound_ = true;  // this frame's mix came before the swing
    CaptureFrame(startedAt_);
}

void ReplayRecorder::Update() {
    if (finishing_.valid() &&
        finishing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        Complete();
    if (recorder_) CaptureFrame(Engine::Time::NowPrecise());
}

void ReplayRecorder::CaptureFrame(double now) {
    // The sound mixed this frame goes in whatever happens to the picture.
    std::vector<float> sound;
    Engine::AudioSystem* audio = runtime_.FindSubsystem<Engine::AudioSystem>();
    if (skipSound_) {
        skipSound_ = false;
    } else if (audio && audio->Device().Mixes()) {
        sound = audio->LastMix();
    } else if (lastCaptured_ >= 0) {
        // No sound output at all: the video keeps a silent track in time.
        const auto samples =
            static_cast<std::size_t>(std::nearbyint(Engine::Time::DeltaTime() * 44'100.0));
        sound.assign(samples * 2, 0.0f);
    }
    const auto due = static_cast<std::int64_t>(std::floor((now - startedAt_) * kFramesPerSecond));
    Engine::Renderer* renderer = runtime_.FindSubsystem<Engine::Renderer>();
    if (due <= lastCaptured_ || !renderer) {
        held_.sound.insert(held_.sound.end(), sound.begin(), sound.end());
        return;
    }
    // A picture is handed over one frame late, so the one drawn in the frame the recording
    // stops in never goes in, whichever runs first in that frame. Once the recorder has its
    // copy, this frame is read into the same memory, in the display's own order (the encoder
    // converts it): one frame held, not two.
    Release(-1);
    if (!renderer->ReadFrameBgra(held_.frame)) {
        held_.sound.insert(held_.sound.end(), sound.begin(), sound.end());
        return;
    }
    held_.has = true;
    held_.from = lastCaptured_ + 1;
    held_.to = due;
    held_.sound.insert(held_.sound.end(), sound.begin(), sound.end());
    lastCaptured_ = due;
}

void ReplayRecorder::Release(std::int64_t limit) {
    if (!held_.has) {
        recorder_->PushSound(held_.sound);
    } else {
        // Frames the game skipped past are filled by the one it drew.
        const std::int64_t to = limit < 0 ? held_.to : std::min(held_.to, limit - 1);
        for (std::int64_t i = held_.from; i <= to; ++i)
            recorder_->Push(
                held_.frame, i,
                i == to ? std::span<const float>(held_.sound) : std::span<const float>{});
        if (to < held_.from) recorder_->PushSound(held_.sound);
    }
    // The picture's memory stays for the next read.
    held_.has = false;
    held_.sound.clear();
}

void ReplayRecorder::StopRecording() {
    if (!recorder_) return;
    const double now = Engine::Time::NowPrecise();
    stats_.stoppedAt = now;
    // Exactly the time from the start to now: the picture of the stopping frame is not part.
    const double elapsed = now - startedAt_;
    const auto frames = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::nearbyint(elapsed * kFramesPerSecond)));
    recorder_->SetLength(frames, static_cast<std::int64_t>(std::nearbyint(elapsed * 44'100.0)));
    Release(frames);
    for (const auto& [key, value] : metadata_)
        recorder_->SetTag(key, value);
    pending_.club = metadata_.count("club_name") ? metadata_["club_name"] : "";
    pending_.distanceYards = metadata_.count("distance_yards")
                                 ? std::strtof(metadata_["distance_yards"].c_str(), nullptr)
                                 : 0.0f;
    pending_.recordedAtMs = Engine::WallClock::UtcNow().ToUnixMilliseconds();
    pending_.durationSeconds = static_cast<double>(frames) / kFramesPerSecond;
    auto thumb = std::move(thumbnail_);
    thumbnail_.reset();
    const std::filesystem::path thumbFile = library_.ThumbnailFile(pending_.id);
    // Finishing flushes the encoder and moves the file: never on the game thread.
    finishing_ = std::async(std::launch::async, [recorder = std::move(recorder_),
                                                 thumb = std::move(thumb), thumbFile]() mutable {
        Engine::FrameRecorder::Result result = recorder->Finish();
        if (result.ok && thumb && !thumb->Empty()) {
            std::string error;
            if (!Engine::SavePng(Thumbnail(*thumb), thumbFile, error)) result.error = error;
        }
        return result;
    });
    // On a simulated clock the file is whole in the same frame, so a run reports the same.
    if (simulatedClock_) WaitForFinish();
}

void ReplayRecorder::WaitForFinish() {
    if (!finishing_.valid()) return;
    finishing_.wait();
    Complete();
}

void ReplayRecorder::Complete() {
    const Engine::FrameRecorder::Result result = finishing_.get();
    stats_.frames = result.frames;
    stats_.dropped = result.dropped;
    stats_.error = result.error;
    if (!result.ok) {
        Engine::Log::Warning("REPLAYS - the drive was not recorded: " + result.error);
        library_.Remove(pending_.id);
        OnRecordFailed.Invoke(result.error);
        return;
    }
    pending_.droppedFrames = result.dropped;
    if (!library_.Write(pending_)) {
        library_.Remove(pending_.id);
        OnRecordFailed.Invoke("the record could not be written");
        return;
    }
    library_.Prune(playing_ == -1 ? pending_.id : playing_);
    OnRecorded.Invoke(pending_.id);
}

void ReplayRecorder::SetMetadata(const std::string& key, const std::string& value) {
    metadata_[key] = value;
    if (recorder_) recorder_->SetTag(key, value);
}

void ReplayRecorder::ShowSharing() {
    OnShareRequested.Invoke(lastId_);
}

void ReplayRecorder::ShowReplays() {
    WaitForFinish();
    OnReplaysRequested.Invoke();
}

void ReplayRecorder::SetThumbnailTarget(Engine::RawImage* texture) {
    thumbnailTarget_ = texture;
}

void ReplayRecorder::TakeThumbnail() {
    if (!recorder_) return;
    Engine::Renderer* renderer = runtime_.FindSubsystem<Engine::Renderer>();
    if (!renderer) return;
    thumbnail_ = std::make_shared<const Engine::Bitmap>(renderer->ReadFrame());
    if (Engine::RawImage* target = thumbnailTarget_.Get()) target->SetTexture(thumbnail_);
}

std::filesystem::path ReplayRecorder::SaveToVideos(int id, std::string& error) {
    WaitForFinish();
    std::filesystem::path made = library_.SaveTo(id, VideosFolder(), error);
    if (!made.empty()) VideoSaved.Invoke(id);
    return made;
}

}  // namespace Gorsefield
