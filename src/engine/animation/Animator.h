#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

// Drives an object's look from named boolean parameters. Parameters must be declared before
// they are set; setting an undeclared one logs once and does nothing.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::vector<std::string> boolParameters);

    void DeclareBool(const std::string& name, bool initial = false);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const { return bools_.contains(name); }
    std::vector<std::string> Parameters() const;

private:
    std::map<std::string, bool> bools_;
    std::vector<std::string> warned_;
};

}  // namespace Engine
