#include "game/course/PieceStrip.h"

namespace Gorsefield {

void PieceStrip::Begin(float width, int piecesNeeded) {
    _width = width;
    _piecesNeeded = piecesNeeded;
}

void PieceStrip::Clear(const Hooks& hooks) {
    for (Engine::SpriteRenderer* piece : _active)
        hooks.giveBack(*piece);
    for (Engine::SpriteRenderer* piece : _toAdd)
        hooks.giveBack(*piece);
    _active.clear();
    _toAdd.clear();
}

void PieceStrip::Queue(const Hooks& hooks) {
    if (static_cast<int>(_active.size()) >= _piecesNeeded) return;
    if (Engine::SpriteRenderer* piece = hooks.take()) _toAdd.push_back(piece);
}

void PieceStrip::Recycle(const EnvironmentScreen& screen, int extraPieces, const Hooks& hooks) {
    const int needed = screen.PiecesNeeded(_width, extraPieces);
    if (needed > _piecesNeeded) {
        const int more = needed - _piecesNeeded;
        _piecesNeeded = needed;
        for (int i = 0; i < more; ++i)
            Queue(hooks);
    } else if (needed < _piecesNeeded) {
        // Zooming in keeps the surplus until it scrolls off.
        _piecesNeeded = needed;
    }

    const float limit = screen.leftEdge - _width * static_cast<float>(extraPieces) / 2.0f;
    // In play one pass moves the one piece that scrolled off. A view that jumped far ahead (a
    // ball set down down the course) leaves the whole strip behind, so passes repeat until it
    // is covered again, up to a bound that also ends a strip whose steps no longer move it (far
    // out, where adding a width to a float changes nothing); the rest follows next frame.
    int placed = 0;
    while (placed < kMaxPiecesPerRecycle) {
        const int moved = RecycleBehind(limit, hooks);
        if (moved == 0) break;
        placed += moved;
    }
}

int PieceStrip::RecycleBehind(float limit, const Hooks& hooks) {
    int moved = 0;
    _activeClone = _active;
    for (Engine::SpriteRenderer* piece : _activeClone) {
        if (piece->GetTransform().Position().x >= limit) continue;
        _lastPiecePosition = piece->GetTransform().Position();
        std::erase(_active, piece);
        hooks.giveBack(*piece);
        Queue(hooks);
        ++moved;
    }

    while (!_toAdd.empty()) {
        Engine::SpriteRenderer* piece = _toAdd.front();
        _toAdd.pop_front();
        const Engine::Vector3 last =
            _active.empty() ? _lastPiecePosition : _active.back()->GetTransform().Position();
        piece->GetTransform().SetPosition(hooks.place(*piece, last));
        _active.push_back(piece);
    }
    return moved;
}

}  // namespace Gorsefield
