#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace Gorsefield {

// The widgets of one list row as its row function built them. `Parts` is the screen's own
// struct of references; it remaps them to a copy's widgets with `Remap(const CloneMap&)`.
class ListRowBase : public Engine::Component {
public:
    Engine::Image* Background() const { return _background.Get(); }
    void SetBackground(Engine::Image* background) { _background = background; }

protected:
    void OnCloned(const Engine::CloneMap& map) override { _background = map.Map(Background()); }

private:
    Engine::WeakRef<Engine::Image> _background;
};

template <class Parts>
class ListRow : public ListRowBase {
public:
    Parts parts;

protected:
    void OnCloned(const Engine::CloneMap& map) override {
        ListRowBase::OnCloned(map);
        parts.Remap(map);
    }
};

// A scrolling column of rows made from one inactive template: each copy is made with
// Instantiate the first time its position is shown and reused for that position after, so a
// screen that refreshes its list builds nothing new. Rows alternate the two greens. A
// horizontal list lays its rows out left to right, `rowHeight` then being each row's width.
class ListView : public Engine::Component {
public:
    void SetTemplate(Engine::GameObject* row, float rowHeight, float spacing);
    void SetScroll(Engine::ScrollView* scroll) { _scroll = scroll; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Horizontal() const { return _horizontal; }
    Engine::ScrollView* Scroll() const { return _scroll.Get(); }

    // Shows rows 0..count-1 (making the ones never shown) and switches the rest off; the
    // content is sized to hold them and scrolled back to the top (the left end).
    void Show(int count);
    int ShownCount() const { return _shown; }
    // The row at `index`, made if it was never shown; null for a negative index.
    Engine::GameObject* Row(int index);
    template <class Parts>
    Parts* RowParts(int index) {
        Engine::GameObject* row = Row(index);
        auto* r = row ? row->GetComponent<ListRow<Parts>>() : nullptr;
        return r ? &r->parts : nullptr;
    }
    int MadeCount() const { return static_cast<int>(_rows.size()); }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::WeakRef<Engine::GameObject> _template;
    Engine::WeakRef<Engine::ScrollView> _scroll;
    std::vector<Engine::WeakRef<Engine::GameObject>> _rows;
    float _rowHeight = 0.0f;
    float _spacing = 0.0f;
    int _shown = 0;
    bool _horizontal = false;
};

}  // namespace Gorsefield
