/*
 * Runs timed sequences by resuming their coroutines from two points in the frame. Start runs a
 * routine at once up to its first wait; the awaiter then records in the routine's entry what it
 * waits for, and ResumeFrame or ResumeEndOfFrame picks up the entries that are due. A child's end
 * resumes the parent waiting for it. Stopping sets flags, and Reap frees finished and stopped
 * entries once no routine is running and no loop is walking the list.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/RoutineScheduler.h"
#include "engine/platform/Log.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("ROUTINE - an exception escaped a routine; game logic must not throw");
    std::abort();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineEntry* e = parent.promise().entry;
    // Suspend only if the child is still running after its first stretch.
    return !e->scheduler->StartChild(e, std::exchange(child, {}));
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineEntry* e = h.promise().entry;
    e->deadline = e->scheduler->CurrentTime() + static_cast<double>(seconds);
    e->scheduler->Suspend(e, WaitKind::Seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineEntry* e = h.promise().entry;
    e->scheduler->Suspend(e, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineEntry* e = h.promise().entry;
    e->scheduler->Suspend(e, WaitKind::EndOfFrame);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e->handle) e->handle.destroy();
    }
}

RoutineEntry* RoutineScheduler::Add(Component* owner, Routine::Handle handle,
                                    RoutineEntry* parent) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->scheduler = this;
    entry->handle = handle;
    entry->id = ++nextId_;
    entry->owner = owner;
    entry->parent = parent;
    // Awaiters find their entry through the promise, so this must be set before the first resume.
    handle.promise().entry = entry.get();
    entries_.push_back(std::move(entry));
    return entries_.back().get();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    RoutineEntry* e = Add(owner, routine.TakeHandle(), nullptr);
    // Copied now, because Reap below frees the entry if the routine has already ended.
    const RoutineId id = e->id;
    Resume(e);
    if (depth_ == 0 && !iterating_) Reap();
    return id;
}

bool RoutineScheduler::StartChild(RoutineEntry* parent, Routine::Handle child) {
    RoutineEntry* c = Add(parent->owner, child, parent);
    parent->child = c;
    Resume(c);
    if (c->finished) {
        parent->child = nullptr;
        return true;
    }
    // Set only after the child's first run: until then the parent's wait is None, so a child that
    // ends at once does not resume it from Resume, and the true above lets it go on instead.
    parent->wait = WaitKind::Child;
    return false;
}

void RoutineScheduler::Suspend(RoutineEntry* e, WaitKind kind) {
    e->wait = kind;
    e->suspendedFrame = frame_;
    e->suspendedAtEnd = inEndPhase_;
}

void RoutineScheduler::Resume(RoutineEntry* e) {
    if (e->stopped || e->finished) return;
    // Cleared before resuming, because the coroutine's next await sets it again during the call.
    e->wait = WaitKind::None;
    e->running = true;
    ++depth_;
    e->handle.resume();
    --depth_;
    e->running = false;
    if (!e->handle.done()) return;
    e->finished = true;
    RoutineEntry* parent = e->parent;
    if (parent && parent->child == e) parent->child = nullptr;
    if (parent && !parent->stopped && parent->wait == WaitKind::Child) Resume(parent);
}

void RoutineScheduler::StopEntry(RoutineEntry* e) {
    if (e->stopped || e->finished) return;
    // A routine that stops itself runs on to its next suspension; Reap leaves it alone while it is
    // running.
    e->stopped = true;
    if (e->child) StopEntry(e->child);
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e->id == id) StopEntry(e.get());
    }
    if (depth_ == 0 && !iterating_) Reap();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owner == owner) StopEntry(e.get());
    }
    if (depth_ == 0 && !iterating_) Reap();
}

void RoutineScheduler::ResumeFrame(double now, std::uint64_t frame) {
    now_ = now;
    frame_ = frame;
    iterating_ = true;
    // Fixed here so routines started during the loop wait for a later pass; indexing stays valid
    // when the list grows.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry* e = entries_[i].get();
        // A wait stamped with frame 7 is passed over until this is called with 8, so a loop on
        // NextFrame advances once per frame.
        if (e->stopped || e->finished || e->running || e->suspendedFrame >= frame) continue;
        bool due = false;
        switch (e->wait) {
            case WaitKind::Seconds:
                // The small margin absorbs rounding: a deadline of 2.5 is met at 2.4999995.
                due = now + 1e-6 >= e->deadline;
                break;
            case WaitKind::NextFrame:
                due = true;
                break;
            default:
                break;
        }
        if (due) Resume(e);
    }
    iterating_ = false;
    Reap();
}

void RoutineScheduler::ResumeEndOfFrame(std::uint64_t frame) {
    frame_ = frame;
    iterating_ = true;
    inEndPhase_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry* e = entries_[i].get();
        if (e->wait != WaitKind::EndOfFrame || e->stopped || e->finished || e->running) continue;
        // A wait begun earlier this frame is due now, one begun during this phase only in a later
        // frame.
        if (e->suspendedFrame == frame && e->suspendedAtEnd) continue;
        Resume(e);
    }
    inEndPhase_ = false;
    iterating_ = false;
    Reap();
}

void RoutineScheduler::Reap() {
    const auto dead = [](const RoutineEntry* e) {
        return (e->finished || e->stopped) && !e->running;
    };
    // Unlink before freeing so no survivor points at a freed entry.
    for (auto& e : entries_) {
        if (e->child && dead(e->child)) e->child = nullptr;
        if (e->parent && dead(e->parent)) e->parent = nullptr;
    }
    // Coroutine frames go before any entry is erased, as destroying one runs the destructors of
    // its locals while the list is still whole.
    for (auto& e : entries_) {
        if (dead(e.get()) && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    std::erase_if(entries_, [&](const std::unique_ptr<RoutineEntry>& e) { return dead(e.get()); });
}

std::size_t RoutineScheduler::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](auto& e) { return !e->finished && !e->stopped; }));
}

}  // namespace Engine
