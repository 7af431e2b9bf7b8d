/*
 * Stores handlers in a shared list that is replaced on change, not edited in place. Attaching or
 * detaching copies the list, alters the copy and swaps the pointer, so an invocation under way
 * goes on reading the list it took. A handler is recognised by its target, pointer type and
 * pointer bytes, or by a number when it came in through Listen. Entries for engine objects also
 * hold the target's life token, checked just before each call.
 */
#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

using ListenerId = unsigned long long;

// Multicast callback with delegate semantics: invoked in attachment order over a snapshot, so
// attaching or detaching while it runs takes effect for the next invocation. The same handler
// may be attached twice; Detach removes the last matching attachment. Listeners whose object
// was destroyed are skipped.
template <class... Args>
class Event {
public:
    Event() = default;
    // A copied component starts without listeners, as a fresh one would.
    Event(const Event&) : Event() {}
    // Assignment keeps the listeners already attached here and takes none from the source.
    Event& operator=(const Event&) { return *this; }

    template <class T, class... P>
    void Attach(T* target, void (T::*method)(P...)) {
        Entry e = MakeEntry(target, method);
        // Captures a raw pointer. Only targets derived from Object get a life token, so any other
        // target must be detached before it dies.
        e.call = [target, method](Args... args) { (target->*method)(args...); };
        Add(std::move(e));
    }
    template <class T, class... P>
    void Detach(T* target, void (T::*method)(P...)) {
        RemoveLast(MakeEntry(target, method));
    }
    void Attach(void (*fn)(Args...)) {
        Entry e = MakeFreeEntry(fn);
        e.call = fn;
        Add(std::move(e));
    }
    void Detach(void (*fn)(Args...)) { RemoveLast(MakeFreeEntry(fn)); }

    // For code that is not a component (tests, tools): detach with the returned id.
    ListenerId Listen(std::function<void(Args...)> fn) {
        // Ids start at 1, because 0 marks an entry matched by its handler instead.
        const ListenerId id = ++lastId_;
        Entry e;
        e.id = id;
        e.call = std::move(fn);
        Add(std::move(e));
        return id;
    }
    void Unlisten(ListenerId id) {
        Entry key;
        key.id = id;
        RemoveLast(key);
    }

    bool HasListeners() const { return entries_ && !entries_->empty(); }
    // Counts destroyed listeners too, since they stay in the list until detached or cleared.
    std::size_t ListenerCount() const { return entries_ ? entries_->size() : 0; }
    void Clear() { entries_.reset(); }

    void Invoke(Args... args) const {
        const auto snapshot = entries_;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) {
            if (e.life && !e.life->alive) continue;
            e.call(args...);
        }
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        const void* target = nullptr;
        const std::type_info* type = nullptr;
        MethodBytes method{};
        ListenerId id = 0;
        std::shared_ptr<LifeToken> life;
        std::function<void(Args...)> call;

        bool SameHandler(const Entry& o) const {
            // An id on either side decides alone; a key with id 0 and no type, as from
            // Unlisten(0), matches nothing.
            if (id != 0 || o.id != 0) return id == o.id;
            return target == o.target && type && o.type && *type == *o.type && method == o.method;
        }
    };

    template <class M>
    static MethodBytes BytesOf(M m) {
        static_assert(sizeof(M) <= sizeof(MethodBytes));
        // Zeroing the tail makes equal pointers compare equal: with 8-byte pointers the buffer has
        // 16 bytes and a free function fills 8.
        MethodBytes b{};
        std::memcpy(b.data(), &m, sizeof(M));
        return b;
    }

    template <class T, class M>
    static Entry MakeEntry(T* target, M method) {
        Entry e;
        e.target = target;
        e.type = &typeid(M);
        e.method = BytesOf(method);
        if constexpr (std::derived_from<T, Object>) e.life = target->Life();
        return e;
    }
    template <class F>
    static Entry MakeFreeEntry(F fn) {
        Entry e;
        e.type = &typeid(F);
        e.method = BytesOf(fn);
        return e;
    }

    void Add(Entry e) {
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_)
                             : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        entries_ = std::move(next);
    }
    void RemoveLast(const Entry& key) {
        if (!entries_) return;
        // Detaching A from A, B, A tests index 2 first and leaves A, B.
        for (auto i = entries_->size(); i-- > 0;) {
            if ((*entries_)[i].SameHandler(key)) {
                auto next = std::make_shared<std::vector<Entry>>(*entries_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entries_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const std::vector<Entry>> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace Engine
