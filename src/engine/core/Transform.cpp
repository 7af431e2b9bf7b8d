/*
 * Keeps a tree of 2D-rotated transforms in which only local values are stored. World values are
 * worked out by walking up parent_ on each call, so moving a parent needs no update of its
 * children. Setters turn world values back into local ones through the parent. The links run both
 * ways: parent_ and the parent's children_ must change together, which Detach and SetParent see
 * to.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace Engine {
namespace {

Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A zero scale cannot be undone; the result is 0 rather than infinity or NaN.
float SafeDiv(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

}  // namespace

// Scales, rotates, then moves, and hands the result to the parent. Local (1, 0) with scale 2,
// rotation 90 and position (5, 0) becomes (2, 0), (0, 2), then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    const Vector2 r = Rotate(scaled, localRotation_);
    const Vector3 inParent{r.x + localPosition_.x, r.y + localPosition_.y,
                           local.z * localScale_.z + localPosition_.z};
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, starting from the root: move, rotation, then scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector2 d = Rotate(Vector2{inParent.x - localPosition_.x, inParent.y - localPosition_.y},
                             -localRotation_);
    return {SafeDiv(d.x, localScale_.x), SafeDiv(d.y, localScale_.y),
            SafeDiv(inParent.z - localPosition_.z, localScale_.z)};
}

Vector2 Transform::TransformDirection(Vector2 local) const {
    return Rotate(local, Rotation());
}

Vector3 Transform::Position() const {
    // The local position is already in the parent's space, so this transform's own rotation and
    // scale play no part.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

Vector3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    const Vector3 p = parent_->LossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from this transform's own subtree is refused, as it would close a loop and the
    // walks up parent_ would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before the links change, since they depend on the old parent.
    const Vector3 worldPos = Position();
    const float worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    Detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
        localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y),
                       SafeDiv(worldScale.z, ps.z)};
    }
    owner_->HandleParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed search below one child goes on to the next sibling of the same name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to bring this down to the end.
    SetSiblingIndex(1 << 30);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

}  // namespace Engine
