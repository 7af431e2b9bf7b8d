#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {

class GameObject;

// Plays an AnimatorController on its object: one state at a time, its clip sampled every
// Update at the state's time, transitions taken on the boolean parameters. A state entered this
// frame (by Play or a transition) shows its time-0 pose now and advances from the next frame,
// so its clip time is the game time since it was entered, times the speeds. Events fire once
// each time playback passes them, after the frame's pose is applied.
// Deactivating the object pauses the animator where it is; it goes on from there when active.
// Parameters must be declared before they are set; setting an undeclared one logs once and
// does nothing. An animator without a controller only keeps its parameters.
class Animator : public Component {
public:
    using EventHandlers = Event<const AnimationEvent&>;

    Animator() = default;
    explicit Animator(std::vector<std::string> boolParameters);
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);

    // Declares the controller's parameters (keeping values already set) and starts over in its
    // default state at the next Update.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    void DeclareBool(const std::string& name, bool initial = false);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const { return bools_.contains(name); }
    std::vector<std::string> Parameters() const;

    // Enters the state from its start; false (logged once) when there is no such state.
    bool Play(const std::string& state);
    // Empty before the first state is entered.
    const std::string& CurrentState() const;
    bool IsInState(const std::string& state) const { return CurrentState() == state; }
    // Seconds of clip time played in the current state (past the clip's end when it holds).
    float StateTime() const { return static_cast<float>(stateTime_); }
    // Played fraction of the current clip: 1 at its end, counting loops beyond.
    float NormalizedTime() const;

    // Multiplies every state's speed; 0 freezes, negative values count as 0.
    void SetSpeed(float speed) { speed_ = speed; }
    float Speed() const { return speed_; }

    // The handlers of events naming `function`, for example
    //   animator.OnAnimationEvent("Impact").Attach(this, &Golfer::HandleImpact);
    EventHandlers& OnAnimationEvent(const std::string& function) { return handlers_[function]; }

protected:
    void Update() override;
    void OnDisable() override { resume_ = true; }
    void OnCloned(const CloneMap&) override;

private:
    struct Binding {
        const AnimationTrack* track = nullptr;
        WeakRef<GameObject> target;
        enum class Kind {
            PositionX,
            PositionY,
            PositionZ,
            Rotation,
            ScaleX,
            ScaleY,
            ScaleZ,
            Active,
            Float,
            Text
        };
        Kind kind = Kind::Float;
        const std::function<bool(GameObject&, float)>* setFloat = nullptr;
        const std::function<bool(GameObject&, const std::string&)>* setText = nullptr;
    };

    void Enter(int state);
    void Bind();
    void ApplyPose();
    void Apply(Binding& b, float time);
    void CollectEvents(double from, double to, bool includeFrom,
                       std::vector<AnimationEvent>& out) const;
    const AnimatorTransition* PickTransition() const;
    // The states' and transitions' names as the index of the first state of that name (-1
    // for none), so picking a transition compares numbers, not names, every frame.
    void MatchNames() const;
    void WarnOnce(const std::string& key, const std::string& message);

    std::map<std::string, bool> bools_;
    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    double stateTime_ = 0.0;
    double lastNow_ = 0.0;  // game time of the last Update
    bool fresh_ = false;    // entered and not yet shown
    bool resume_ = false;   // was inactive: the time away does not count
    float speed_ = 1.0f;
    std::vector<Binding> bindings_;
    std::map<std::string, EventHandlers> handlers_;
    std::set<std::string> warned_;
    mutable bool namesMatched_ = false;
    mutable std::vector<int> stateNames_;
    mutable std::vector<int> transitionFrom_;  // for a transition from any state: -2
    mutable std::vector<int> transitionTo_;
};

}  // namespace Engine
