#pragma once

namespace Gorsefield {

// One flag point of the course: how far from the tee it stands (internal yards), whether it is
// a rainbow flag, and the ground piece that carries it.
struct Flag {
    float Distance = 0.0f;
    bool Rainbow = false;
    int PieceNumber = 0;

    Flag() = default;
    Flag(float d, bool r, int p) : Distance(d), Rainbow(r), PieceNumber(p) {}
    bool operator==(const Flag&) const = default;
};

}  // namespace Gorsefield
