#include "engine/audio/OggVorbisInfo.h"

#include <gtest/gtest.h>
#include <sndfile.h>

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

}  // namespace
}  // namespace Engine
