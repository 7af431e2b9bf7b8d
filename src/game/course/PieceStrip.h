#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/course/EnvironmentScreen.h"

namespace Gorsefield {

// A row of equal pooled pieces laid left to right. Pieces that fall behind the view go back,
// and replacements are placed after the last piece. The owner says where pieces come from and
// go back to and how a piece is readied; the strip holds no pointer to its owner, so a cloned
// owner gets a strip of its own.
class PieceStrip {
public:
    struct Hooks {
        // A fresh piece, or null when none is left.
        std::function<Engine::SpriteRenderer*()> take;
        std::function<void(Engine::SpriteRenderer&)> giveBack;
        // Readies a queued piece and says where it stands after the last piece at `last`.
        std::function<Engine::Vector3(Engine::SpriteRenderer&, const Engine::Vector3& last)> place;
    };

    // A new strip of pieces `width` wide, `piecesNeeded` of them to cover the view.
    void Begin(float width, int piecesNeeded);
    // A piece the owner laid itself.
    void Add(Engine::SpriteRenderer& piece) { _active.push_back(&piece); }
    // Every piece, laid or queued, goes back.
    void Clear(const Hooks& hooks);
    // Follows the view: more pieces when it widens, and those left of the spare margin go back
    // and are replaced at the right end.
    void Recycle(const EnvironmentScreen& screen, int extraPieces, const Hooks& hooks);

    const std::vector<Engine::SpriteRenderer*>& Active() const { return _active; }
    int PiecesNeeded() const { return _piecesNeeded; }
    float Width() const { return _width; }

    // At most this many pieces move in one Recycle.
    static constexpr int kMaxPiecesPerRecycle = 20000;

private:
    void Queue(const Hooks& hooks);
    // Pieces left of `limit` go back and their replacements are laid; returns how many went.
    int RecycleBehind(float limit, const Hooks& hooks);

    std::vector<Engine::SpriteRenderer*> _active;
    // Reused each frame so recycling does not allocate.
    std::vector<Engine::SpriteRenderer*> _activeClone;
    std::deque<Engine::SpriteRenderer*> _toAdd;
    float _width = 0.0f;
    int _piecesNeeded = 0;
    Engine::Vector3 _lastPiecePosition{};
};

}  // namespace Gorsefield
