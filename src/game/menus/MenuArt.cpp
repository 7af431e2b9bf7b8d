/*
 * Turns art names, palette colours and layout entries into widgets with their components attached.
 * The small builders stack: Widget and Fill create a placed object, Label fills a parent with
 * text, Term and Paragraph refine a label, and MakeButton puts a box, a button, a click sound and
 * a focus mark on one widget. Art is looked up through HasArt, which asks the atlas first and then
 * looks for a single SVG, and its answer decides between a picture and drawn rectangles or a
 * glyph. The palette is loaded in the constructor, while the atlas and the layouts are looked up
 * on first use and then kept.
 */
#include "game/menus/MenuArt.h"

#include <filesystem>

#include "engine/localization/LocalizedTerm.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/ButtonSound.h"
#include "game/menus/FocusMark.h"

namespace Gorsefield {

namespace {

constexpr const char* kAtlas = "sprites/ui";
// Label gives this width to new text; Icon and Paragraph set their own afterwards.
constexpr float kTextOutline = 0.3f;
// The share of a framed box's face given to its darker lower band.
constexpr float kShadeShare = 0.22f;

// Scales the three colour channels and leaves alpha alone, so a translucent fill keeps its
// translucency. With k = 0.85 a channel of 0.8 becomes 0.68.
Engine::Color Darker(Engine::Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Boxes are drawn white for tinting; buttons also come in the three main colours with a
// highlight, used as they are.
std::string BoxArt(MenuArt::Shape shape, const std::string& colour, bool& tint) {
    using Shape = MenuArt::Shape;
    // Set before the switch because the panel, card, ribbon, square and flat cases return straight
    // away and must report that they want tinting.
    tint = true;
    std::string base;
    switch (shape) {
        case Shape::Panel:
            return "ui_panel";
        case Shape::Card:
            return "ui_card";
        case Shape::Ribbon:
            return "ui_ribbon";
        case Shape::Square:
            return "ui_button_square";
        case Shape::Round:
            base = "ui_button_round";
            break;
        case Shape::Wide:
            base = "ui_button_wide";
            break;
        // An empty name never counts as drawn, so Box goes on to the framed rectangles.
        case Shape::Flat:
            return {};
    }
    // Only the round and wide shapes get this far. Round with "button" gives
    // "ui_button_round_orange" and no tint; Round with "gold" gives "ui_button_round", to be
    // tinted gold.
    tint = false;
    if (colour == "button") return base + "_orange";
    if (colour == "button_alt") return base + "_blue";
    if (colour == "green_ok") return base + "_green";
    tint = true;
    return base;
}

}  // namespace

// A palette that fails to load is logged and construction carries on, so menus can still be built.
// The runtime is held by reference and has to outlive this object.
MenuArt::MenuArt(Engine::Runtime& runtime) : _runtime(runtime) {
    Engine::SpriteLibrary& library = runtime.GetSubsystem<Engine::SpriteLibrary>();
    std::string error;
    if (!_palette.Load(library.ContentRoot() / "palette.json", error))
        Engine::Log::Warning("MENUS - " + error + "; menus draw in magenta");
}

// Remembers a missing atlas as well as a found one: the flag is set before the lookup, so the disk
// is asked once and an atlas added later goes unnoticed by this object. The pointer refers to the
// library's atlas and is not owned here.
const Engine::SpriteAtlas* MenuArt::Atlas() {
    if (_atlasChecked) return _atlas;
    _atlasChecked = true;
    Engine::SpriteLibrary& library = _runtime.GetSubsystem<Engine::SpriteLibrary>();
    // Passing an error code makes a failed file check count as "not there" instead of throwing.
    std::error_code ec;
    // Asked only when it exists: a missing atlas is expected while the art is being drawn.
    if (std::filesystem::is_regular_file(
            library.ContentRoot() / (std::string(kAtlas) + ".atlas.json"), ec))
        _atlas = &library.GetAtlas(kAtlas);
    return _atlas;
}

// An empty name is refused first, since it would otherwise search for a file called ".svg". A name
// the atlas lacks costs a file check on each call, because that answer is not cached.
bool MenuArt::HasArt(const std::string& name) {
    if (name.empty()) return false;
    if (const Engine::SpriteAtlas* atlas = Atlas(); atlas && atlas->Has(name)) return true;
    std::error_code ec;
    const auto root = _runtime.GetSubsystem<Engine::SpriteLibrary>().ContentRoot();
    return std::filesystem::is_regular_file(root / "sprites" / (name + ".svg"), ec);
}

// Looks in the same order as HasArt, so a name present in both places comes from the atlas. Keep
// the two in step, or a picture reported as drawn may not be the one loaded.
Engine::Sprite MenuArt::Art(const std::string& name) {
    if (!HasArt(name)) return {};
    if (const Engine::SpriteAtlas* atlas = Atlas(); atlas && atlas->Has(name))
        return atlas->GetSprite(name);
    return _runtime.GetSubsystem<Engine::SpriteLibrary>().LoadSprite(
        std::filesystem::path("sprites") / (name + ".svg"));
}

// The returned reference stays valid while further screens are loaded, because a std::map does not
// move its entries. Builders can therefore hold it for as long as this object lives.
const ScreenLayout& MenuArt::Layout(const std::string& screen) {
    auto it = _layouts.find(screen);
    if (it == _layouts.end())
        it = _layouts
                 .emplace(screen,
                          ScreenLayout::Load(
                              _runtime.GetSubsystem<Engine::SpriteLibrary>().ContentRoot(), screen))
                 .first;
    return it->second;
}

// Covers just the screens already requested through Layout, so call it after the builders have
// run. Entries come out sorted by screen name.
std::vector<std::string> MenuArt::MissingLayoutValues() const {
    std::vector<std::string> missing;
    for (const auto& [screen, layout] : _layouts)
        for (const std::string& value : layout.Missing())
            missing.push_back(screen + ": " + value);
    return missing;
}

Engine::Image& MenuArt::Flat(Engine::GameObject& o, Engine::Color color) {
    auto& image = o.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// A drawn picture keeps its own colours; the fallback colour plays no part in that case.
Engine::Image& MenuArt::Picture(Engine::GameObject& o, const std::string& art,
                                Engine::Color fallback) {
    if (!HasArt(art)) return Flat(o, fallback);
    auto& image = o.AddComponent<Engine::Image>(Art(art));
    image.SetRaycastTarget(false);
    return image;
}

Engine::TextLabel& MenuArt::Outlined(Engine::TextLabel& label, float width) {
    label.GetMaterial().SetFloat(kOutlineWidth, width);
    return label;
}

Engine::GameObject& MenuArt::Widget(const std::string& name, Engine::GameObject& parent,
                                    Engine::Vector2 anchor, Engine::Vector2 position,
                                    Engine::Vector2 size, Engine::Vector2 pivot) {
    Engine::GameObject& o = _runtime.CreateObject(name, &parent.GetTransform());
    o.AddComponent<Engine::RectTransform>().Place(anchor, position, size, pivot);
    return o;
}

// The default zero insets make the widget exactly as large as its parent.
Engine::GameObject& MenuArt::Fill(const std::string& name, Engine::GameObject& parent,
                                  Engine::Vector2 min, Engine::Vector2 max) {
    Engine::GameObject& o = _runtime.CreateObject(name, &parent.GetTransform());
    o.AddComponent<Engine::RectTransform>().Stretch(min, max);
    return o;
}

Engine::GameObject& MenuArt::Widget(const std::string& name, Engine::GameObject& parent,
                                    Engine::Vector2 anchor, const ScreenLayout& layout,
                                    const char* key, Engine::Vector2 pivot) {
    return Widget(name, parent, anchor, layout.Position(key), layout.Size(key), pivot);
}

Engine::GameObject& MenuArt::Fill(const std::string& name, Engine::GameObject& parent,
                                  const ScreenLayout& layout, const char* key) {
    return Fill(name, parent, layout.Pair(key, "min"), layout.Pair(key, "max"));
}

Engine::GameObject& MenuArt::Column(const std::string& name, Engine::GameObject& parent,
                                    const ScreenLayout& layout, const char* key) {
    Engine::GameObject& o = Fill(name, parent);
    // Fill leaves zero insets, so moving the anchors alone sets the width. A span of (0.5, 1)
    // gives the right half of the parent at full height.
    const Engine::Vector2 span = layout.Pair(key, "span");
    o.GetComponent<Engine::RectTransform>()->SetAnchors({span.x, 0.0f}, {span.y, 1.0f});
    return o;
}

// The text goes on a child object of its own, so the parent is free to carry an image or a button.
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
    label.GetMaterial().SetColor(kOutlineColor, C("outline"));
    label.GetMaterial().SetFloat(kOutlineWidth, kTextOutline);
    return label;
}

Engine::TextLabel& MenuArt::Term(const std::string& name, Engine::GameObject& parent,
                                 const std::string& term, float size, Engine::Color color,
                                 Engine::TextLabel::Alignment align) {
    // The label starts out with the raw term as its text, and the component added next receives
    // the same term.
    Engine::TextLabel& label = Label(name, parent, term, size, color, align);
    label.GetGameObject().AddComponent<Engine::LocalizedTerm>(term);
    return label;
}

// Starts from Term and then undoes the bold face and the outline that Label applied, so these
// calls have to come after it.
Engine::TextLabel& MenuArt::Paragraph(const std::string& name, Engine::GameObject& parent,
                                      const std::string& term, float size) {
    Engine::TextLabel& label = Term(name, parent, term, size, C("text_dark"));
    label.SetBold(false);
    label.SetWrap(true);
    label.SetLineSpacing(1.1f);
    label.GetMaterial().SetFloat(kOutlineWidth, 0.0f);
    return label;
}

// Tries the ready-coloured picture, then the white one, then framed rectangles. The edge width
// matters only in the last case, as a picture brings its own border.
Engine::Image& MenuArt::Box(Engine::GameObject& o, const std::string& colour, Shape shape,
                            float edge) {
    bool tint = true;
    std::string art = BoxArt(shape, colour, tint);
    // A coloured button that is not drawn may still come white for tinting.
    if (!tint && !HasArt(art)) {
        // An empty colour matches none of the ready-made ones, so this yields the white base and
        // turns tinting back on. With "green_ok" on a round shape, a missing
        // "ui_button_round_green" becomes "ui_button_round" tinted with that palette colour.
        art = BoxArt(shape, std::string(), tint);
    }
    if (!HasArt(art)) return FramedBox(o, C(colour), edge);
    auto& image = o.AddComponent<Engine::Image>(Art(art));
    image.SetType(Engine::Image::Type::Sliced);
    if (tint) image.SetColor(C(colour));
    return image;
}

// Stacks three images: the outline colour on the object itself, the face inside it, and the shade
// inside the face. The face is returned, so looking up the image on the object finds the frame
// instead.
Engine::Image& MenuArt::FramedBox(Engine::GameObject& o, Engine::Color fill, float edge) {
    o.AddComponent<Engine::Image>().SetColor(C("outline"));
    // The edge is taken off all four sides: with 8, a box 100 wide has a face 84 wide.
    Engine::GameObject& face = Fill("Face", o, {edge, edge}, {-edge, -edge});
    auto& faceImage = face.AddComponent<Engine::Image>();
    faceImage.SetColor(fill);
    // Face and shade take no taps, which leaves the outer image as the one target for the whole
    // box.
    faceImage.SetRaycastTarget(false);
    Engine::GameObject& shade = Fill("Shade", face);
    // Anchored to the face, so the band scales with it: 22 units on a face 100 high.
    shade.GetComponent<Engine::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, kShadeShare});
    auto& shadeImage = shade.AddComponent<Engine::Image>();
    // Derived from the fill once, here. Tinting the returned face later does not recompute this
    // colour.
    shadeImage.SetColor(Darker(fill, 0.85f));
    shadeImage.SetRaycastTarget(false);
    return faceImage;
}

