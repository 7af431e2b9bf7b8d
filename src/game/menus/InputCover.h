#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace Engine {
class Transform;
}

namespace Gorsefield {

// Keeps taps, keys and gamepad presses from everything beside one widget while it is open
// (a question, a full-screen ad): every sibling of it and of each of its parents up to the
// canvas stops taking input, and Uncover gives exactly those back.
class InputCover {
public:
    void Cover(Engine::Transform& over);
    // Every child of `root` (a canvas under another drawn over it).
    void CoverChildren(Engine::Transform& root);
    void Uncover();

private:
    void Lock(Engine::Transform& node);

    std::vector<Engine::WeakRef<Engine::CanvasGroup>> _covered;
};

}  // namespace Gorsefield
