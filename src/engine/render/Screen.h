#pragma once

namespace Engine {

// The current runtime's frame size in pixels (1280x720 when nothing is displayed).
class Screen {
public:
    static int Width();
    static int Height();
};

}  // namespace Engine
