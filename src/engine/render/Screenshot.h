#pragma once

#include <filesystem>

#include "engine/render/Bitmap.h"

namespace Engine {
class Runtime;
}

// The frame as a picture, in windowed and headless mode alike. Called mid-frame, it is the
// last finished frame.
namespace Engine::Screenshot {

// Writes the current runtime's frame as PNG (folders are made). False (logged) without a
// display or when the file cannot be written.
bool Capture(const std::filesystem::path& file);
bool Capture(Runtime& runtime, const std::filesystem::path& file);
// The pixels, for tests; empty without a display.
Bitmap CaptureBitmap(Runtime& runtime);

}  // namespace Engine::Screenshot
