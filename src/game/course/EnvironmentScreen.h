#pragma once

#include <cmath>

#include "engine/render/Camera.h"

namespace Gorsefield {

// What the fairway and the layers measure of the view: its world width and its left edge.
struct EnvironmentScreen {
    float width = 0.0f;
    float leftEdge = 0.0f;

    static EnvironmentScreen Of(const Engine::Camera& camera) {
        const float height = 2.0f * camera.OrthographicSize();
        return {height * camera.Aspect(), camera.ViewportToWorldPoint({0, 0, 0}).x};
    }
    // Pieces of `pieceWidth` that cover the view, plus the spare ones.
    int PiecesNeeded(float pieceWidth, int extraPieces) const {
        if (pieceWidth <= 0.0f) return extraPieces;
        return static_cast<int>(std::ceil(width / pieceWidth)) + extraPieces;
    }
};

}  // namespace Gorsefield
