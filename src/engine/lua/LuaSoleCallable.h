#pragma once
// Where a thunk finds its callable without asking Lua for the closure's upvalue, a library call
// on every call from a script. One thunk serves every registered callable of one type (of one
// class, for members): a captureless lambda is made in place, and a function or member pointer
// is kept here while it is the only one of its type ever registered. A second, different one
// makes every thunk of that type read its upvalue again, for the environments made before and
// after alike. Registration (Record) happens on the main thread, before any closure of the
// callable exists; Get may be called on any thread that runs scripts.
#include <atomic>
#include <cstring>
#include <type_traits>

namespace engine {

// `Owner` is the class of a member (void for statics); `F` the callable's type.
template <class Owner, class F>
class LuaSoleCallable {
public:
    static void Record(const F& callable) {
        if constexpr (kKept) {
            const State state = sState.load(std::memory_order_relaxed);
            if (state == State::kNone) {
                Store<F>::callable = callable;
                sState.store(State::kSole, std::memory_order_release);
            } else if (state == State::kSole && std::memcmp(&Store<F>::callable, &callable, sizeof(F)) != 0) {
                sState.store(State::kSeveral, std::memory_order_release);
            }
        }
    }

    // The callable, or nullptr when the closure's own copy must be read.
    static const F* Get() {
        if constexpr (kMadeInPlace)
            return &Store<F>::callable;
        else if constexpr (kKept)
            return sState.load(std::memory_order_acquire) == State::kSole ? &Store<F>::callable : nullptr;
        else
            return nullptr;
    }

private:
    enum class State { kNone, kSole, kSeveral };
    // Every object of an empty callable type does the same; what else can be kept here is a
    // plain pointer. (A lambda capturing other lambdas always reads its closure's copy.)
    static constexpr bool kMadeInPlace = std::is_empty_v<F> && std::is_default_constructible_v<F>;
    static constexpr bool kKept = std::is_pointer_v<F> || std::is_member_pointer_v<F>;

    // A member template, so that a callable that cannot be stored never instantiates one.
    template <class G>
    struct Store {
        static inline G callable{};
    };
    static inline std::atomic<State> sState{State::kNone};
};

}  // namespace engine
