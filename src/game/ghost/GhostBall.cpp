#include "game/ghost/GhostBall.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Gorsefield {

namespace {
// A pale blue that reads as neither the ball nor any flag band.
constexpr Engine::Color kGhost{0.45f, 0.65f, 1.0f, GhostBall::kAlpha};
}  // namespace

Engine::Vector2 GhostBall::At(const std::vector<Engine::Vector2>& path, std::size_t frame) {
    if (path.empty()) return {};
    return path[std::min(frame, path.size() - 1)];
}

void GhostBall::Play(const DriveRecord& best, const GolfBallController& ball) {
    const float shift = ball.StartPosition().x - best.teeX;
    _path = best.path;
    for (Engine::Vector2& p : _path)
        p.x += shift;
    const Engine::GameObject& real = ball.GetGameObject();
    const auto* picture = real.GetComponent<Engine::SpriteRenderer>();
    if (!picture) return;
    const Engine::Vector3 scale = real.GetTransform().LocalScale();
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    const auto make = [&](const char* name, float size, float alpha, int order) {
        Engine::GameObject& o = runtime.CreateObject(name, &GetGameObject().GetTransform());
        o.GetTransform().SetLocalScale({scale.x * size, scale.y * size, 1.0f});
        auto& r = o.AddComponent<Engine::SpriteRenderer>(picture->GetSprite());
        r.SetColor({kGhost.r, kGhost.g, kGhost.b, alpha});
        r.SetSortingOrder(order);
        return &o;
    };
    const int order = picture->SortingOrder() - 1;
    for (int i = 0; i < kTrailDots; ++i) {
        const float fade = 1.0f - static_cast<float>(i + 1) / (kTrailDots + 1);
        _trail.emplace_back(make("GhostTrail", 0.8f * fade + 0.2f, kAlpha * fade, order - 1));
    }
    _head = make("GhostHead", 1.0f, kAlpha, order);
    // The marker: a post of ghost balls standing on the ground where the best drive ended.
    const Engine::Vector2 end = _path.back();
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject* post = make("GhostMarker", 0.6f, kAlpha, order);
        post->GetTransform().SetPosition({end.x, end.y + 0.5f * static_cast<float>(i), 0.0f});
    }
    LateUpdate();
}

void GhostBall::LateUpdate() {
    if (_path.empty()) return;
    if (Engine::GameObject* head = _head.Get()) {
        const Engine::Vector2 p = At(_path, _frame);
        head->GetTransform().SetPosition({p.x, p.y, 0.0f});
    }
    for (std::size_t i = 0; i < _trail.size(); ++i) {
        Engine::GameObject* dot = _trail[i].Get();
        if (!dot) continue;
        const std::size_t back = (i + 1) * kTrailSpacing;
        const Engine::Vector2 p = At(_path, _frame > back ? _frame - back : 0);
        dot->GetTransform().SetPosition({p.x, p.y, 0.0f});
    }
    ++_frame;
}

}  // namespace Gorsefield
