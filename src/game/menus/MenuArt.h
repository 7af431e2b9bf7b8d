#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Palette.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SoundName.h"
#include "game/menus/ScreenLayout.h"

namespace Gorsefield {

// Builds the widgets of the menus in one look: flat bright shapes with thick dark edges, bold
// outlined text, the palette's colours. Pictures come from the "sprites/ui" atlas (or
// "sprites/<name>.svg"); where one is not drawn the widget falls back to plain framed shapes,
// and icons to a symbol of the font, so every screen works from the start.
class MenuArt {
public:
    // The text material's outline properties.
    static constexpr const char* kOutlineWidth = Engine::TextLabel::kOutlineWidth;
    static constexpr const char* kOutlineColor = Engine::TextLabel::kOutlineColor;

    // The outlines of boxes: a panel, a card on a panel, a title ribbon, a round button (a
    // pill or rounded square when stretched), a wide or a square button, or plain framed
    // rectangles.
    enum class Shape { Panel, Card, Ribbon, Round, Wide, Square, Flat };

    explicit MenuArt(Engine::Runtime& runtime);

    Engine::Runtime& Runtime() const { return _runtime; }
    Engine::Color C(const std::string& name) const { return _palette.Get(name); }
    // The picture, or an empty sprite (no placeholder, no log line) when it is not drawn.
    Engine::Sprite Art(const std::string& name);
    bool HasArt(const std::string& name);
    // The layout of `screen` (content/layouts/<screen>.json), read once.
    const ScreenLayout& Layout(const std::string& screen);
    // "<file>: <widget>.<key>" for every layout value a builder asked for and did not find.
    std::vector<std::string> MissingLayoutValues() const;

    // A widget anchored at one point of its parent with a fixed size.
    Engine::GameObject& Widget(const std::string& name, Engine::GameObject& parent,
                               Engine::Vector2 anchor, Engine::Vector2 position,
                               Engine::Vector2 size, Engine::Vector2 pivot = {0.5f, 0.5f});
    // The same placed by the layout's entry `key` (its "position" and "size").
    Engine::GameObject& Widget(const std::string& name, Engine::GameObject& parent,
                               Engine::Vector2 anchor, const ScreenLayout& layout, const char* key,
                               Engine::Vector2 pivot = {0.5f, 0.5f});
    // A widget covering its parent, inset by `min` (left, bottom) and `max` (right, top; use
    // negative values to inset).
    Engine::GameObject& Fill(const std::string& name, Engine::GameObject& parent,
                             Engine::Vector2 min = {}, Engine::Vector2 max = {});
    // The same inset by the layout's entry `key` ("min" and "max").
    Engine::GameObject& Fill(const std::string& name, Engine::GameObject& parent,
                             const ScreenLayout& layout, const char* key);
    // A widget spanning part of its parent's width over its whole height: the layout's entry
    // `key` gives "span", the shares of the width it runs between.
    Engine::GameObject& Column(const std::string& name, Engine::GameObject& parent,
                               const ScreenLayout& layout, const char* key);

    // Bold text with a dark outline, filling its parent.
    Engine::TextLabel& Label(
        const std::string& name, Engine::GameObject& parent, const std::string& text, float size,
        Engine::Color color,
        Engine::TextLabel::Alignment align = Engine::TextLabel::Alignment::MiddleCenter);
    // The same showing a localization term.
    Engine::TextLabel& Term(
        const std::string& name, Engine::GameObject& parent, const std::string& term, float size,
        Engine::Color color,
        Engine::TextLabel::Alignment align = Engine::TextLabel::Alignment::MiddleCenter);
    // Dark wrapped text without an outline, for paragraphs on light panels.
    Engine::TextLabel& Paragraph(const std::string& name, Engine::GameObject& parent,
                                 const std::string& term, float size);

    // A plain rectangle of `color` that takes no taps.
    Engine::Image& Flat(Engine::GameObject& o, Engine::Color color);
    // The picture `art` that takes no taps, else a plain rectangle of `fallback`.
    Engine::Image& Picture(Engine::GameObject& o, const std::string& art, Engine::Color fallback);
    // Sets the outline width of `label`'s text.
    static Engine::TextLabel& Outlined(Engine::TextLabel& label, float width);

    // Gives `o` a body of the palette colour `colour` in `shape`: the picture when it is
    // drawn, else a dark frame around a face with a darker lower band. Returns the image that
    // carries the colour (the picture, or the face), for widgets that tint it later.
    Engine::Image& Box(Engine::GameObject& o, const std::string& colour, Shape shape,
                       float edge = 8.0f);
    // A picture if it is drawn, else a symbol of the font in `color`.
    Engine::GameObject& Icon(const std::string& name, Engine::GameObject& parent,
                             const std::string& art, const std::string& symbol,
                             Engine::Vector2 position, float size, Engine::Color color);
    // A boxed button; its graphics tint together for press and disabled states. It clicks
    // `click`: the confirm sound for buttons that go forward, decline for back, close, home.
    Engine::Button& MakeButton(const std::string& name, Engine::GameObject& parent,
                               Engine::Vector2 anchor, Engine::Vector2 position,
                               Engine::Vector2 size, const std::string& colour, Shape shape,
                               SoundName click = SoundName::SFX_UI_BUTTON_CONFIRM);

private:
    Engine::Image& FramedBox(Engine::GameObject& o, Engine::Color fill, float edge);
    const Engine::SpriteAtlas* Atlas();

    Engine::Runtime& _runtime;
    Engine::Palette _palette;
    const Engine::SpriteAtlas* _atlas = nullptr;
    bool _atlasChecked = false;
    std::map<std::string, ScreenLayout> _layouts;
};

}  // namespace Gorsefield
