#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Color.h"

namespace Engine {

// Setters that let animation tracks reach properties of components the animation module does
// not know (sprite colour, sprite, text colour). A setter returns false when the object lacks
// the component. The module that owns a component registers its properties once per runtime:
//   runtime.GetSubsystem<AnimationBindings>().BindColor<SpriteRenderer>(
//       "SpriteRenderer.color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor);
class AnimationBindings : public Subsystem {
public:
    using FloatSetter = std::function<bool(GameObject&, float)>;
    using TextSetter = std::function<bool(GameObject&, const std::string&)>;

    void BindFloat(std::string property, FloatSetter setter) {
        floats_.insert_or_assign(std::move(property), std::move(setter));
    }
    void BindText(std::string property, TextSetter setter) {
        texts_.insert_or_assign(std::move(property), std::move(setter));
    }
    const FloatSetter* FindFloat(std::string_view property) const {
        const auto it = floats_.find(property);
        return it == floats_.end() ? nullptr : &it->second;
    }
    const TextSetter* FindText(std::string_view property) const {
        const auto it = texts_.find(property);
        return it == texts_.end() ? nullptr : &it->second;
    }

    // Binds "<property>.r", ".g", ".b" and ".a" of a component's colour.
    template <class C, class Get, class Set>
    void BindColor(const std::string& property, Get get, Set set) {
        const auto channel = [get, set](float Color::*field) {
            return [get, set, field](GameObject& o, float v) {
                C* c = o.GetComponent<C>();
                if (!c) return false;
                Color color = std::invoke(get, *c);
                color.*field = v;
                std::invoke(set, *c, color);
                return true;
            };
        };
        BindFloat(property + ".r", channel(&Color::r));
        BindFloat(property + ".g", channel(&Color::g));
        BindFloat(property + ".b", channel(&Color::b));
        BindFloat(property + ".a", channel(&Color::a));
    }

private:
    // Node-based maps: the animator keeps pointers to setters across frames.
    std::map<std::string, FloatSetter, std::less<>> floats_;
    std::map<std::string, TextSetter, std::less<>> texts_;
};

}  // namespace Engine
