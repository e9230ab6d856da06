#pragma once
// A dynamic_cast answered from memory once asked for an object's class. A cast that fails walks
// the object's whole class tree comparing type names, and the scene's type searches (a component
// search on every object a walk visits, every frame) ask the same few questions of the same few
// classes over and over.
//
// What is remembered, per (object's class, cast), is the offset from the From part of the object
// to its To part, or that there is none. Every object of one class shares it, for no class of
// ours inherits virtually; the From class must appear once in any class derived from it (a
// component is one component), or which From part a pointer names would change the answer.
// Each thread keeps its own memory, so nothing is shared and nothing locked. A slot two
// questions share is taken by the last asked: a cast asked again after that is worked out again.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace memo_cast {

struct Answer {
    const std::type_info* objectClass = nullptr;
    const void* cast = nullptr;
    std::ptrdiff_t offset = 0;
};
inline constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
inline constexpr int kSlotBits = 9;
inline constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
inline thread_local Answer answers[kSlots];

// Each cast's own address, naming it in the memory.
template <class From, class To>
inline constexpr char kCast = 0;

inline std::size_t SlotOf(const std::type_info* objectClass, const void* cast) {
    const auto mixed = (reinterpret_cast<std::uintptr_t>(objectClass) ^
                        reinterpret_cast<std::uintptr_t>(cast) * 0x9E3779B97F4A7C15ull) *
                       0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(mixed >> (64 - kSlotBits));
}

template <class To, class From>
To* Remembered(From* object) {
    const std::type_info* objectClass = &typeid(*object);
    const void* cast = &kCast<std::remove_cv_t<From>, std::remove_cv_t<To>>;
    Answer& answer = answers[SlotOf(objectClass, cast)];
    if (answer.objectClass != objectClass || answer.cast != cast) {
        To* found = dynamic_cast<To*>(object);
        answer = {
            objectClass, cast,
            found == nullptr ? kNone : reinterpret_cast<const char*>(found) - reinterpret_cast<const char*>(object)};
        return found;
    }
    if (answer.offset == kNone) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    return reinterpret_cast<To*>(reinterpret_cast<Byte*>(object) + answer.offset);
}

}  // namespace memo_cast

// dynamic_cast<To*>(object), object not null.
template <class To, class From>
To* MemoCast(From* object) {
    // Up to a base, or to the class itself: nothing to look at.
    if constexpr (std::is_base_of_v<std::remove_cv_t<To>, std::remove_cv_t<From>>) {
        return object;
    } else {
        return memo_cast::Remembered<To>(object);
    }
}

}  // namespace engine
