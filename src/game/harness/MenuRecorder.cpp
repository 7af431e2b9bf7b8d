/*
 * Waits for a menu manager to turn up, then lets its event write each shown menu into the report's
 * "menus" array. Without a report no search is made, so the handler is never attached.
 */
#include "game/harness/MenuRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Gorsefield {

void MenuRecorder::Start() {
    if (_report) _report->Section("menus") = nlohmann::ordered_json::array();
}

void MenuRecorder::OnDestroy() {
    if (MenuManager* menus = _menus.Get())
        menus->OnMenuShown.Detach(this, &MenuRecorder::HandleMenuShown);
}

void MenuRecorder::LateUpdate() {
    // Searches only while the weak reference is empty, which keeps one manager from getting the
    // handler twice.
    if (!_report || _menus) return;
    _menus = GetGameObject().GetRuntime().FindObjectOfType<MenuManager>(true);
    if (MenuManager* menus = _menus.Get())
        menus->OnMenuShown.Attach(this, &MenuRecorder::HandleMenuShown);
}

void MenuRecorder::HandleMenuShown(MenuTypes menu) {
    _report->Section("menus").push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
         {"menu", ToString(menu)}});
}

}  // namespace Gorsefield
