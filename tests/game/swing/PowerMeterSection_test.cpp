#include "game/swing/PowerMeterSection.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/swing/CurvedFillRotate.h"

namespace Gorsefield {
namespace {

// A fill-style stage as a scene would place it: the fill image, its needle turning from 90 to
// -90 degrees over fills 0.1 to 0.9, and the section that fills it, at 30 frames a second.
struct FillMeterTest : ::testing::Test {
    Engine::Runtime runtime;
    Engine::Image* image = nullptr;
    Engine::RectTransform* needleRect = nullptr;
    CurvedFillRotate* needle = nullptr;
    PowerMeterSection* section = nullptr;
    std::optional<std::pair<int, bool>> stopped;
    int stops = 0;

    void SetUp() override {
        runtime.GetApplication().targetFrameRate = 30;
        // Built switched off so the components wake with their scene values set.
        Engine::GameObject& root = runtime.CreateObject("Section");
        root.SetActive(false);
        image = &root.AddComponent<Engine::Image>();
        Engine::GameObject& needleObject = runtime.CreateObject("Needle", &root.GetTransform());
        needleRect = &needleObject.AddComponent<Engine::RectTransform>();
        needle = &root.AddComponent<CurvedFillRotate>();
        needle->StartingRotation = 90.0f;
        needle->EndRotation = -90.0f;
        needle->StartFill = 0.1f;
        needle->EndFill = 0.9f;
        needle->SetFillImage(image);
        needle->SetNeedle(needleRect);
        section = &root.AddComponent<PowerMeterSection>();
        section->SetFillImage(image);
        section->SetFillRotate(needle);
        section->PowerLevel = 100;
        section->OnMeterStopped.Listen([this](int power, bool failed) {
            stopped = {power, failed};
            ++stops;
        });
        root.SetActive(true);
        runtime.Step();
    }
    float NeedleRotation() const { return needleRect->GetTransform().LocalRotation(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Step();
    }
};

TEST_F(FillMeterTest, TheNeedleFollowsTheFillBetweenItsBounds) {
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.1f);  // the scene start sets the start fill
    struct Case {
        float fill, offset, rotation;
    };
    // Outside the followed part the needle keeps its last place.
    for (const Case c : {Case{0.1f, 0.0f, 90.0f}, Case{0.5f, 0.5f, 0.0f}, Case{0.9f, 1.0f, -90.0f},
                         Case{0.95f, 1.0f, -90.0f}, Case{0.3f, 0.25f, 45.0f}}) {
        SCOPED_TRACE(c.fill);
        image->SetFillAmount(c.fill);
        Frames(1);
        EXPECT_NEAR(needle->OffsetFill(), c.offset, 1e-5f);
        EXPECT_NEAR(NeedleRotation(), c.rotation, 1e-3f);
    }
    EXPECT_FLOAT_EQ(needle->RotationForFill(0.0f), 90.0f);  // an empty fill rests at the start
}

TEST_F(FillMeterTest, APerfectZoneMarkerSitsAtTheTopHalfTransparent) {
    Engine::GameObject& zoneObject = runtime.CreateObject("Zone");
    zoneObject.SetActive(false);
    auto& zoneImage = zoneObject.AddComponent<Engine::Image>();
    auto& zoneRect = zoneObject.AddComponent<Engine::RectTransform>();
    auto& zone = zoneObject.AddComponent<CurvedFillRotate>();
    zone.IsStatic = true;
    zone.StartingRotation = 90.0f;
    zone.EndRotation = -90.0f;
    zone.StartFill = 0.1f;
    zone.EndFill = 0.9f;
    zone.SetFillImage(&zoneImage);
    zone.SetNeedle(&zoneRect);
    zoneObject.SetActive(true);
    Frames(2);
    // Fill 1 - 0.9 + 0.1 = 0.2, an eighth of the way: 180 / 8 back from the end.
    EXPECT_NEAR(zoneImage.FillAmount(), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(zoneImage.GetColor().a, 0.5f);
    EXPECT_NEAR(zoneRect.GetTransform().LocalRotation(), -90.0f + 22.5f, 1e-3f);
}

TEST_F(FillMeterTest, StopPowerScalesWithTheNeedleAndPaysHalfAgainAtTheTop) {
    struct Case {
        float offset;
        int power;
    };
    // 0.95 x 100 x 1.5 = 142.5, which rounds to the even 142.
    for (const Case c : {Case{0.5f, 50}, Case{0.94f, 94}, Case{0.95f, 142}, Case{1.0f, 150},
                         Case{0.0f, 0}, Case{0.125f, 12}}) {
        EXPECT_EQ(section->PowerFor(c.offset), c.power) << c.offset;
    }
}

TEST_F(FillMeterTest, AStopAfterTheStallReportsTheNeedlesPowerOnce) {
    section->StartSwing();
    Frames(15);  // half of the one-second stall
    EXPECT_FALSE(section->AcceptClick());
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.1f);
    Frames(16);
    ASSERT_TRUE(section->AcceptClick());
    // 0.02 a frame from the start fill; stop once the fill is halfway along the needle's part.
    while (image->FillAmount() < 0.5f - 1e-4f)
        Frames(1);
    section->StopSwing();
    EXPECT_FALSE(section->AcceptClick());
    EXPECT_FALSE(stopped.has_value());  // reported by the fill's next frame
    Frames(3);
    ASSERT_TRUE(stopped.has_value());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(*stopped, std::make_pair(50, false));
    EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-4f);  // the stop holds the fill
}

TEST_F(FillMeterTest, OverrunningTheTopFailsWithNoPowerAndResetStartsClean) {
    section->StartSwing();
    Frames(31 + 45 + 3);  // the stall, then 0.1 to 1 at 0.02 a frame, and a little more
    ASSERT_TRUE(stopped.has_value());
    EXPECT_EQ(*stopped, std::make_pair(0, true));
    EXPECT_LE(image->FillAmount(), 1.0f);
    EXPECT_FALSE(section->AcceptClick());

    section->Reset();
    EXPECT_FALSE(section->Failed());
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.1f);
    EXPECT_FLOAT_EQ(needle->OffsetFill(), 0.0f);

    // A reset mid-stall forgets the running fill: nothing more is reported.
    stops = 0;
    section->StartSwing();
    Frames(10);
    section->Reset();
    Frames(120);
    EXPECT_EQ(stops, 0);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.1f);
}

}  // namespace
}  // namespace Gorsefield
