#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Bitmap.h"

namespace Engine {

class AudioSource;
class RawImage;
class VideoDecoder;

// Plays a video file on the engine clock: each frame shows the latest picture due into a raw
// image, the sound plays through an audio source. Game time drives it, so a headless run
// plays the same frames at the same moments on every machine.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    // A copy keeps its targets, not the video in progress.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    void SetTargets(RawImage* image, AudioSource* sound);

    // Starts `file` from its beginning; false (with `error`) when it cannot be decoded.
    bool Play(const std::filesystem::path& file, std::string& error);
    void Stop();
    bool IsPlaying() const { return static_cast<bool>(decoder_); }
    // Seconds played, and the length the file states (else what was played when it ended).
    double Time() const { return time_; }
    double Duration() const { return duration_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The end of the video, or a picture that failed to decode part way (with the reason).
    Event<> OnFinished;
    Event<const std::string&> OnFailed;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Show(std::shared_ptr<Bitmap> frame);

    WeakRef<RawImage> image_;
    WeakRef<AudioSource> sound_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<Bitmap> next_;
    double nextAt_ = 0.0;
    double time_ = 0.0;
    double duration_ = 0.0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine
