#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class Runtime;

// A named node of a scene with a transform, a tag, a layer, an active flag and components.
// Created through Runtime::CreateObject or Instantiate, never by hand.
class GameObject final : public Object {
public:
    GameObject(Runtime& runtime, std::string name, int sceneHandle);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Its name, or a path "Row2/PurchaseButton": the last part its name, each part before it
    // the name of an ancestor further up (not necessarily the parent), so copies of one template
    // can be told apart by the row that holds them.
    bool MatchesPath(std::string_view path) const;
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    int SceneHandle() const { return sceneHandle_; }
    Runtime& GetRuntime() const { return *runtime_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->cloner_ = &CloneAs<T>;
        AttachComponent(std::move(component));
        return ref;
    }

    // The first live component of that type; remembered per type until a component is added
    // or destroyed here, so the game may ask every frame.
    template <class T>
    T* GetComponent() const {
        const std::type_info* key = &typeid(T);
        for (const CachedLookup& entry : lookups_) {
            if (entry.type == key) return static_cast<T*>(entry.found);
        }
        T* found = nullptr;
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        }
        lookups_.push_back({key, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const Transform* child : transform_.Children()) {
            if (T* t = child->GetGameObject().template GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            if (T* c = t->GetGameObject().template GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Runtime;
    friend class Transform;
    friend class UpdatePassList;

    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& c) {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::make_unique<T>(static_cast<const T&>(c));
        } else {
            return nullptr;
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (const Transform* child : transform_.Children())
            child->GetGameObject().template CollectInChildren<T>(out, includeInactive);
    }

    void AttachComponent(std::unique_ptr<Component> component);
    void ForgetLookups() { lookups_.clear(); }
    void HandleParentChanged();
    void MarkTreeDestroyed();

    Runtime* runtime_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int sceneHandle_;
    std::uint64_t order_ = 0;  // creation order in the runtime, the order of update calls
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    struct CachedLookup {
        const std::type_info* type;
        void* found;  // the T* found for that type, or null
    };
    mutable std::vector<CachedLookup> lookups_;
};

// Original-to-copy lookup handed to OnCloned after Instantiate.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { pairs_.emplace_back(original, copy); }
    // The copy of `original` if it was part of the copied tree, else `original` itself.
    template <class T>
    T* Map(T* original) const {
        for (const auto& [from, to] : pairs_) {
            if (from == original) return static_cast<T*>(to);
        }
        return original;
    }
    Transform* Map(Transform* original) const;

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace Engine
