/*
 * Animates the demo and answers its buttons. Drifter and Bobber move their own transform from the
 * clock, while DemoController reaches other components through weak references, testing each for
 * null before use.
 */
#include "engine/demo/DemoBehaviours.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace Engine {

void Drifter::Update() {
    Transform& t = GetTransform();
    Vector3 p = t.LocalPosition();
    p.x += speed * Time::DeltaTime();
    // Subtracts the full span instead of jumping to the edge, which keeps the overshoot: 12.1
    // becomes -11.9 with a half width of 12.
    if (p.x > wrapHalfWidth) p.x -= 2.0f * wrapHalfWidth;
    t.SetLocalPosition(p);
}

void Bobber::Start() {
    origin_ = GetTransform().LocalPosition();
}

void Bobber::Update() {
    const float phase = Time::Now() / period * 2.0f * Mathf::PI;
    GetTransform().SetLocalPosition(origin_ + Vector3{0.0f, std::sin(phase) * amplitude, 0.0f});
    // Half the phase makes the tilt, up to 6 degrees either way, repeat once per two bobs.
    GetTransform().SetLocalRotation(std::sin(phase * 0.5f) * 6.0f);
}

void DemoController::HandleStars() {
    ++starPresses_;
    if (ParticleSystem* p = burst.Get()) p->Emit(40);
    Toggle* t = sound.Get();
    // With no toggle set, the blip plays.
    if (AudioSource* a = blip.Get(); a && (!t || t->IsOn())) a->Play();
}

void DemoController::HandlePanel() {
    Animator* a = panel.Get();
    if (!a) return;
    panelShown_ = !panelShown_;
    a->SetBool("Play", panelShown_);
    a->SetBool("Stop", !panelShown_);
}

void DemoController::Update() {
    const float t = Time::Now();
    if (Image* p = progress.Get()) p->SetFillAmount(Mathf::PingPong(t * 0.25f, 1.0f) * 0.8f + 0.2f);
    if (Image* r = timer.Get()) r->SetFillAmount(Mathf::Repeat(t * 0.2f, 1.0f) * 0.75f + 0.25f);
}

}  // namespace Engine
