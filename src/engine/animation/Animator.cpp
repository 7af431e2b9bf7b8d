/*
 * Plays one controller state at a time: each Update advances the state's time, gathers the events
 * passed, takes at most one transition, writes the pose and only then calls event handlers. The
 * current state is an index into the controller's list, and entering a state resolves its tracks
 * into bindings that later frames reuse. Those bindings point into the controller's own tracks, so
 * they have to be rebuilt or cleared whenever the state or the controller changes.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {
constexpr double kTimeSlack = kClipTimeSlack;

// CurrentState returns a reference, so the "no state" answer needs a string that outlives the
// call.
const std::string kNoState;
}  // namespace

Animator::Animator(std::vector<std::string> boolParameters) {
    for (auto& p : boolParameters)
        bools_[p] = false;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// A copy plays the same controller from its own bindings and without the original's handlers.
Animator::Animator(const Animator& other)
    : Component(other),
      bools_(other.bools_),
      controller_(other.controller_),
      state_(other.state_),
      stateTime_(other.stateTime_),
      lastNow_(other.lastNow_),
      fresh_(other.fresh_),
      speed_(other.speed_) {}

// The copy carries over the state index and time but no bindings, so they are resolved again from
// the copy's own object. Without this a clone in mid-state would write no pose until it entered
// another state.
void Animator::OnCloned(const CloneMap&) {
    if (state_ >= 0) Bind();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // The cached name indices and the bindings describe the old controller, so both are dropped.
    // State -1 makes the next Update enter the default state.
    namesMatched_ = false;
    state_ = -1;
    stateTime_ = 0.0;
    fresh_ = false;
    bindings_.clear();
    if (!controller_) return;
    // try_emplace leaves an existing parameter alone, so a value set before the swap wins over the
    // initial one. Parameters of the previous controller stay declared.
    for (const AnimatorParameter& p : controller_->parameters)
        bools_.try_emplace(p.name, p.initial);
}

// Unlike SetController, this overwrites the value of a parameter that already exists.
void Animator::DeclareBool(const std::string& name, bool initial) {
    bools_[name] = initial;
}

void Animator::SetBool(const std::string& name, bool value) {
    const auto it = bools_.find(name);
    if (it != bools_.end()) {
        it->second = value;
        return;
    }
    WarnOnce("param:" + name, "has no parameter \"" + name + "\"");
}

// An undeclared name reads as false without a warning, so a condition that wants false holds for
// it.
bool Animator::GetBool(const std::string& name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

std::vector<std::string> Animator::Parameters() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : bools_)
        names.push_back(name);
    return names;
}

// Playing the current state again restarts it from time 0. An unknown name leaves the running
// state untouched.
bool Animator::Play(const std::string& state) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        WarnOnce("state:" + state, "has no state \"" + state + "\"");
        return false;
    }
    Enter(index);
    return true;
}

const std::string& Animator::CurrentState() const {
    return state_ >= 0 ? controller_->states[static_cast<std::size_t>(state_)].name : kNoState;
}

float Animator::NormalizedTime() const {
    if (state_ < 0) return 0.0f;
    const float length = controller_->states[static_cast<std::size_t>(state_)].clip.Length();
    // Time 3 in a clip of length 2 gives 1.5. A clip without length counts as finished, so exit
    // times up to 1 are met at once.
    return length > 0.0f ? static_cast<float>(stateTime_ / length) : 1.0f;
}

// The index must be valid for the current controller. Setting fresh_ tells Update to show time 0
// without advancing and to collect the events at 0.
void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0.0;
    fresh_ = true;
    Bind();
}

// Looks up target objects and setters once per entered state, so Apply has no path or name
// searches to do. A track that cannot be resolved is left out with a warning and the others still
// play. A child added later is picked up only by the next Bind.
void Animator::Bind() {
    bindings_.clear();
    const AnimationClip& clip = controller_->states[static_cast<std::size_t>(state_)].clip;
    const AnimationBindings* registry =
        GetGameObject().GetRuntime().FindSubsystem<AnimationBindings>();
    using K = Binding::Kind;
    static const std::map<std::string, K, std::less<>> kBuiltIn{
        {"position.x", K::PositionX}, {"position.y", K::PositionY}, {"position.z", K::PositionZ},
        {"rotation", K::Rotation},    {"scale.x", K::ScaleX},       {"scale.y", K::ScaleY},
        {"scale.z", K::ScaleZ},       {"active", K::Active}};
    for (const AnimationTrack& track : clip.tracks) {
        Binding b;
        b.track = &track;
        Transform* target = track.path.empty() ? &GetTransform() : GetTransform().Find(track.path);
        if (!target) {
            WarnOnce("path:" + track.path,
                     "has no child \"" + track.path + "\" for clip \"" + clip.name + "\"");
            continue;
        }
        b.target = &target->GetGameObject();
        // A built-in name counts only for number keys; the same name with text keys is looked up
        // in the registry.
        if (const auto it = kBuiltIn.find(track.property);
            it != kBuiltIn.end() && track.texts.empty()) {
            b.kind = it->second;
        } else if (!track.texts.empty()) {
            b.kind = K::Text;
            b.setText = registry ? registry->FindText(track.property) : nullptr;
        } else {
            b.kind = K::Float;
            b.setFloat = registry ? registry->FindFloat(track.property) : nullptr;
        }
        if ((b.kind == K::Text && !b.setText) || (b.kind == K::Float && !b.setFloat)) {
            WarnOnce("prop:" + track.property,
                     "cannot animate \"" + track.property + "\" (nothing bound it)");
            continue;
        }
        bindings_.push_back(b);
    }
}

void Animator::Apply(Binding& b, float time) {
    GameObject* o = b.target.Get();
    // The target is held weakly, so a child destroyed in mid-clip just stops being animated.
    if (!o) return;
    Transform& t = o->GetTransform();
    using K = Binding::Kind;
    // Reads the whole vector and replaces one axis, so x, y and z tracks can drive the same object
    // without undoing each other, and an axis without a track keeps its value.
    const auto vec = [&](Vector3 v, int axis) {
        const float x = b.track->SampleFloat(time);
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = x;
        return v;
    };
    switch (b.kind) {
        case K::PositionX:
            t.SetLocalPosition(vec(t.LocalPosition(), 0));
            break;
        case K::PositionY:
            t.SetLocalPosition(vec(t.LocalPosition(), 1));
            break;
        case K::PositionZ:
            t.SetLocalPosition(vec(t.LocalPosition(), 2));
            break;
        case K::ScaleX:
            t.SetLocalScale(vec(t.LocalScale(), 0));
            break;
        case K::ScaleY:
            t.SetLocalScale(vec(t.LocalScale(), 1));
            break;
        case K::ScaleZ:
            t.SetLocalScale(vec(t.LocalScale(), 2));
            break;
        case K::Rotation:
            t.SetLocalRotation(b.track->SampleFloat(time));
            break;
        case K::Active:
            o->SetActive(b.track->SampleFloat(time) >= 0.5f);
            break;
        case K::Float:
            if (!(*b.setFloat)(*o, b.track->SampleFloat(time)))
                WarnOnce(
                    "miss:" + b.track->property,
                    "object \"" + o->Name() + "\" has nothing for \"" + b.track->property + "\"");
            break;
        case K::Text:
            if (const std::string* text = b.track->SampleText(time);
                text && !(*b.setText)(*o, *text))
                WarnOnce(
                    "miss:" + b.track->property,
                    "object \"" + o->Name() + "\" has nothing for \"" + b.track->property + "\"");
            break;
    }
}

// Maps the state's time into the clip without changing stateTime_, which keeps counting for exit
// times. At time 5 in a clip of length 2, a looping clip samples at 1 and one that does not loop
// holds at 2.
void Animator::ApplyPose() {
    const AnimationClip& clip = controller_->states[static_cast<std::size_t>(state_)].clip;
    const double length = clip.Length();
    double local = stateTime_;
    if (length <= 0.0) {
        local = 0.0;
    } else if (clip.loop) {
        local = std::fmod(stateTime_, length);
    } else {
        local = std::min(stateTime_, length);
    }
    for (Binding& b : bindings_)
        Apply(b, static_cast<float>(local));
}

void Animator::CollectEvents(double from, double to, bool includeFrom,
                             std::vector<AnimationEvent>& out) const {
    const AnimationClip& clip = controller_->states[static_cast<std::size_t>(state_)].clip;
    if (clip.events.empty()) return;
    const double length = clip.Length();
    // The window excludes its start and includes its end, both shifted by the same slack, so
    // windows that follow each other share an edge without firing an event twice. An event at 1.1
    // fires in the window 1.0 to 1.1 and not in the one starting at 1.1. Entering a state needs
    // includeFrom, or events at 0 would be missed.
    const auto inWindow = [&](double t) {
        return (includeFrom ? t + kTimeSlack >= from : t > from + kTimeSlack) &&
               t <= to + kTimeSlack;
    };
    if (!clip.loop || length <= 0.0) {
        for (const AnimationEvent& e : clip.events) {
            if (inWindow(e.time)) out.push_back(e);
        }
        return;
    }
    // A looping clip passes its events once a lap, possibly several laps in a long frame.
    const auto firstLap = static_cast<long long>(std::floor((from + kTimeSlack) / length));
    const auto lastLap = static_cast<long long>(std::floor((to + kTimeSlack) / length));
    for (long long lap = firstLap; lap <= lastLap; ++lap) {
        for (const AnimationEvent& e : clip.events) {
            if (e.time >= length) continue;  // the same instant as the next lap's 0
            if (inWindow(static_cast<double>(lap) * length + e.time)) out.push_back(e);
        }
    }
}

// Fills the mutable caches on first use after a controller change. Their entries run parallel to
// the controller's lists, and states sharing a name get the same index and so match the same
// transitions.
void Animator::MatchNames() const {
    namesMatched_ = true;
    stateNames_.clear();
    transitionFrom_.clear();
    transitionTo_.clear();
    for (const AnimatorState& state : controller_->states)
        stateNames_.push_back(controller_->FindState(state.name));
    for (const AnimatorTransition& t : controller_->transitions) {
        // -2 stands apart from the -1 of an unknown name, so a transition from a missing state is
        // not taken for one from any state.
        transitionFrom_.push_back(t.from.empty() ? -2 : controller_->FindState(t.from));
        transitionTo_.push_back(controller_->FindState(t.to));
    }
}

// The first transition in list order that passes wins, so order is priority. One without
// conditions passes as soon as its exit time, if it has one, is reached.
const AnimatorTransition* Animator::PickTransition() const {
    if (!namesMatched_) MatchNames();
    const int current = stateNames_[static_cast<std::size_t>(state_)];
    for (std::size_t i = 0; i < controller_->transitions.size(); ++i) {
        const AnimatorTransition& t = controller_->transitions[i];
        const int from = transitionFrom_[i];
        // A transition from any state is skipped while its target is already playing; otherwise it
        // would restart that state every frame its conditions hold. A transition with a named
        // source may lead back to itself.
        if (from == -2 ? transitionTo_[i] == current : from != current) continue;
        if (t.hasExitTime && NormalizedTime() + kTimeSlack < t.exitTime) continue;
        const bool holds = std::all_of(
            t.conditions.begin(), t.conditions.end(),
            [this](const AnimatorCondition& c) { return GetBool(c.parameter) == c.value; });
        if (holds) return &t;
    }
    return nullptr;
}

void Animator::Update() {
    if (!controller_ || controller_->states.empty()) return;
    // Handlers may swap the controller or destroy this object; keep what we read alive.
    const std::shared_ptr<const AnimatorController> controller = controller_;
    std::vector<AnimationEvent> events;
    if (state_ < 0) {
        const int initial =
            controller->defaultState.empty() ? 0 : controller->FindState(controller->defaultState);
        // An unknown default state gives -1, which becomes the first state.
        Enter(std::max(initial, 0));
    }
    // Game time in double precision, so clip time does not drift from it frame by frame.
    const double now = GetGameObject().GetRuntime().GetTime().now;
    if (resume_) {
        resume_ = false;
        // Moving the last time up to now makes this frame's step zero, so the time spent inactive
        // is not played.
        lastNow_ = now;
    }
    if (!fresh_) {
        const AnimatorState& state = controller->states[static_cast<std::size_t>(state_)];
        const double before = stateTime_;
        // Both speeds are clamped at 0, so clip time never runs backwards.
        stateTime_ += (now - lastNow_) * std::max(0.0f, speed_) * std::max(0.0f, state.speed);
        CollectEvents(before, stateTime_, false, events);
    }
    lastNow_ = now;
    // Events the old state passed this frame still fire.
    if (const AnimatorTransition* t = PickTransition()) Enter(controller->FindState(t->to));
    // Checked after the transition, so only the state that ends up showing collects its time-0
    // events. A state entered and left before its first pose fires none.
    if (fresh_) {
        fresh_ = false;
        CollectEvents(0.0, 0.0, true, events);
    }
    ApplyPose();
    for (const AnimationEvent& e : events) {
        // An earlier handler may have destroyed this animator or swapped its controller; the
        // remaining events belong to the old playback and are dropped.
        if (IsDestroyed() || controller_ != controller) return;
        const auto it = handlers_.find(e.function);
        // OnAnimationEvent creates an entry just by being asked for one, so an entry alone does
        // not mean someone listens.
        if (it == handlers_.end() || !it->second.HasListeners()) {
            WarnOnce("event:" + e.function, "has no handler for event \"" + e.function + "\"");
            continue;
        }
        it->second.Invoke(e);
    }
}

// The key decides what counts as the same problem; its prefix keeps a state and a parameter of
// equal name apart. The set outlives a controller swap, so a known problem is not logged again.
void Animator::WarnOnce(const std::string& key, const std::string& message) {
    if (!warned_.insert(key).second) return;
    Log::Warning("ANIMATOR - " + GetGameObject().Name() + " " + message);
}

}  // namespace Engine
