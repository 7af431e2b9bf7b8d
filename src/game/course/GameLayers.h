#pragma once

namespace Gorsefield {

// The physics layers the course plays on, in fixed slots.
struct GameLayers {
    static constexpr int Gameplay = 8;    // the ball
    static constexpr int Obstacles = 9;   // carts and pickers
    static constexpr int Ground = 10;     // fairway pieces
    static constexpr int KillFloor = 11;  // below the course: a ball that lands here stops
};

// Names the game's layers in the current runtime; the gameplay scene calls it before it builds
// anything that looks a layer up by name. Calling it again changes nothing.
void RegisterGameLayers();

}  // namespace Gorsefield
