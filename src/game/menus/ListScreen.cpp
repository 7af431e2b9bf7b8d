/*
 * Builds the fixed parts of a list screen: the frame with its scrolling view, the template row and
 * the widgets placed in it. BuildListFrame must run first, because BuildRowTemplate reaches the
 * content through the list's scroll view.
 */
#include "game/menus/ListScreen.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace Gorsefield {

ListScreenParts BuildListFrame(MenuArt& art, Engine::GameObject& layer, const std::string& name,
                               const std::string& title, const ScreenLayout& layout) {
    ListScreenParts l;
    l.screen = MakeScreen(art, layer, name, {});
    l.dialog = MakeDialog(art, *l.screen.content, title, layout.Size("Panel"));

    Engine::GameObject& view = art.Widget("List", *l.dialog.panel, {0.5f, 0.5f}, layout, "List");
    // The view takes the drags that scroll it.
    view.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    Engine::GameObject& content = art.Fill("Content", view);
    auto& scroll = view.AddComponent<Engine::ScrollView>();
    scroll.SetContent(content.GetComponent<Engine::RectTransform>());

    l.list = &view.AddComponent<ListView>();
    l.list->SetScroll(&scroll);
    return l;
}

Engine::GameObject& BuildRowTemplate(MenuArt& art, const ListScreenParts& list,
                                     const ScreenLayout& layout) {
    // This placement serves the template alone; ListView::Row sets anchors, pivot, size and
    // position again on each copy.
    Engine::GameObject& row =
        art.Widget("Row", list.list->Scroll()->Content()->GetGameObject(), {0.5f, 1.0f},
                   {0.0f, 0.0f}, layout.Size("Row"), {0.5f, 1.0f});
    // BuildListScreen fetches this image as the row's background. It takes no raycasts, so a drag
    // begun on it can reach the view behind.
    row.AddComponent<Engine::Image>().SetRaycastTarget(false);
    return row;
}

Engine::GameObject& RowFromLeft(MenuArt& art, Engine::GameObject& row, const ScreenLayout& layout,
                                const char* key, const char* name) {
    // Anchor and pivot both sit at the left middle, so the layout's x is the gap between the two
    // left edges.
    return art.Widget(name ? name : key, row, {0.0f, 0.5f}, layout.Position(key), layout.Size(key),
                      {0.0f, 0.5f});
}

}  // namespace Gorsefield
