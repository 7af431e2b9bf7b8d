#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The 32 object layers: their names and which pairs of them collide.
class LayerTable {
public:
    static constexpr int kCount = 32;

    LayerTable();

    // Names a slot; an empty name frees it. Refuses (with a warning) a slot out of range or a
    // name that another slot already holds, since NameToLayer could not tell them apart.
    bool SetName(int layer, std::string_view name);
    // "" for an unnamed or invalid slot.
    const std::string& Name(int layer) const;
    // -1 when no slot has that name.
    int NameToLayer(std::string_view name) const;

    void IgnoreCollision(int a, int b, bool ignore);
    bool IsIgnored(int a, int b) const;
    // Hot path of the contact filter: both layers must be valid.
    bool Collides(int a, int b) const { return ((masks_[a] >> b) & 1u) != 0u; }
    // Counts matrix changes, so the world knows when to re-filter touching contacts.
    std::uint32_t Version() const { return version_; }

    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }

private:
    std::array<std::string, kCount> names_;
    std::array<std::uint32_t, kCount> masks_;
    std::uint32_t version_ = 0;
};

}  // namespace Engine
