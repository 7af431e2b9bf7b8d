#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"

namespace Gorsefield {

// The curtain in front of everything, under `parent` (the persistent managers): the loading
// look (sky, logo, spinner and "Loading" text) and the reset look (a patterned sheet that
// drops over the screen, with the same spinner). Returns its animator, with the "Loading" and
// "Reset" booleans.
Engine::Animator& BuildCurtain(Engine::Runtime& runtime, Engine::GameObject& parent);

// The start-up scene's own sky and logo, under the curtain: the first frames, before the
// loading curtain rises, already show the game. It goes with the start-up scene.
void BuildStartupBackdrop(Engine::Runtime& runtime);

}  // namespace Gorsefield
