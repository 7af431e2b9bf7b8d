#include "game/menus/QuestionPanel.h"
#include "game/menus/QuitDialog.h"

namespace Gorsefield {

QuitDialog& BuildQuitDialog(MenuArt& art, Engine::GameObject& layer) {
    // The safe answer, no, is the one a stray key press gives.
    const QuestionParts q =
        BuildQuestion(art, layer, "QuitDialog", "Quit",
                      {"MENU_QUIT_TITLE", "MENU_QUIT_TEXT", "MENU_QUIT_YES", "MENU_QUIT_NO"});
    auto& dialog = q.root->AddComponent<QuitDialog>();
    dialog.SetParts(q.animator, q.yes, q.no);
    return dialog;
}

}  // namespace Gorsefield
