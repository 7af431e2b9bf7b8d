#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace Engine {

// Writes interleaved stereo floats to an OGG Vorbis file. The samples go to a hidden file
// beside the target; Finish (or destruction) closes it and puts it in place in one step, so
// the target is either the whole recording or untouched. The stream's serial number is fixed,
// so the same samples always give the same file.
class AudioRecorder {
public:
    // Null (with one error line naming the file) when the file cannot be made. `quality` is
    // Vorbis VBR quality, 0 (smallest) to 1 (best).
    static std::unique_ptr<AudioRecorder> Open(const std::filesystem::path& file, int sampleRate,
                                               double quality = 0.3);

    struct Key {};
    AudioRecorder(Key, std::filesystem::path file, std::filesystem::path partial, SNDFILE* sf);
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;
    ~AudioRecorder();

    // Appends sample frames (left, right, left...). After a failed write (logged once) the
    // recording is dropped and later calls do nothing.
    void Write(std::span<const float> interleaved);
    // Closes the file and moves it into place; false (logged) when nothing usable was written.
    // Later calls return the first answer.
    bool Finish();

    bool Failed() const { return failed_; }
    std::int64_t Frames() const { return frames_; }
    const std::filesystem::path& File() const { return file_; }

private:
    void Drop(const char* why);

    std::filesystem::path file_;
    std::filesystem::path partial_;
    SNDFILE* sf_ = nullptr;
    std::int64_t frames_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

}  // namespace Engine
