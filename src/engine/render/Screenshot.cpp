/*
 * Saves the renderer's last frame as a PNG. The path-only Capture finds the current runtime and
 * hands over to the other one, which reads the pixels through CaptureBitmap and writes them with
 * SavePng.
 */
#include "engine/render/Screenshot.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"

namespace Engine::Screenshot {

Bitmap CaptureBitmap(Runtime& runtime) {
    // A runtime without a renderer gives an empty bitmap, which Capture logs as having no display.
    Renderer* r = runtime.FindSubsystem<Renderer>();
    return r ? r->ReadFrame() : Bitmap{};
}

bool Capture(Runtime& runtime, const std::filesystem::path& file) {
    const Bitmap frame = CaptureBitmap(runtime);
    if (frame.Empty()) {
        Log::Warning("SCREENSHOT - no display to capture for " + file.string());
        return false;
    }
    std::string error;
    if (!SavePng(frame, file, error)) {
        Log::Warning("SCREENSHOT - " + error);
        return false;
    }
    Log::Info("SCREENSHOT - wrote " + file.string());
    return true;
}

bool Capture(const std::filesystem::path& file) {
    Runtime* r = Runtime::CurrentOrNull();
    if (!r) {
        Log::Warning("SCREENSHOT - no runtime to capture for " + file.string());
        return false;
    }
    return Capture(*r, file);
}

}  // namespace Engine::Screenshot
