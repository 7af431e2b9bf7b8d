/*
 * Holds a widget's named colours and floats in two separate maps, so one name can carry both.
 * Setting a name again replaces its value, and reading an absent one gives the caller's fallback.
 */
#pragma once

#include <map>
#include <string>

#include "engine/math/Color.h"

namespace Engine {

// Named look properties of a widget, as a shader's would be ("_GlowColor", "_GlowPower").
class Material {
public:
    void SetColor(const std::string& name, Color c) { colors_[name] = c; }
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    Color GetColor(const std::string& name, Color fallback = Color::Clear()) const {
        // Uses find because operator[] would add the name, and a mere read would then change
        // equality.
        auto it = colors_.find(name);
        return it == colors_.end() ? fallback : it->second;
    }
    float GetFloat(const std::string& name, float fallback = 0.0f) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    bool HasColor(const std::string& name) const { return colors_.contains(name); }
    bool HasFloat(const std::string& name) const { return floats_.contains(name); }
    // Compares stored entries: a float set to 0 differs from one left unset, though GetFloat
    // returns 0 for both by default.
    bool operator==(const Material&) const = default;

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

}  // namespace Engine
