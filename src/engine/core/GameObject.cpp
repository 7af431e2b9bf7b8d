/*
 * Carries changes to one object through its components and its subtree. Activation and parent
 * changes end in the runtime's RefreshActive, while MarkTreeDestroyed marks objects and components
 * dead and stops their routines but frees nothing. Attaching a component sets its owner and order
 * before the runtime indexes or wakes it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

namespace Engine {

GameObject::GameObject(Runtime& runtime, std::string name, int sceneHandle)
    : runtime_(&runtime), name_(std::move(name)), sceneHandle_(sceneHandle), transform_(*this) {}

GameObject::~GameObject() {
    transform_.Detach();
    // transform_ dies with this object, so the children's pointers to it are cleared.
    for (Transform* child : transform_.children_)
        child->parent_ = nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime_->RefreshActive(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.order_ = {order_, runtime_->NextUpdateOrder()};
    components_.push_back(std::move(component));
    // A remembered miss for this type would otherwise hide the new component.
    ForgetLookups();
    runtime_->IndexComponent(c);
    if (activeInHierarchy_ && !IsDestroyed() && runtime_->deferLifecycle_ == 0)
        runtime_->AwakeAndEnable(c);
}

void GameObject::HandleParentChanged() {
    // Without a parent the object keeps the scene it was in.
    if (Transform* parent = transform_.Parent()) {
        const int scene = parent->GetGameObject().sceneHandle_;
        // A child lives in its parent's scene.
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->sceneHandle_ = scene;
            for (Transform* t : o->transform_.Children())
                stack.push_back(&t->GetGameObject());
        }
    }
    runtime_->RefreshActive(*this);
}

void GameObject::MarkTreeDestroyed() {
    if (!IsDestroyed()) {
        MarkDestroyed();
        ForgetLookups();
        for (auto& c : components_) {
            c->MarkDestroyed();
            runtime_->GetRoutines().StopAllOf(c.get());
        }
    }
    // Runs even if this object was already marked, so children still alive are reached.
    for (Transform* child : transform_.Children())
        child->GetGameObject().MarkTreeDestroyed();
}

Transform* CloneMap::Map(Transform* original) const {
    if (!original) return nullptr;
    GameObject* copy = Map(&original->GetGameObject());
    return &copy->GetTransform();
}

// For a PurchaseButton inside Panel inside Row2, "Row2/PurchaseButton" matches its last part
// against the name, then climbs past Panel to Row2. Taking the nearest match for each part leaves
// the most ancestors for the parts before it.
bool GameObject::MatchesPath(std::string_view path) const {
    if (name_ == path) return true;
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0 || path.substr(slash + 1) != name_)
        return false;
    path = path.substr(0, slash);
    const Transform* t = transform_.Parent();
    while (!path.empty()) {
        slash = path.rfind('/');
        const std::string_view part =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        while (t && t->GetGameObject().Name() != part)
            t = t->Parent();
        if (!t) return false;
        t = t->Parent();
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    }
    return true;
}

}  // namespace Engine
