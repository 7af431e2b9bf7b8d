#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Affine2.h"

namespace Engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the filled part starts. Horizontal: Left or Right; vertical: Bottom or Top; radial:
// the side of the rectangle the sweep starts from.
enum class FillOrigin { Left, Right, Bottom, Top };

// The part of a rectangle a linear fill covers, with the matching part of the image
// (normalised, y up).
struct LinearFill {
    Rect local;
    Rect uv;
};
LinearFill ComputeLinearFill(Rect local, FillMethod method, FillOrigin origin, float amount);

// A fan for a radial fill: the centre first, then points on the rectangle's edge from the
// sweep's start to its end (corners included), so the filled area is exact.
std::vector<Vector2> ComputeRadialFill(Rect local, FillOrigin origin, bool clockwise, float amount);

// Area of a simple polygon (shoelace), for checking fills.
float PolygonArea(const std::vector<Vector2>& points);

}  // namespace Engine
