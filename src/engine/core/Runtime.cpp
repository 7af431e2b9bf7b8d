/*
 * Carries components from creation to freeing and drives the frame. A component goes from
 * AwakeAndEnable through QueueStart to StartPending, which puts it on the pass lists that
 * RunFixedSteps and Step run. Destroy marks and raises pendingDestroy_; CommitDestroyed later runs
 * the callbacks and frees the memory. The flags awoken_, live_, started_ and pendingStart_ record
 * how far a component has come, and keep OnEnable and OnDisable paired. Lifecycle callbacks may
 * create objects or components in mid-loop, so the loops that call them go by index and reread the
 * size.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace Engine {
namespace {
Runtime* gCurrent = nullptr;
// Absorbs rounding in summed frame times, so a step or an end time missed by a hair still counts
// as reached.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// The runtime that was current is kept in previous_ and put back by the destructor, so nested
// runtimes must be destroyed in reverse order of creation.
Runtime::Runtime(RuntimeConfig config)
    : config_(config),
      clock_(MakeClock(config.simulatedClock)),
      random_(config.seed),
      scenes_(*this),
      previous_(gCurrent) {
    gCurrent = this;
}

Runtime::~Runtime() {
    // Routines first, so no frame outlives the components it belongs to.
    for (const auto& o : objects_) {
        for (const auto& c : o->components_)
            routines_.StopAllOf(c.get());
    }
    for (const auto& o : objects_) {
        if (!o->transform_.Parent()) o->MarkTreeDestroyed();
    }
    // CommitDestroyed does nothing unless this is set. It runs while the subsystems exist and this
    // runtime is still current, so OnDisable and OnDestroy can use both.
    pendingDestroy_ = true;
    CommitDestroyed();
    subsystemCache_.Clear();
    subsystems_.clear();
    gCurrent = previous_;
}

// Needs a live runtime, since the pointer is dereferenced unchecked; CurrentOrNull is for callers
// that may run without one.
Runtime& Runtime::Current() {
    return *gCurrent;
}
Runtime* Runtime::CurrentOrNull() {
    return gCurrent;
}

int Runtime::CurrentSceneForNewObjects() const {
    return scenes_.GetActiveScene().handle;
}

// The reference outlasts growth of objects_, because the vector holds pointers. With a parent, the
// local values are kept rather than the world position.
GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
    ++objectsCreated_;
    objects_.push_back(
        std::make_unique<GameObject>(*this, std::move(name), CurrentSceneForNewObjects()));
    GameObject& o = *objects_.back();
    o.order_ = NextUpdateOrder();
    if (parent) o.transform_.SetParent(parent, false);
    return o;
}

// Copies the object before its children, so `created` lists parents first. A component that is
// destroyed or has no working cloner is left out, and the rest of the tree is still copied.
GameObject& Runtime::CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                               std::vector<GameObject*>& created) {
    GameObject& copy = CreateObject(original.name_, parent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    map.Add(&original, &copy);
    created.push_back(&copy);
    for (const auto& c : original.components_) {
        if (c->IsDestroyed()) continue;
        std::unique_ptr<Component> cc = c->cloner_ ? c->cloner_(*c) : nullptr;
        if (!cc) {
            Log::Error("INSTANTIATE - a component of " + original.name_ + " cannot be copied");
            continue;
        }
        map.Add(c.get(), cc.get());
        copy.AttachComponent(std::move(cc));
    }
    for (const Transform* child : original.transform_.Children())
        CloneTree(child->GetGameObject(), &copy.transform_, map, created);
    return copy;
}

GameObject& Runtime::Instantiate(const GameObject& original, Transform* parent) {
    CloneMap map;
    std::vector<GameObject*> created;
    GameObject* root = nullptr;
    BuildDeferred([&] {
        // Built without a parent and attached afterwards. If `parent` lay inside `original`,
        // attaching first would add the copy to the child lists that CloneTree is still walking.
        root = &CloneTree(original, nullptr, map, created);
        if (parent) {
            root->transform_.SetParent(parent, false);
        } else {
            // Without a parent, local values are world values, so the copy appears where the
            // original stands even if that one is nested. Scale stays the original's local scale.
            root->transform_.localPosition_ = original.transform_.Position();
            root->transform_.localRotation_ = original.transform_.Rotation();
        }
        // Waits until the map holds the whole tree, so a component can look up copies made after
        // its own. BuildDeferred wakes the objects only after this.
        for (GameObject* o : created) {
            for (auto& c : o->components_)
                c->OnCloned(map);
        }
    });
    return *root;
}

// The first pass settles activeInHierarchy_, the second wakes what is active. AwakeAndEnable is
// called whatever deferLifecycle_ says, so a copy made inside a scene build wakes at once.
// Components already awake and live are passed over.
void Runtime::WakeFrom(std::size_t firstObject) {
    for (std::size_t i = firstObject; i < objects_.size(); ++i)
        RefreshActive(*objects_[i]);
    for (std::size_t i = firstObject; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->activeInHierarchy_ || o->IsDestroyed()) continue;
        for (std::size_t j = 0; j < o->components_.size(); ++j)
            AwakeAndEnable(*o->components_[j]);
    }
}

// The object stays allocated until CommitDestroyed, so code still holding a reference during this
// frame's callbacks can test IsDestroyed.
void Runtime::Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    object.MarkTreeDestroyed();
    pendingDestroy_ = true;
}

void Runtime::Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    component.MarkDestroyed();
    if (component.owner_) component.owner_->ForgetLookups();
    routines_.StopAllOf(&component);
    pendingDestroy_ = true;
}

// Moves the whole tree from its root, even when given a child, because UnloadScene judges a tree
// by its root's scene handle.
void Runtime::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform_.Root().GetGameObject();
    const int persistent = scenes_.PersistentScene().handle;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->sceneHandle_ = persistent;
        for (Transform* t : o->transform_.Children())
            stack.push_back(&t->GetGameObject());
    }
}

GameObject* Runtime::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->IsDestroyed() && o->activeInHierarchy_ && o->MatchesPath(name)) return o.get();
    }
    return nullptr;
}

GameObject* Runtime::FindIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->IsDestroyed() && o->MatchesPath(name)) return o.get();
    }
    return nullptr;
}

// The answers in `known` lie in index order without gaps. For a third index, place is 2: a type
// with two answers gets its third appended, and later components of that type reuse it. A type
// with fewer is asked directly and not recorded, since appending would file the answer under the
// wrong index; IndexComponent fills such gaps later.
ComponentIndex Runtime::BuildIndex(bool (*matches)(const Component&)) const {
    ComponentIndex index{matches, {}};
    const std::size_t place = componentIndexes_.Size();  // the new index's, once added
    for (const auto& o : objects_) {
        if (o->IsDestroyed()) continue;
        for (const auto& c : o->components_) {
            if (c->IsDestroyed()) continue;
            std::vector<bool>& known = membership_[&typeid(*c)];
            bool member = false;
            if (known.size() > place) {
                member = known[place];
            } else {
                member = matches(*c);
                if (known.size() == place) known.push_back(member);
            }
            if (member) index.items.push_back(c.get());
        }
    }
    return index;
}

// The indexes also hold inactive components and ones marked but not yet freed, so look-ups filter
// here.
bool Runtime::Findable(const Component& c, bool includeInactive) {
    const GameObject& o = c.GetGameObject();
    return !c.IsDestroyed() && !o.IsDestroyed() && (includeInactive || o.ActiveInHierarchy());
}

void Runtime::IndexComponent(Component& c) {
    std::vector<bool>& known = membership_[&typeid(c)];
    std::size_t place = 0;
    componentIndexes_.ForEach([&](ComponentIndex& index) {
        // Appends answers this type still lacks, in index order, so `matches` runs at most once
        // per type and index here.
        if (place == known.size()) known.push_back(index.matches(c));
        if (known[place++]) index.Insert(c);
    });
}

void Runtime::AddSubsystem(std::unique_ptr<Subsystem> subsystem) {
    subsystems_.push_back(std::move(subsystem));
}

void Runtime::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform_.Parent();
    const bool active =
        object.activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    if (active != object.activeInHierarchy_) {
        // Set before any callback, because AwakeAndEnable refuses a component whose owner is not
        // active.
        object.activeInHierarchy_ = active;
        if (!object.IsDestroyed()) {
            for (std::size_t i = 0; i < object.components_.size(); ++i) {
                Component& c = *object.components_[i];
                if (active) {
                    if (deferLifecycle_ == 0) AwakeAndEnable(c);
                } else if (deferLifecycle_ == 0 || c.live_) {
                    // Inside a scene build a copy made by Instantiate is already live; switched
                    // off there it must go quiet at once, or it keeps drawing while inactive.
                    Disable(c);
                    routines_.StopAllOf(&c);
                }
            }
        }
    }
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i)
        RefreshActive(object.transform_.children_[i]->GetGameObject());
}

void Runtime::AwakeAndEnable(Component& c) {
    if (c.IsDestroyed() || !c.owner_->activeInHierarchy_) return;
    if (!c.awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice.
        c.awoken_ = true;
        c.Awake();
    }
    // Tested again because Awake may have disabled or destroyed the component, or deactivated its
    // owner.
    if (c.enabled_ && !c.live_ && !c.IsDestroyed() && c.owner_->activeInHierarchy_) {
        c.live_ = true;
        // A started component is never queued for Start again, so a re-enabled one has to rejoin
        // the pass lists here.
        if (c.started_) ListForPasses(c);
        c.OnEnable();
        QueueStart(c);
    }
}

void Runtime::Disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.OnDisable();
}

void Runtime::QueueStart(Component& c) {
    if (c.started_ || c.pendingStart_) return;
    c.pendingStart_ = true;
    pendingStart_.emplace_back(&c);
}

// OnDisable comes before OnDestroy, and OnDestroy runs only if Awake did. Both flags end up false,
// which is what CommitDestroyed requires before it frees anything.
void Runtime::DestroyComponentNow(GameObject& owner, Component& c) {
    (void)owner;
    routines_.StopAllOf(&c);
    Disable(c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
}

void Runtime::CommitDestroyed() {
    while (pendingDestroy_) {
        // Cleared before the callbacks, so a Destroy made by one of them raises it again and
        // brings another round.
        pendingDestroy_ = false;
        // Callbacks first, in creation order; they may destroy or create more.
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            for (std::size_t j = 0; j < o.components_.size(); ++j) {
                Component& c = *o.components_[j];
                if (c.IsDestroyed() && (c.live_ || c.awoken_)) DestroyComponentNow(o, c);
            }
        }
        // Then free: components of surviving objects, then whole objects.
        PrunePassLists();
        // Indexes hold raw pointers, so destroyed components must leave them before the memory
        // goes.
        componentIndexes_.ForEach([](ComponentIndex& index) { index.DropDestroyed(); });
        for (auto& o : objects_) {
            if (o->IsDestroyed()) continue;
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) {
                // A component destroyed by a callback after its turn has passed is still live or
                // awake; it is kept for the next round, which runs its callbacks.
                return c->IsDestroyed() && !c->live_ && !c->awoken_;
            });
        }
        for (auto& o : objects_) {
            if (!o->IsDestroyed()) continue;
            Transform* parent = o->transform_.Parent();
            // A surviving parent would otherwise keep a dangling child pointer.
            if (parent && !parent->GetGameObject().IsDestroyed()) o->transform_.Detach();
        }
        objectsDestroyed_ += std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) {
            if (!o->IsDestroyed()) return false;
            for (const auto& c : o->components_) {
                if (c->live_ || c->awoken_) return false;
            }
            return true;
        });
    }
}

void Runtime::UnloadScene(int sceneHandle) {
    for (const auto& o : objects_) {
        if (o->sceneHandle_ == sceneHandle && !o->transform_.Parent()) o->MarkTreeDestroyed();
    }
    pendingDestroy_ = true;
    CommitDestroyed();
}

void Runtime::ListForPasses(Component& c) {
    fixedPass_.Add(c);
    framePass_.Add(c);
    latePass_.Add(c);
}

void Runtime::PrunePassLists() {
    fixedPass_.Prune();
    framePass_.Prune();
    latePass_.Prune();
}

// Runs as many whole steps as fit and carries the rest over. With a step of 0.02, fixedTime 0 and
// now 0.05, it steps to 0.02 and 0.04 and leaves 0.01 for later frames.
void Runtime::RunFixedSteps() {
    const float frameDelta = time_.deltaTime;
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.now + kTimeEpsilon) {
        // Read once per step, so a FixedUpdate that changes the length affects the next step, not
        // the subsystems in this one.
        const float fixed = time_.fixedDeltaTime;
        time_.fixedTime += fixed;
        time_.inFixedStep = true;
        time_.deltaTime = fixed;
        fixedPass_.Run(&Component::FixedUpdate);
        for (std::size_t i = 0; i < subsystems_.size(); ++i)
            subsystems_[i]->OnFixedStep(fixed);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void Runtime::StartPending() {
    // Components made in a Start also start before this frame's Update.
    while (!pendingStart_.empty()) {
        std::vector<WeakRef<Component>> starting;
        // Swapped out because a Start may queue more components while this batch is walked; those
        // form the next batch.
        starting.swap(pendingStart_);
        for (auto& ref : starting) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even if the component is disabled by now, so enabling it later can queue it
            // again.
            c->pendingStart_ = false;
            if (c->live_ && !c->started_) {
                c->started_ = true;
                ListForPasses(*c);
                c->Start();
            }
        }
    }
}

void Runtime::Step() {
    // The first frame leaves now and frameCount as they are and does not ask clock_, but gives
    // callbacks a nominal deltaTime from the target frame rate instead of zero.
    if (firstFrame_) {
        firstFrame_ = false;
        time_.deltaTime =
            static_cast<float>(SimulatedClock{}.NextFrame(application_.targetFrameRate));
    } else {
        const double dt = clock_->NextFrame(application_.targetFrameRate);
        time_.now += dt;
        time_.frameSeconds = dt;
        time_.deltaTime = static_cast<float>(dt);
        ++time_.frameCount;
    }
    routines_.SetClock(time_.now, time_.frameCount);
    scenes_.ProcessPendingLoads();
    RunFixedSteps();

    for (std::size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->OnInput();
    input_.Sample();
    for (std::size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->OnInputSampled();

    // New components join the pass lists here, after the fixed steps, so their first FixedUpdate
    // comes in a later frame.
    StartPending();
    framePass_.Run(&Component::Update);
    routines_.ResumeFrame(time_.now, time_.frameCount);
    latePass_.Run(&Component::LateUpdate);
    for (std::size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->OnRender();
    routines_.ResumeEndOfFrame(time_.frameCount);
    CommitDestroyed();
    for (std::size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->OnFrameEnd();
}

// Frames are whole, so the end may be overshot. From a new runtime with 0.02 frames, RunFor(0.05)
// takes four steps: the first adds no time, and the others reach 0.06.
void Runtime::RunFor(double seconds) {
    const double end = time_.now + seconds;
    while (time_.now + kTimeEpsilon < end && !application_.quitRequested)
        Step();
}

}  // namespace Engine
