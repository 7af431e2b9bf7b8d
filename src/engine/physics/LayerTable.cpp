/*
 * Holds the layer names and a symmetric collision matrix, one 32-bit mask per layer, where bit b
 * of masks_[a] says whether a and b collide. IgnoreCollision edits the matrix and moves version_
 * on, which PhysicsWorld compares before a step to decide whether to re-filter its fixtures.
 */
#include "engine/physics/LayerTable.h"

#include "engine/platform/Log.h"

namespace Engine {
namespace {
// Name returns a reference, so its empty answer needs storage that outlives the call.
const std::string kNoName;
}  // namespace

LayerTable::LayerTable() {
    masks_.fill(~std::uint32_t{0});
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

bool LayerTable::SetName(int layer, std::string_view name) {
    if (!IsValid(layer)) {
        Log::Warning("PHYSICS - layer " + std::to_string(layer) + " is outside 0-31; not named");
        return false;
    }
    if (!name.empty()) {
        const int holder = NameToLayer(name);
        // Giving a slot the name it already has is accepted.
        if (holder >= 0 && holder != layer) {
            Log::Warning("PHYSICS - layer name \"" + std::string(name) + "\" is already layer " +
                         std::to_string(holder) + "; layer " + std::to_string(layer) +
                         " keeps its name");
            return false;
        }
    }
    names_[layer] = std::string(name);
    return true;
}

const std::string& LayerTable::Name(int layer) const {
    return IsValid(layer) ? names_[layer] : kNoName;
}

int LayerTable::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[i] == name) return i;
    }
    return -1;
}

void LayerTable::IgnoreCollision(int a, int b, bool ignore) {
    if (!IsValid(a) || !IsValid(b)) {
        Log::Warning("PHYSICS - IgnoreLayerCollision(" + std::to_string(a) + ", " +
                     std::to_string(b) + "): layers are 0-31; nothing changed");
        return;
    }
    const std::uint32_t before = masks_[a];
    if (ignore) {
        // For layers 4 and 5 this clears bit 5 of masks_[4] and bit 4 of masks_[5].
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    } else {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    }
    // Both halves change together, so masks_[a] alone shows a change; repeating a setting costs no
    // re-filter.
    if (masks_[a] != before) ++version_;
}

bool LayerTable::IsIgnored(int a, int b) const {
    return IsValid(a) && IsValid(b) && !Collides(a, b);
}

}  // namespace Engine
