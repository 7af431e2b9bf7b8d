#include "engine/audio/MixRing.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

// `frames` stereo frames counting up from `first` (both channels the same).
std::vector<float> Frames(int first, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        out.push_back(static_cast<float>(first + i));
        out.push_back(static_cast<float>(first + i));
    }
    return out;
}

std::vector<float> Pull(MixRing& ring, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, -1.0f);
    ring.Pull(out);
    return out;
}

constexpr MixRing::Config kConfig{.leadFrames = 4, .mostFrames = 8};

TEST(MixRing, StartsOneLeadAheadAndPlaysTheMixInOrder) {
    MixRing ring(kConfig);
    // Silence tops the first push up to the lead; the card meets the mix after it.
    ring.Push(Frames(1, 3));
    EXPECT_EQ(ring.QueuedFrames(), 4u);
    ring.Push(Frames(4, 3));
    EXPECT_EQ(Pull(ring, 5), (std::vector<float>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4}));
    EXPECT_EQ(Pull(ring, 2), Frames(5, 2));
    // Round the end of its memory and back.
    ring.Push(Frames(7, 6));
    EXPECT_EQ(Pull(ring, 6), Frames(7, 6));
    EXPECT_EQ(ring.GetCounts().underruns, 0);

    // A push as long as the lead needs no silence.
    MixRing full(kConfig);
    full.Push(Frames(1, 4));
    EXPECT_EQ(Pull(full, 4), Frames(1, 4));
}

TEST(MixRing, ACardThatRunsDryHearsSilenceAndTheNextPushStartsOneLeadAhead) {
    MixRing ring(kConfig);
    ring.Push(Frames(1, 4));
    EXPECT_EQ(Pull(ring, 6), (std::vector<float>{1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 0, 0}));
    ring.Push(Frames(5, 1));
    EXPECT_EQ(Pull(ring, 4), (std::vector<float>{0, 0, 0, 0, 0, 0, 5, 5}));
    MixRing::Counts counts = ring.GetCounts();
    EXPECT_EQ(counts.underruns, 1);
    EXPECT_EQ(counts.padded, 2);
    EXPECT_EQ(counts.dropped, 0);

    // The late frame that left it dry comes long: only its newest lead goes, so the lag the
    // silence made does not stay.
    Pull(ring, 1);
    ring.Push(Frames(6, 6));
    EXPECT_EQ(ring.QueuedFrames(), 4u);
    EXPECT_EQ(Pull(ring, 4), Frames(8, 4));
    counts = ring.GetCounts();
    EXPECT_EQ(counts.underruns, 2);
    EXPECT_EQ(counts.dropped, 2);
}

TEST(MixRing, NeverHoldsMoreThanItsMostAndDropsTheOldestBackToTheLead) {
    struct Case {
        int queued, pushed;
        std::vector<float> heard;
        std::int64_t dropped;
    };
    const Case cases[] = {
        {4, 4, Frames(1, 8), 0},     // at the most: kept whole
        {4, 5, Frames(6, 4), 5},     // one over: back to the lead
        {4, 20, Frames(21, 4), 20},  // a stalled frame's long push
        {0, 9, Frames(6, 4), 5},     // a first push over the lead
    };
    for (const Case& c : cases) {
        MixRing ring(kConfig);
        if (c.queued > 0) ring.Push(Frames(1, c.queued));
        ring.Push(Frames(c.queued + 1, c.pushed));
        EXPECT_LE(ring.QueuedFrames(), kConfig.mostFrames);
        EXPECT_EQ(Pull(ring, static_cast<int>(ring.QueuedFrames())), c.heard)
            << c.queued << " + " << c.pushed;
        EXPECT_EQ(ring.GetCounts().dropped, c.dropped) << c.queued << " + " << c.pushed;
    }
}

}  // namespace
}  // namespace Engine
