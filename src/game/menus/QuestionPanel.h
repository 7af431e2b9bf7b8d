#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Gorsefield {

class MenuArt;

// The terms of a yes-or-no question.
struct QuestionTerms {
    const char* title;
    const char* text;
    const char* yes;
    const char* no;
    // Palette colours of the answers, and the height of the text's box.
    const char* yesColour = "red";
    const char* noColour = "green_ok";
    float textHeight = 90.0f;
    float textY = 40.0f;
};

struct QuestionParts {
    Engine::GameObject* root = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::Button* yes = nullptr;
    Engine::Button* no = nullptr;
};

// A question over everything else, hidden: the world dimmed behind a panel with a title
// ribbon, a line of text and two answers, "no" the one a stray key press gives. Objects are
// named `name` (the root) and `prefix` + "YesButton", "NoButton", "Text".
QuestionParts BuildQuestion(MenuArt& art, Engine::GameObject& layer, const std::string& name,
                            const std::string& prefix, const QuestionTerms& terms);

}  // namespace Gorsefield
