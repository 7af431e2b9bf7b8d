/*
 * Makes list rows on demand and lays them out along one axis. Show asks Row for each position it
 * needs, and Row clones the template until that position exists. A row's place, size and colour
 * are set once, when it is made, so the template, the scroll view and the direction have to be set
 * before the first call to Row or Show.
 */
#include "game/menus/ListView.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

void ListView::SetTemplate(Engine::GameObject* row, float rowHeight, float spacing) {
    _template = row;
    _rowHeight = rowHeight;
    _spacing = spacing;
    // The template only gives copies their shape; it never shows itself.
    if (row) row->SetActive(false);
}

// Returns null without a template or scroll content. Otherwise it fills every gap up to the index,
// so a row's place in the vector is also its place in the list.
Engine::GameObject* ListView::Row(int index) {
    if (index < 0) return nullptr;
    Engine::GameObject* original = _template.Get();
    Engine::ScrollView* scroll = _scroll.Get();
    Engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!original || !content) return nullptr;
    while (static_cast<int>(_rows.size()) <= index) {
        const int i = static_cast<int>(_rows.size());
        Engine::GameObject& copy =
            GetGameObject().GetRuntime().Instantiate(*original, &content->GetTransform());
        copy.SetName(original->Name() + std::to_string(i + 1));
        if (auto* rect = copy.GetComponent<Engine::RectTransform>()) {
            // With rows of 80 and a spacing of 10, the row at index 2 starts at 180.
            const float offset = static_cast<float>(i) * (_rowHeight + _spacing);
            if (_horizontal) {
                rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
                rect->SetPivot({0.0f, 0.5f});
                rect->SetSizeDelta({_rowHeight, 0.0f});
                rect->SetAnchoredPosition({offset, 0.0f});
            } else {
                // Pinned to the top edge and stretched across: a width delta of 0 keeps the row as
                // wide as the content, and a negative y moves it down.
                rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
                rect->SetPivot({0.5f, 1.0f});
                rect->SetSizeDelta({0.0f, _rowHeight});
                rect->SetAnchoredPosition({0.0f, -offset});
            }
        }
        if (auto* row = copy.GetComponent<ListRowBase>(); row && row->Background())
            row->Background()->SetColor(i % 2 == 0 ? TallowmereConstants::BACKGROUND_EVEN_GREEN
                                                   : TallowmereConstants::BACKGROUND_ODD_GREEN);
        _rows.emplace_back(&copy);
    }
    return _rows[static_cast<std::size_t>(index)].Get();
}

void ListView::Show(int count) {
    if (count < 0) count = 0;
    for (int i = 0; i < count; ++i) {
        if (Engine::GameObject* row = Row(i)) row->SetActive(true);
    }
    // Surplus rows are only switched off, so a longer list later reuses them.
    for (int i = count; i < static_cast<int>(_rows.size()); ++i) {
        if (Engine::GameObject* row = _rows[static_cast<std::size_t>(i)].Get())
            row->SetActive(false);
    }
    _shown = count;
    if (Engine::ScrollView* scroll = _scroll.Get(); scroll && scroll->Content()) {
        Engine::RectTransform& content = *scroll->Content();
        // No spacing follows the last row: three rows of 80 with 10 between them take 260. The
        // test for 0 keeps an empty list from getting a negative length.
        const float length =
            count > 0 ? static_cast<float>(count) * (_rowHeight + _spacing) - _spacing : 0.0f;
        if (_horizontal) {
            content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
            content.SetPivot({0.0f, 0.5f});
            content.SetSizeDelta({length, 0.0f});
        } else {
            content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            content.SetPivot({0.5f, 1.0f});
            content.SetSizeDelta({0.0f, length});
        }
        // x 0 is the left end and y 1 the top, so one call suits both directions.
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    }
}

// Points the references at the clone's own objects; otherwise it would go on switching the rows of
// the list it was copied from.
void ListView::OnCloned(const Engine::CloneMap& map) {
    _template = map.Map(_template.Get());
    _scroll = map.Map(_scroll.Get());
    for (auto& row : _rows)
        row = map.Map(row.Get());
}

}  // namespace Gorsefield
