#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/menus/ListView.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/ScreenLayout.h"

namespace Gorsefield {

// A list screen as built: the screen, its dialog and the list inside it.
struct ListScreenParts {
    ScreenParts screen;
    DialogParts dialog;
    ListView* list = nullptr;
};

// The screen named `name` under `layer` with the dialog titled `title` ("Panel": size) and
// the scrolling view inside it ("List": position, size).
ListScreenParts BuildListFrame(MenuArt& art, Engine::GameObject& layer, const std::string& name,
                               const std::string& title, const ScreenLayout& layout);

// The row every copy is made from ("Row": size, its height the rows' pitch with "spacing"),
// with a background that takes the row colours.
Engine::GameObject& BuildRowTemplate(MenuArt& art, const ListScreenParts& list,
                                     const ScreenLayout& layout);

// A widget of a row placed from the row's left edge by the layout entry `key` (named `name`,
// or `key` itself), so rows stretched to the list's width keep their look.
Engine::GameObject& RowFromLeft(MenuArt& art, Engine::GameObject& row, const ScreenLayout& layout,
                                const char* key, const char* name = nullptr);

// A list screen whose rows `row` builds: it fills the template row it is given and returns
// its parts (a struct with `Remap(const CloneMap&)`), so each copy holds its own.
template <class Parts>
ListScreenParts BuildListScreen(MenuArt& art, Engine::GameObject& layer, const std::string& name,
                                const std::string& title, const ScreenLayout& layout,
                                const std::function<Parts(MenuArt&, Engine::GameObject&)>& row) {
    ListScreenParts list = BuildListFrame(art, layer, name, title, layout);
    Engine::GameObject& templateRow = BuildRowTemplate(art, list, layout);
    auto& parts = templateRow.AddComponent<ListRow<Parts>>();
    parts.SetBackground(templateRow.GetComponent<Engine::Image>());
    parts.parts = row(art, templateRow);
    list.list->SetTemplate(&templateRow, layout.Size("Row").y, layout.Number("Row", "spacing"));
    return list;
}

}  // namespace Gorsefield
