#pragma once

#include <cstddef>
#include <deque>
#include <typeinfo>

namespace Engine {

// A small table of values keyed by a C++ type. Keys compare by the address of the type's
// type_info, never by its name, so a look-up each frame costs a few pointer compares; should
// one type ever show two addresses it only gets two entries, each correct on its own.
template <class Value>
class TypeTable {
public:
    template <class T>
    Value* Find() {
        const std::type_info* key = &typeid(T);
        for (Entry& e : entries_) {
            if (e.type == key) return &e.value;
        }
        return nullptr;
    }
    // The entry for T, made with `make()` when there is none yet. References stay valid.
    template <class T, class Make>
    Value& FindOrAdd(Make&& make) {
        if (Value* v = Find<T>()) return *v;
        entries_.push_back({&typeid(T), make()});
        return entries_.back().value;
    }
    template <class Call>
    void ForEach(Call call) {
        for (Entry& e : entries_)
            call(e.value);
    }
    void Clear() { entries_.clear(); }
    // How many entries there are; a new one takes this place in ForEach's order.
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        const std::type_info* type;
        Value value;
    };
    std::deque<Entry> entries_;
};

}  // namespace Engine
