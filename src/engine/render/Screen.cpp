/*
 * Both sizes are asked of the current runtime's renderer on every call, and fixed defaults stand
 * in without a runtime.
 */
#include "engine/render/Screen.h"

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace Engine {

int Screen::Width() {
    Runtime* r = Runtime::CurrentOrNull();
    return r ? r->GetSubsystem<Renderer>().FrameWidth() : 1280;
}

int Screen::Height() {
    Runtime* r = Runtime::CurrentOrNull();
    return r ? r->GetSubsystem<Renderer>().FrameHeight() : 720;
}

}  // namespace Engine
