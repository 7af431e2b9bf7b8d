#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace Engine {

// Writes an MP4 file through FFmpeg's own encoders (MPEG-4 Visual pictures, AAC sound), which
// every build of FFmpeg has: pictures at a fixed rate, sound as 16-bit stereo at 44.1 kHz.
class VideoWriter {
public:
    struct Config {
        int width = 640;
        int height = 360;
        int framesPerSecond = 30;
        bool audio = true;
        // MPEG-4's quantiser: 2 is near lossless, 31 the smallest file.
        int quality = 5;
        // H.264 through libx264 (ultrafast) instead of MPEG-4 part 2; needs an even size.
        bool h264 = false;
        // Pictures come as B, G, R and an unused byte (a display's own order), not RGBA.
        bool bgra = false;
    };

    // Whether this FFmpeg build can encode H.264.
    static bool CanEncodeH264();

    // Null with `error` set when the file cannot be made.
    static std::unique_ptr<VideoWriter> Create(const std::filesystem::path& file,
                                               const Config& config, std::string& error);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // One picture; another size than the configured one is scaled to it.
    bool AddFrame(const Bitmap& frame, std::string& error);
    // Leaves `count` picture slots empty (pictures that never came): later ones keep their time.
    void SkipFrames(int count);
    // A text tag in the file's metadata; any time before Finish.
    void SetTag(const std::string& key, const std::string& value);
    // Interleaved stereo samples, any amount at a time.
    bool AddAudio(const std::vector<std::int16_t>& samples, std::string& error);
    // Flushes both encoders and closes the file; nothing can be added afterwards.
    bool Finish(std::string& error);

    struct State;

private:
    explicit VideoWriter(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace Engine
