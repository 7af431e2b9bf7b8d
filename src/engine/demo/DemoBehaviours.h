#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Engine {

class Animator;
class AudioClip;
class AudioSource;
class Image;
class ParticleSystem;
class Toggle;

// Moves its object sideways and wraps it around a span, like a cloud crossing the sky.
class Drifter : public Component {
public:
    float speed = 0.4f;  // world units a second
    float wrapHalfWidth = 12.0f;

protected:
    void Update() override;
};

// Bobs its object up and down about where it started.
class Bobber : public Component {
public:
    float amplitude = 0.25f;
    float period = 3.0f;

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 origin_;
};

// Wires the demo's widgets: stars and a blip on "Stars", the side panel in and out on
// "Panel", the meters filling over time.
class DemoController : public Component {
public:
    WeakRef<ParticleSystem> burst;
    WeakRef<Animator> panel;
    WeakRef<Image> progress;
    WeakRef<Image> timer;
    WeakRef<Toggle> sound;
    WeakRef<AudioSource> blip;

    void HandleStars();
    void HandlePanel();
    int StarPresses() const { return starPresses_; }

protected:
    void Update() override;

private:
    int starPresses_ = 0;
    bool panelShown_ = true;
};

}  // namespace Engine