// The colour applies to the symbol alone; a picture is shown untinted. Either way the returned
// object has the same square size, so callers can place or spin it without knowing which was used.
Engine::GameObject& MenuArt::Icon(const std::string& name, Engine::GameObject& parent,
                                  const std::string& art, const std::string& symbol,
                                  Engine::Vector2 position, float size, Engine::Color color) {
    Engine::GameObject& o = Widget(name, parent, {0.5f, 0.5f}, position, {size, size});
    if (HasArt(art)) {
        auto& image = o.AddComponent<Engine::Image>(Art(art));
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
    } else {
        // The glyph is drawn a little smaller than its square: a size of 84 gives a font size of
        // 67.2.
        Engine::TextLabel& glyph = Label("Symbol", o, symbol, size * 0.8f, color);
        glyph.GetMaterial().SetFloat(kOutlineWidth, 0.45f);
    }
    return o;
}

// Builds the body and behaviour but no caption; callers add text or an icon as a child of the
// button's object.
Engine::Button& MenuArt::MakeButton(const std::string& name, Engine::GameObject& parent,
                                    Engine::Vector2 anchor, Engine::Vector2 position,
                                    Engine::Vector2 size, const std::string& colour, Shape shape,
                                    SoundName click) {
    Engine::GameObject& o = Widget(name, parent, anchor, position, size);
    Box(o, colour, shape);
    auto& button = o.AddComponent<Engine::Button>();
    AddClickSound(o, click);
    o.AddComponent<FocusMark>().SetColours(C("gold"), C("outline"));
    return button;
}

}  // namespace Gorsefield
