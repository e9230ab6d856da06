#pragma once
// Where class descriptions keep what they hold for the life of the process: members' qualified
// names and the callables of each overload set. It hands out pieces of large blocks and frees
// none, so that describing thousands of members at start-up touches a few blocks instead of
// allocating a heap node per name and per set, and so that whatever a description or a
// reflective caller points at never moves. Only registration allocates, on the main thread. The
// blocks stay reachable from a global to the end of the process, on purpose: nothing needs them
// freed at exit.
#include <cstddef>
#include <initializer_list>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

class LuaRegistrationArena {
public:
    // `size` bytes aligned to `align` (at most that of std::max_align_t).
    static void* Allocate(std::size_t size, std::size_t align);

    // The parts joined, followed by a NUL that the view does not count: data() is a C string.
    static std::string_view Join(std::initializer_list<std::string_view> parts);

    // A copy of `items`, which must be trivially copyable, with room for `extra` more after them.
    template <class T>
    static std::span<T> Copy(std::span<const T> items, std::size_t extra) {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
        T* copy = static_cast<T*>(Allocate(sizeof(T) * (items.size() + extra), alignof(T)));
        for (std::size_t i = 0; i < items.size(); ++i) new (copy + i) T(items[i]);
        return {copy, items.size() + extra};
    }
};

}  // namespace engine
