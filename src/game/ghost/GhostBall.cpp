#include "game/ghost/GhostBall.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/localization/LocalizationParams.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/Helper.h"
#include "game/menus/MenuArt.h"

namespace Gorsefield {

namespace {
// A pale blue-white that reads as neither the ball nor any flag band.
constexpr Engine::Color kGhost{0.9f, 0.95f, 1.0f, GhostBall::kAlpha};
// Under the game's screens, so a menu opening over the flight hides the label.
constexpr int kLabelCanvasOrder = -1;
constexpr Engine::Vector2 kLabelSize{300.0f, 50.0f};
constexpr float kLabelPadding = 24.0f;  // canvas units either side of the text
constexpr float kLabelFont = 30.0f;
constexpr float kLabelAlpha = 0.85f;
constexpr float kLabelLift = 0.35f;  // world units between the post's top and the label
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
    _bestYards = best.yards;
    _assisted = best.assisted;
    const Engine::GameObject& real = ball.GetGameObject();
    const auto* picture = real.GetComponent<Engine::SpriteRenderer>();
    if (!picture || _path.empty()) return;
    const Engine::Vector3 scale = real.GetTransform().LocalScale();
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    const Engine::Color rim = MenuArt(runtime).C("outline");
    const auto paint = [&](Engine::GameObject& o, Engine::Color colour, int order) {
        auto& r = o.AddComponent<Engine::SpriteRenderer>(picture->GetSprite());
        r.SetColor(colour);
        r.SetSortingLayerName(picture->SortingLayerName());
        r.SetSortingOrder(order);
    };
    // A ghost ball: its core at `order`, its rim a child just under it that follows it.
    const auto make = [&](const char* name, float size, float alpha, int order) {
        Engine::GameObject& o = runtime.CreateObject(name, &GetGameObject().GetTransform());
        o.GetTransform().SetLocalScale({scale.x * size, scale.y * size, 1.0f});
        paint(o, {kGhost.r, kGhost.g, kGhost.b, alpha}, order);
        Engine::GameObject& edge = runtime.CreateObject("Rim", &o.GetTransform());
        edge.GetTransform().SetLocalScale({kRimScale, kRimScale, 1.0f});
        paint(edge, {rim.r, rim.g, rim.b, kRimAlpha * alpha / kAlpha}, order - 1);
        return &o;
    };
    // The head and the post over the trail, the whole ghost under the real ball.
    const int order = picture->SortingOrder() - 1;
    for (int i = 0; i < kTrailDots; ++i) {
        const float fade = 1.0f - static_cast<float>(i + 1) / (kTrailDots + 1);
        _trail.emplace_back(make("GhostTrail", 0.6f * fade + 0.2f, kAlpha * fade, order - 2));
    }
    _head = make("GhostHead", 1.0f, kAlpha, order);
    // The post: ghost balls standing on the ground where the best drive ended.
    const Engine::Vector2 end = _path.back();
    for (int i = 0; i < kPostBalls; ++i) {
        Engine::GameObject* post = make("GhostMarker", 0.6f, kAlpha, order);
        post->GetTransform().SetPosition(
            {end.x, end.y + kPostSpacing * static_cast<float>(i), 0.0f});
    }
    _postTop = {end.x, end.y + kPostSpacing * static_cast<float>(kPostBalls - 1) + kLabelLift};
    BuildPostLabel();
    LateUpdate();
}

// A small dark pill over the post with the best drive's yards, as the results show them.
void GhostBall::BuildPostLabel() {
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    MenuArt art(runtime);
    Engine::GameObject& canvas =
        runtime.CreateObject("GhostPostCanvas", &GetGameObject().GetTransform());
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>().SetSortingOrder(kLabelCanvasOrder);
    canvas.AddComponent<Engine::CanvasGroup>().alpha = kLabelAlpha;
    Engine::GameObject& pill =
        art.Widget("GhostPostLabel", canvas, {0.5f, 0.5f}, {}, kLabelSize, {0.5f, 0.0f});
    Engine::Image& back = art.Flat(pill, art.C("outline"));
    back.SetColor({back.GetColor().r, back.GetColor().g, back.GetColor().b, 0.6f});
    Engine::TextLabel& text =
        art.Term("GhostPostText", pill, POST_TERM, kLabelFont, {kGhost.r, kGhost.g, kGhost.b, 1});
    text.SetWrap(false);
    text.GetGameObject().AddComponent<Engine::LocalizationParams>().SetParameterValue(
        POST_PARAM, Tallowmere::Helper::PlainDecimal(_bestYards));
    _postLabel = pill.GetComponent<Engine::RectTransform>();
    _postTerm = text.GetGameObject().GetComponent<Engine::LocalizedTerm>();
    _postText = &text;
}

// The canvas spans the frame, so the post's viewport point is the label's anchor.
void GhostBall::PlacePostLabel() {
    Engine::RectTransform* label = _postLabel.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!label || !camera) return;
    const Engine::Vector3 v = camera->WorldToViewportPoint({_postTop.x, _postTop.y, 0.0f});
    label->SetAnchors({v.x, v.y}, {v.x, v.y});
    label->SetAnchoredPosition({});
    // The pill fits the text as drawn, in any language.
    if (const Engine::TextLabel* text = _postText.Get(); text && text->RenderedSize().x > 0.0f)
        label->SetSizeDelta({text->RenderedSize().x + 2.0f * kLabelPadding, kLabelSize.y});
}

std::string GhostBall::PostLabel() const {
    const Engine::LocalizedTerm* term = _postTerm.Get();
    return term ? term->Text() : std::string();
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
    PlacePostLabel();
    ++_frame;
}

}  // namespace Gorsefield
