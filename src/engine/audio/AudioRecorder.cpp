/*
 * Encodes the float samples handed to it as Ogg Vorbis through libsndfile, into a temporary file
 * beside the target. Open makes that file, Write appends to it, and Finish closes it, reads it
 * back into memory, gives its Ogg pages a fixed serial number with matching checksums and writes
 * the result to the target. A failure while writing or closing goes through Drop, after which
 * further writes are ignored and Finish reports false.
 */
#include "engine/audio/AudioRecorder.h"

#include <unistd.h>

#include <array>
#include <string>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

constexpr int kChannels = 2;
// libsndfile picks a new stream serial number per file; a fixed one keeps recordings of the
// same run byte-identical.
constexpr std::uint32_t kSerial = 0x47524631;

// Ogg's page checksum is a CRC-32 fed from the top bit down, starting at 0 with no final
// inversion, so the common reflected CRC-32 routines give other values. Table entry 1 starts as 1
// << 24, reaches the top bit after seven shifts, and the eighth leaves 0x04c11db7.
std::uint32_t OggCrc(const std::string& bytes, std::size_t at, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = at; i < at + size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ static_cast<std::uint8_t>(bytes[i])) & 0xffu];
    return crc;
}

// Least significant byte first whatever the host's order, as Ogg stores its fields: 0x01020304
// becomes 04 03 02 01. The caller makes sure that four bytes exist at `at`.
void Put32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<char>((v >> (8 * k)) & 0xffu);
}

// Rewrites every page's serial number and checksum. False when the bytes are not whole Ogg
// pages, in which case they are left as they were.
bool FixSerial(std::string& bytes) {
    constexpr std::size_t kHeader = 27;
    std::string out = bytes;
    std::size_t at = 0;
    while (at < out.size()) {
        if (out.size() - at < kHeader || out.compare(at, 4, "OggS") != 0) return false;
        const std::size_t segments = static_cast<std::uint8_t>(out[at + 26]);
        if (out.size() - at < kHeader + segments) return false;
        // The segment table gives the length of the page's body: two segments of 255 and 10 bytes
        // make a page of 27 + 2 + 265 = 294 bytes.
        std::size_t size = kHeader + segments;
        for (std::size_t s = 0; s < segments; ++s)
            size += static_cast<std::uint8_t>(out[at + kHeader + s]);
        if (out.size() - at < size) return false;
        Put32(out, at + 14, kSerial);
        // The checksum covers the whole page with its own field as zero, so the serial goes in
        // first and this field is cleared before summing.
        Put32(out, at + 22, 0);
        Put32(out, at + 22, OggCrc(out, at, size));
        at += size;
    }
    bytes = std::move(out);
    return true;
}

}  // namespace

std::unique_ptr<AudioRecorder> AudioRecorder::Open(const std::filesystem::path& file,
                                                   int sampleRate, double quality) {
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::filesystem::create_directories(folder, ec);
    // Not named .ogg, so nothing that looks for recordings picks up a half-written one.
    const std::filesystem::path partial =
        folder / ("." + file.stem().string() + "-" + std::to_string(::getpid()) + ".recording");
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = kChannels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* sf = sampleRate > 0 ? sf_open(partial.c_str(), SFM_WRITE, &info) : nullptr;
    if (!sf) {
        Log::Error("AUDIO - cannot record to " + file.string() + ": " +
                   (sampleRate > 0 ? sf_strerror(nullptr) : "no sample rate"));
        std::filesystem::remove(partial, ec);
        return nullptr;
    }
    // The encoder takes its quality only before the first samples are written.
    sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    return std::make_unique<AudioRecorder>(Key{}, file, partial, sf);
}

AudioRecorder::AudioRecorder(Key, std::filesystem::path file, std::filesystem::path partial,
                             SNDFILE* sf)
    : file_(std::move(file)), partial_(std::move(partial)), sf_(sf) {}

AudioRecorder::~AudioRecorder() {
    Finish();
}

// Finish has already closed and cleared sf_ when it comes here, while Write has not, hence the
// check before closing.
void AudioRecorder::Drop(const char* why) {
    Log::Error(std::string("AUDIO - ") + why + " " + file_.string() + "; the recording is dropped");
    failed_ = true;
    if (sf_) sf_close(sf_);
    sf_ = nullptr;
    std::error_code ec;
    std::filesystem::remove(partial_, ec);
}

void AudioRecorder::Write(std::span<const float> interleaved) {
    if (!sf_ || failed_ || finished_) return;
    const auto frames = static_cast<sf_count_t>(interleaved.size() / kChannels);
    if (frames == 0) return;
    if (sf_writef_float(sf_, interleaved.data(), frames) != frames) {
        Drop("cannot write");
        return;
    }
    frames_ += frames;
}

bool AudioRecorder::Finish() {
    if (finished_) return !failed_;
    finished_ = true;
    if (failed_) return false;
    // Closing flushes the encoder's last pages, so the file can be read back only after it.
    const int closed = sf_close(sf_);
    sf_ = nullptr;
    std::string bytes;
    if (closed != 0 || !AtomicFile::Read(partial_, bytes)) {
        Drop("cannot finish");
        return false;
    }
    FixSerial(bytes);
    std::string error;
    std::error_code ec;
    std::filesystem::remove(partial_, ec);
    if (!AtomicFile::Write(file_, bytes, &error)) {
        Log::Error("AUDIO - cannot write " + file_.string() + ": " + error);
        failed_ = true;
        return false;
    }
    Log::Info("AUDIO - recorded " + std::to_string(frames_) + " sample frames to " +
              file_.string());
    return true;
}

}  // namespace Engine
