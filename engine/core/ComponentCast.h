#pragma once
// `componentCast<T>(c)` answers what `dynamic_cast<T*>(c)` answers, faster when
// asked again: whether a component of one concrete class is a T never changes,
// so the answer is kept per (T, concrete class) and read back with a pointer
// compare. A plain dynamic_cast walks the class chain and compares type names
// at each step; searches for a component type over many objects do that per
// component per frame. The tables are per thread, so parallel runs share none.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace eng {

namespace detail {

// Open addressing on the type_info address; 0 marks a free slot.
template <class T>
struct CastAnswers {
    static constexpr std::size_t kSlots = 512;
    const std::type_info* types[kSlots] = {};
    bool isA[kSlots] = {};
};

}  // namespace detail

template <class T>
T* componentCast(Component* c) {
    if constexpr (std::is_same_v<std::remove_const_t<T>, Component>) {
        return c;
    } else if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);  // an interface beside Component: no shortcut
    } else {
        if (!c) return nullptr;
        using Answers = detail::CastAnswers<std::remove_const_t<T>>;
        thread_local Answers answers;
        const std::type_info* type = &typeid(*c);
        std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % Answers::kSlots;
        for (std::size_t probe = 0; probe < Answers::kSlots; ++probe, slot = (slot + 1) % Answers::kSlots) {
            if (answers.types[slot] == type) return answers.isA[slot] ? static_cast<T*>(c) : nullptr;
            if (!answers.types[slot]) {
                T* t = dynamic_cast<T*>(c);
                answers.types[slot] = type;
                answers.isA[slot] = t != nullptr;
                return t;
            }
        }
        return dynamic_cast<T*>(c);  // the table is full: ask the long way
    }
}

}  // namespace eng
