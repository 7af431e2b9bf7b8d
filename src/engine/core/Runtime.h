#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"

namespace Engine {

struct RuntimeConfig {
    bool simulatedClock = true;
    bool headless = true;
    std::uint64_t seed = 0;
};

// The world the game runs in: every object, the scenes, time, routines, input and the
// subsystems, stepped one frame at a time. Exactly one runtime is current at a time (the
// engine's documented singleton); tests make their own.
//
// Frame order: scene loads; fixed steps (FixedUpdate, then each subsystem's step and
// callbacks); input; Start of new components; Update; routines; LateUpdate; render;
// end-of-frame routines; deferred destruction.
class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    const RuntimeConfig& Config() const { return config_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Copies an object tree with its components; the copy is awake before this returns.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // The first active object of that name or path (GameObject::MatchesPath).
    GameObject* Find(std::string_view name) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            for (T* t : o->GetComponents<T>())
                out.push_back(t);
        }
        return out;
    }
    // The live instance of a manager: searched on first use, cached, searched again when
    // the cached one was destroyed.
    template <class T>
    T* Instance() {
        WeakRef<Component>& slot = instances_[std::type_index(typeid(T))];
        if (Component* c = slot.Get()) return static_cast<T*>(c);
        T* found = FindObjectOfType<T>();
        slot = WeakRef<Component>(found);
        return found;
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    std::size_t ObjectCount() const { return objects_.size(); }
    // Objects made and freed since the runtime began, to show that pooled play makes none.
    std::uint64_t ObjectsCreated() const { return objectsCreated_; }
    std::uint64_t ObjectsDestroyed() const { return objectsDestroyed_; }

    template <class T>
    T& GetSubsystem() {
        for (auto& s : subsystems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        }
        subsystems_.push_back(std::make_unique<T>());
        return static_cast<T&>(*subsystems_.back());
    }
    template <class T>
    T* FindSubsystem() const {
        for (auto& s : subsystems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    void AddSubsystem(std::unique_ptr<Subsystem> subsystem);

    // Runs one frame.
    void Step();
    // Runs frames until `seconds` of game time have passed (or a quit was requested).
    void RunFor(double seconds);

    TimeState& GetTime() { return time_; }
    RoutineScheduler& GetRoutines() { return routines_; }
    RandomSource& GetRandom() { return random_; }
    InputState& GetInput() { return input_; }
    SceneManager& GetScenes() { return scenes_; }
    ApplicationState& GetApplication() { return application_; }
    Clock& GetClock() { return *clock_; }
    // Before the first frame: a clock of the caller's (a recording or a replay of frame times).
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    // Ids count up from 1 in each runtime, so a seeded run numbers its objects the same way.
    int NextInstanceId() { return ++lastInstanceId_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    // Lifecycle plumbing used by GameObject and Component.
    void RefreshActive(GameObject& object);
    void AwakeAndEnable(Component& c);
    void Disable(Component& c);
    void QueueStart(Component& c);
    void UnloadScene(int sceneHandle);
    void DestroyNow(GameObject& object);
    void CommitDestroyed();
    void DestroyComponentNow(GameObject& owner, Component& c);
    // Runs `build` with Awake held back, then wakes every object it made in creation order,
    // so an Awake can find components added after its own.
    template <class F>
    void BuildDeferred(F&& build) {
        const std::size_t first = objects_.size();
        ++deferLifecycle_;
        build();
        --deferLifecycle_;
        WakeFrom(first);
    }
    void WakeFrom(std::size_t firstObject);
    template <class Call>
    void ForEachStarted(Call call);
    void RunFixedSteps();
    void StartPending();

    int CurrentSceneForNewObjects() const;
    GameObject& CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                          std::vector<GameObject*>& created);

    RuntimeConfig config_;
    std::unique_ptr<Clock> clock_;
    TimeState time_;
    RoutineScheduler routines_;
    RandomSource random_;
    InputState input_;
    ApplicationState application_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<WeakRef<Component>> pendingStart_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::map<std::type_index, WeakRef<Component>> instances_;
    int lastInstanceId_ = 0;
    std::uint64_t objectsCreated_ = 0;
    std::uint64_t objectsDestroyed_ = 0;
    int deferLifecycle_ = 0;  // while building a scene or a copy, Awake waits for the whole tree
    bool pendingDestroy_ = false;
    bool firstFrame_ = true;
    Runtime* previous_ = nullptr;
};

// The one shared form of every manager's Instance accessor.
template <class T>
T* Instance() {
    Runtime* r = Runtime::CurrentOrNull();
    return r ? r->Instance<T>() : nullptr;
}

inline void Destroy(GameObject& object) {
    object.GetRuntime().Destroy(object);
}
inline void Destroy(Component& component) {
    component.GetGameObject().GetRuntime().Destroy(component);
}

}  // namespace Engine
