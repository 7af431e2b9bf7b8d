#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace Engine {

// A video file read through FFmpeg: its frames one after another as RGBA bitmaps, and its
// sound decoded at once as 16-bit stereo at 44.1 kHz (an ad or a replay is short). Files
// are opened only as local files; nothing is fetched.
class VideoDecoder {
public:
    static constexpr int kSampleRate = 44'100;
    static constexpr int kChannels = 2;

    // Null with `error` set when the file is missing, not a video or has no stream FFmpeg can
    // decode.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file,
                                              std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;
    // Seconds, from the container (0 when it does not say).
    double Duration() const;

    // The next picture and its time in seconds from the start; false at the end of the
    // stream or when the rest cannot be decoded (Failed() tells which).
    bool NextFrame(std::shared_ptr<Bitmap>& frame, double& seconds);
    bool Failed() const;
    const std::string& Error() const;

    // The whole sound track, interleaved; empty when the file has none.
    std::vector<std::int16_t> DecodeAudio();

    struct State;

private:
    explicit VideoDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// True when `file` opens and its first picture decodes: what "playable" means for an ad.
bool CanDecodeVideo(const std::filesystem::path& file, std::string& error);

}  // namespace Engine
