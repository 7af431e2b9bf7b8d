#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {

class GameObject;

// Position, rotation about z (degrees) and scale, relative to the parent; children are ordered.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 LossyScale() const;
    void Translate(Vector3 delta) { SetPosition(Position() + delta); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformDirection(Vector2 local) const;

    Transform* Parent() const { return parent_; }
    Transform& Root();
    // Keeps the world pose by default, as a scene editor would.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class Runtime;
    void Detach();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
