/*
 * Runs components that write into a widget on their own object: a localized term sets a label's
 * text, and an animator's tracks, aimed by property name, set an image's fill and alpha. Each test
 * builds a canvas with one child, lets the runtime advance, then reads the widget back.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Engine {
namespace {

TEST(MediaBindings, TermsWriteIntoTheTextLabelBesideThem) {
    Runtime rt;
    rt.GetSubsystem<Localization>().SetLanguage("en");
    GameObject& canvas = rt.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& o = rt.CreateObject("Month", &canvas.GetTransform());
    TextLabel& label = o.AddComponent<TextLabel>();
    o.AddComponent<LocalizedTerm>("JANUARY_MONTH");
    rt.Step();
    EXPECT_EQ(label.Text(), "January");
}

TEST(MediaBindings, AnimationTracksDriveWidgetColourAndFill) {
    Runtime rt;
    rt.GetApplication().targetFrameRate = 50;
    GameObject& canvas = rt.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& o = rt.CreateObject("Meter", &canvas.GetTransform());
    Image& img = o.AddComponent<Image>();
    img.SetType(Image::Type::Filled);

    auto c = std::make_shared<AnimatorController>();
    AnimatorState s;
    s.name = "Fill";
    s.clip.length = 1.0f;
    AnimationTrack fill;
    fill.property = "Image.fillAmount";
    fill.floats = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    AnimationTrack alpha;
    alpha.property = "Image.color.a";
    alpha.floats = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    s.clip.tracks = {fill, alpha};
    c->states = {s};
    std::string error;
    ASSERT_TRUE(c->Validate(error)) << error;
    o.AddComponent<Animator>(c);
    // Halfway through the one-second clip the fill has climbed from 0 to 0.5 and the alpha has
    // fallen from 1 to 0.5. At 50 frames a second a frame moves either by 0.02, so the tolerance
    // forgives one frame but not two.
    rt.RunFor(0.5);
    EXPECT_NEAR(img.FillAmount(), 0.5f, 0.03f);
    EXPECT_NEAR(img.GetColor().a, 0.5f, 0.03f);
}

}  // namespace
}  // namespace Engine
