#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace Engine {

struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle handle;
    RoutineId id = 0;
    Component* owner = nullptr;
    RoutineEntry* parent = nullptr;  // the routine awaiting this one
    RoutineEntry* child = nullptr;   // the routine this one awaits
    WaitKind wait = WaitKind::None;
    double deadline = 0.0;
    std::uint64_t suspendedFrame = 0;
    bool suspendedAtEnd = false;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

// Owns every live routine and resumes them at their points of the frame. Stopping only marks;
// frames are freed when no routine is running, so a routine may stop itself or its owner.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component* owner);
    // Starts `child` under `parent`; true if the child finished at once.
    bool StartChild(RoutineEntry* parent, Routine::Handle child);

    void ResumeFrame(double now, std::uint64_t frame);
    void ResumeEndOfFrame(std::uint64_t frame);
    // Records what a routine waits for; called by the awaitables.
    void Suspend(RoutineEntry* e, WaitKind kind);

    std::size_t LiveCount() const;
    std::uint64_t CurrentFrame() const { return frame_; }
    double CurrentTime() const { return now_; }
    void SetClock(double now, std::uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }

private:
    RoutineEntry* Add(Component* owner, Routine::Handle handle, RoutineEntry* parent);
    void Resume(RoutineEntry* e);
    void StopEntry(RoutineEntry* e);
    void Reap();

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    RoutineId nextId_ = 0;
    int depth_ = 0;
    bool iterating_ = false;
    bool inEndPhase_ = false;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace Engine
