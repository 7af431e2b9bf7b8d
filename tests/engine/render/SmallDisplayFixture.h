/*
 * Opens a small display on a runtime of its own for tests that read pixels back: a derived fixture
 * calls OpenDisplay first, then steps `runtime` and takes Frame().
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Screenshot.h"

namespace Engine::RenderTest {

// A 320x180 off-screen display and a camera showing 20 pixels a unit over `background`.
class SmallDisplayFixture : public ::testing::Test {
protected:
    void OpenDisplay(Color background) {
        DisplayConfig c;
        c.width = 320;
        c.height = 180;
        ASSERT_NE(CreateDisplay(runtime, c), nullptr);
        GameObject& cam = runtime.CreateObject("Camera");
        camera = &cam.AddComponent<Camera>();
        // Half the view's height in units: 9 units over 180 rows make the 20 pixels a unit.
        camera->SetOrthographicSize(4.5f);
        camera->SetBackgroundColor(background);
    }
    Bitmap Frame() { return Screenshot::CaptureBitmap(runtime); }

    Runtime runtime;
    Camera* camera = nullptr;
};

}  // namespace Engine::RenderTest
