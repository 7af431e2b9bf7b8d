/*
 * Sets up a runtime with one canvas and gives UI tests helpers that place widgets and send input
 * through the runtime's queue. Taps and keys push one event at a time and step after each, so a
 * press and its release fall in different steps. Clicks on the buttons made here are gathered by
 * name in one string.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UiTest {

// A canvas on the default 1280x720 frame (2/3 of the reference resolution) and helpers to
// place widgets and click them like a player.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        runtime.GetApplication().targetFrameRate = 50;
        GameObject& c = runtime.CreateObject("Canvas");
        canvas = &c.AddComponent<Canvas>();
    }

    GameObject& Widget(const std::string& name, Rect canvasRect, Transform* parent = nullptr) {
        GameObject& o = runtime.CreateObject(name, parent ? parent : &canvas->GetTransform());
        o.AddComponent<RectTransform>().Place({0, 0}, canvasRect.Min(), canvasRect.Size(), {0, 0});
        return o;
    }
    Button& MakeButton(const std::string& name, Rect canvasRect, Transform* parent = nullptr) {
        GameObject& o = Widget(name, canvasRect, parent);
        o.AddComponent<Image>();
        Button& b = o.AddComponent<Button>();
        // The name is captured by value, since the caller's string may be gone by the time the
        // button is clicked.
        b.OnClick.Listen([this, name] { clicks += name + ";"; });
        return b;
    }
    // Canvas units to screen pixels.
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint * (2.0f / 3.0f); }

    // Takes canvas units, so a tap at {600, 350} is pushed at about {400, 233.3} in screen pixels.
    void Tap(Vector2 canvasPoint) {
        runtime.GetInput().Push({InputEvent::Kind::PointerDown, Screen(canvasPoint)});
        runtime.Step();
        runtime.GetInput().Push({InputEvent::Kind::PointerUp, Screen(canvasPoint)});
        runtime.Step();
    }
    void Key(const std::string& key) {
        InputEvent down{InputEvent::Kind::KeyDown};
        down.key = key;
        InputEvent up{InputEvent::Kind::KeyUp};
        up.key = key;
        runtime.GetInput().Push(down);
        runtime.Step();
        runtime.GetInput().Push(up);
        runtime.Step();
    }
    EventSystem& Events() { return EventSystem::Of(runtime); }

    Runtime runtime;
    Canvas* canvas = nullptr;
    std::string clicks;
};

}  // namespace Engine::UiTest
