#pragma once

#include "engine/platform/AppIdentity.h"

namespace Gorsefield {

// The game as the engine names it: its folders, its environment prefix and its window title.
Engine::AppIdentity GameIdentity();

}  // namespace Gorsefield
