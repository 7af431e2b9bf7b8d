#include "engine/audio/OggVorbisInfo.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Paths.h"
#include "engine/support/ScratchDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every shipped sound reads as the decoder would open it, and decodes to the length read.
TEST(OggVorbisInfo, EveryShippedSoundReadsAsTheDecoderSeesIt) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(Paths::ContentPath() / "sounds")) {
        if (entry.path().extension() != ".ogg") continue;
        ++files;
        SF_INFO sf{};
        SNDFILE* f = sf_open(entry.path().c_str(), SFM_READ, &sf);
        ASSERT_NE(f, nullptr) << entry.path();
        sf_close(f);
        const auto info = ReadOggVorbisInfo(entry.path());
        ASSERT_TRUE(info) << entry.path();
        EXPECT_EQ(info->channels, sf.channels) << entry.path();
        EXPECT_EQ(info->sampleRate, sf.samplerate) << entry.path();
        EXPECT_EQ(info->frames, static_cast<std::uint64_t>(sf.frames)) << entry.path();
    }
    EXPECT_GT(files, 0);
}

// Anything else is left to the decoder: cut short, not Ogg, or another codec's pages.
TEST(OggVorbisInfo, WhatItCannotVouchForIsLeftToTheDecoder) {
    Testing::ScratchDir dir("ogg-info");
    fs::path sample;
    for (const auto& entry : fs::directory_iterator(Paths::ContentPath() / "sounds"))
        if (entry.path().extension() == ".ogg") sample = entry.path();
    ASSERT_FALSE(sample.empty());
    const std::string whole = Bytes(sample);
    std::string opus = whole;
    opus.replace(29, 6, "OpusHe");
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut.ogg", whole.substr(0, whole.size() - 100)},
        {"head.ogg", whole.substr(0, 40)},
        {"empty.ogg", ""},
        {"text.ogg", std::string(4096, 'x')},
        {"other.ogg", opus},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReadOggVorbisInfo(dir.Write(c.name, c.bytes))) << c.name;
    EXPECT_FALSE(ReadOggVorbisInfo(dir / "missing.ogg"));

    // A clip cut short still loads through the decoder and plays what it has.
    const auto clip = AudioClip::Load(dir / "cut.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->Samples().empty());
}

// A page of the stream: its header with `flags`, the granule and serial, then whole segments.
std::string Page(unsigned char flags, std::uint64_t granule, const std::string& body) {
    std::string page = "OggS";
    page += '\0';
    page += static_cast<char>(flags);
    for (int i = 0; i < 8; ++i)
        page += static_cast<char>((granule >> (8 * i)) & 0xff);
    page += std::string("\x2a\0\0\0", 4);  // serial
    page += std::string(8, '\0');          // sequence and checksum, not read
    const std::size_t segments = (body.size() + 254) / 255;
    page += static_cast<char>(segments);
    for (std::size_t s = 0; s < segments; ++s)
        page += static_cast<char>(std::min<std::size_t>(255, body.size() - s * 255));
    return page + body;
}

// The last page is read from the file's last kilobytes, or from the largest page's worth when
// it is longer than those: the length is the same either way.
TEST(OggVorbisInfo, ALongLastPageIsReadWhole) {
    Testing::ScratchDir dir("ogg-info-long");
    std::string id = "\x01vorbis";
    id += std::string(4, '\0');            // version
    id += '\x02';                          // stereo
    id += std::string("\x44\xac\0\0", 4);  // 44100 Hz
    id += std::string(13, '\0') + '\x01';  // bitrates, block sizes, framing bit
    const std::string head = Page(0x02, 0, id);
    for (const std::size_t body : {std::size_t{300}, std::size_t{40 * 255}}) {
        const auto info = ReadOggVorbisInfo(
            dir.Write("long.ogg", head + Page(0x04, 123456, std::string(body, 'x'))));
        ASSERT_TRUE(info) << body;
        EXPECT_EQ(info->channels, 2);
        EXPECT_EQ(info->sampleRate, 44100);
        EXPECT_EQ(info->frames, 123456u) << body;
        // Without the end-of-stream flag the length is not vouched for.
        EXPECT_FALSE(ReadOggVorbisInfo(
            dir.Write("open.ogg", head + Page(0x00, 123456, std::string(body, 'x')))))
            << body;
    }
}

}  // namespace
}  // namespace Engine
