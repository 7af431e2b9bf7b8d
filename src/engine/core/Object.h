#pragma once

#include <memory>
#include <string>

namespace Engine {

// Shared by an object and every weak reference to it; cleared the moment Destroy is called.
struct LifeToken {
    bool alive = true;
};

// Base of everything that lives in a scene and can be destroyed: game objects and components.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    // True once Destroy was called, even before the end-of-frame commit frees it.
    bool IsDestroyed() const { return !life_->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

private:
    friend class Runtime;
    friend class GameObject;
    void MarkDestroyed() { life_->alive = false; }

private:
    int instanceId_;
    std::shared_ptr<LifeToken> life_;
};

// A reference that knows whether its target was destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target)  // NOLINT: implicit on purpose, like assigning a reference field
        : target_(target), life_(target ? target->Life() : nullptr) {}

    T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
    void Reset() { *this = WeakRef{}; }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace Engine
