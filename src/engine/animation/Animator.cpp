#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace Engine {

Animator::Animator(std::vector<std::string> boolParameters) {
    for (auto& p : boolParameters) bools_[p] = false;
}

void Animator::DeclareBool(const std::string& name, bool initial) { bools_[name] = initial; }

void Animator::SetBool(const std::string& name, bool value) {
    const auto it = bools_.find(name);
    if (it != bools_.end()) {
        it->second = value;
        return;
    }
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        Log::Warning("ANIMATOR - " + GetGameObject().Name() + " has no parameter \"" + name + "\"");
    }
}

bool Animator::GetBool(const std::string& name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

std::vector<std::string> Animator::Parameters() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : bools_) names.push_back(name);
    return names;
}

}  // namespace Engine
