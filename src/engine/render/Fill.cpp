/*
 * Works out which part of a rectangle a partial fill leaves visible. A linear fill trims the
 * rectangle and its image window by the same fraction, so the image is revealed rather than
 * squeezed, while a radial fill becomes a fan of points around the centre. Amounts are clamped to
 * 0..1 and no state is kept between calls.
 */
#include "engine/render/Fill.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

LinearFill ComputeLinearFill(Rect local, FillMethod method, FillOrigin origin, float amount) {
    amount = Mathf::Clamp01(amount);
    LinearFill out{local, {0, 0, 1, 1}};
    if (method == FillMethod::Horizontal) {
        out.local.width = local.width * amount;
        out.uv.width = amount;
        if (origin == FillOrigin::Right) {
            // Needs the width already reduced above. With x 0, width 200 and amount 0.25 from the
            // right, the piece is 50 wide at x 150 and shows the image from 0.75 to 1.
            out.local.x = local.XMax() - out.local.width;
            out.uv.x = 1.0f - amount;
        }
    } else if (method == FillMethod::Vertical) {
        out.local.height = local.height * amount;
        out.uv.height = amount;
        if (origin == FillOrigin::Top) {
            out.local.y = local.YMax() - out.local.height;
            out.uv.y = 1.0f - amount;
        }
    }
    return out;
}

namespace {
// Where a ray from the centre at `degrees` leaves the rectangle.
Vector2 EdgePoint(Rect r, float degrees) {
    const Vector2 c = r.Center();
    const float rad = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(rad), dy = std::sin(rad);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // The nearer of the two side distances wins. A ray almost parallel to a side skips that
    // division, which would otherwise blow up.
    float t = 1e30f;
    if (std::fabs(dx) > 1e-7f) t = std::min(t, hx / std::fabs(dx));
    if (std::fabs(dy) > 1e-7f) t = std::min(t, hy / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

std::vector<Vector2> ComputeRadialFill(Rect r, FillOrigin origin, bool clockwise, float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return {};
    float start = 270.0f;  // bottom
    if (origin == FillOrigin::Right) start = 0.0f;
    if (origin == FillOrigin::Top) start = 90.0f;
    if (origin == FillOrigin::Left) start = 180.0f;
    const float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    const float cornerAngle = std::atan2(hy, hx) * Mathf::Rad2Deg;
    const float corners[4] = {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle,
                              360.0f - cornerAngle};

    std::vector<float> angles{start};
    // Corners passed by the sweep, in sweep order.
    std::vector<float> passed;
    for (float k : corners) {
        // A sweep may run below 0 or past 360 degrees, so each corner is also tried a turn either
        // way. Half a square counter-clockwise from the bottom runs from 270 to 450, passing the
        // corners at 315 and at 45, found as 405.
        for (float turn : {-360.0f, 0.0f, 360.0f}) {
            const float a = k + turn;
            const float rel = (a - start) * (clockwise ? -1.0f : 1.0f);
            // Corners at either end of the sweep are left out, since the end points already land
            // there.
            if (rel > 1e-4f && rel < std::fabs(sweep) - 1e-4f) passed.push_back(a);
        }
    }
    std::sort(passed.begin(), passed.end(),
              [&](float x, float y) { return clockwise ? x > y : x < y; });
    angles.insert(angles.end(), passed.begin(), passed.end());
    angles.push_back(start + sweep);

    std::vector<Vector2> fan{r.Center()};
    for (float a : angles)
        fan.push_back(EdgePoint(r, a));
    return fan;
}

// The modulo joins the last point to the first, and the absolute value makes either winding give
// the same area.
float PolygonArea(const std::vector<Vector2>& p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

}  // namespace Engine
