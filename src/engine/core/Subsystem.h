#pragma once

namespace Engine {

// A system that joins the frame at fixed points (physics, rendering, audio, input devices).
// The runtime owns one of each kind, created on first use.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // After the FixedUpdate of every fixed step: step the simulation, deliver callbacks.
    virtual void OnFixedStep(float /*dt*/) {}
    // Before Start and Update: gather this frame's input.
    virtual void OnInput() {}
    // Right after input sampling, before Start and Update: act on this frame's input (UI).
    virtual void OnInputSampled() {}
    // After LateUpdate.
    virtual void OnRender() {}
    // After the end-of-frame routines and the deferred destruction.
    virtual void OnFrameEnd() {}
};

}  // namespace Engine
