#include "game/menus/MenuArt.h"

#include <filesystem>

#include "engine/localization/LocalizedTerm.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"

namespace Gorsefield {

namespace {

constexpr float kTextOutline = 0.3f;
// The share of a fallback box's face given to its darker lower band.
constexpr float kShadeShare = 0.22f;

std::filesystem::path ArtPath(const std::string& name) {
    return std::filesystem::path("sprites") / (name + ".svg");
}

Engine::Color Darker(Engine::Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

MenuArt::MenuArt(Engine::Runtime& runtime) : _runtime(runtime) {
    Engine::SpriteLibrary& library = runtime.GetSubsystem<Engine::SpriteLibrary>();
    std::string error;
    if (!_palette.Load(library.ContentRoot() / "palette.json", error))
        Engine::Log::Warning("MENUS - " + error + "; menus draw in magenta");
}

bool MenuArt::HasArt(const std::string& name) const {
    if (name.empty()) return false;
    std::error_code ec;
    const auto root = _runtime.GetSubsystem<Engine::SpriteLibrary>().ContentRoot();
    return std::filesystem::is_regular_file(root / ArtPath(name), ec);
}

Engine::Sprite MenuArt::Art(const std::string& name, Engine::SpriteBorder border) {
    if (!HasArt(name)) return {};
    return _runtime.GetSubsystem<Engine::SpriteLibrary>().LoadSprite(ArtPath(name), 100.0f,
                                                                     {0.5f, 0.5f}, border);
}

Engine::GameObject& MenuArt::Widget(const std::string& name, Engine::GameObject& parent,
                                    Engine::Vector2 anchor, Engine::Vector2 position,
                                    Engine::Vector2 size, Engine::Vector2 pivot) {
    Engine::GameObject& o = _runtime.CreateObject(name, &parent.GetTransform());
    o.AddComponent<Engine::RectTransform>().Place(anchor, position, size, pivot);
    return o;
}

Engine::GameObject& MenuArt::Fill(const std::string& name, Engine::GameObject& parent,
                                  Engine::Vector2 min, Engine::Vector2 max) {
    Engine::GameObject& o = _runtime.CreateObject(name, &parent.GetTransform());
    o.AddComponent<Engine::RectTransform>().Stretch(min, max);
    return o;
}

Engine::TextLabel& MenuArt::Label(const std::string& name, Engine::GameObject& parent,
                                  const std::string& text, float size, Engine::Color color,
                                  Engine::TextLabel::Alignment align) {
    Engine::GameObject& o = Fill(name, parent);
    auto& label = o.AddComponent<Engine::TextLabel>(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetBold(true);
    label.SetAlignment(align);
    label.SetRaycastTarget(false);
    label.GetMaterial().SetColor("_OutlineColor", C("outline"));
    label.GetMaterial().SetFloat("_OutlineWidth", kTextOutline);
    return label;
}

Engine::TextLabel& MenuArt::Term(const std::string& name, Engine::GameObject& parent,
                                 const std::string& term, float size, Engine::Color color,
                                 Engine::TextLabel::Alignment align) {
    Engine::TextLabel& label = Label(name, parent, term, size, color, align);
    label.GetGameObject().AddComponent<Engine::LocalizedTerm>(term);
    return label;
}

Engine::TextLabel& MenuArt::Paragraph(const std::string& name, Engine::GameObject& parent,
                                      const std::string& term, float size) {
    Engine::TextLabel& label = Term(name, parent, term, size, C("text_dark"));
    label.SetBold(false);
    label.SetWrap(true);
    label.SetLineSpacing(1.1f);
    label.GetMaterial().SetFloat("_OutlineWidth", 0.0f);
    return label;
}

void MenuArt::Box(Engine::GameObject& o, Engine::Color fill, const std::string& art, float edge) {
    if (HasArt(art)) {
        auto& image = o.AddComponent<Engine::Image>(Art(art));
        image.SetType(Engine::Image::Type::Sliced);
        image.SetColor(fill);
        return;
    }
    o.AddComponent<Engine::Image>().SetColor(C("outline"));
    Engine::GameObject& face = Fill("Face", o, {edge, edge}, {-edge, -edge});
    auto& faceImage = face.AddComponent<Engine::Image>();
    faceImage.SetColor(fill);
    faceImage.SetRaycastTarget(false);
    Engine::GameObject& shade = Fill("Shade", face);
    auto* rect = shade.GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, kShadeShare});
    auto& shadeImage = shade.AddComponent<Engine::Image>();
    shadeImage.SetColor(Darker(fill, 0.85f));
    shadeImage.SetRaycastTarget(false);
}

Engine::GameObject& MenuArt::Icon(const std::string& name, Engine::GameObject& parent,
                                  const std::string& art, const std::string& symbol,
                                  Engine::Vector2 position, float size, Engine::Color color) {
    Engine::GameObject& o = Widget(name, parent, {0.5f, 0.5f}, position, {size, size});
    if (HasArt(art)) {
        auto& image = o.AddComponent<Engine::Image>(Art(art));
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
    } else {
        Engine::TextLabel& glyph = Label("Symbol", o, symbol, size * 0.8f, color);
        glyph.GetMaterial().SetFloat("_OutlineWidth", 0.45f);
    }
    return o;
}

Engine::Button& MenuArt::MakeButton(const std::string& name, Engine::GameObject& parent,
                                    Engine::Vector2 anchor, Engine::Vector2 position,
                                    Engine::Vector2 size, Engine::Color fill,
                                    const std::string& art) {
    Engine::GameObject& o = Widget(name, parent, anchor, position, size);
    Box(o, fill, art);
    return o.AddComponent<Engine::Button>();
}

}  // namespace Gorsefield
