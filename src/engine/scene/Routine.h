#pragma once
// Routines: work that runs over several frames, written as C++20 coroutines. A routine returns
// Routine and waits with co_await on one of the waits below, on an asynchronous operation
// (a std::shared_ptr to an AsyncOperation or a type derived from it) or on another Routine, which
// then runs nested until it ends. A component starts a routine with StartCoroutine; the routine
// stops when it ends, when it is stopped, or with its component.
//
// Every wait lasts at least until the next frame, except the end-of-frame wait, which ends after
// this frame's LateUpdate. Waits for time and conditions are checked after Update.
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/runtime/AsyncOperation.h"

namespace engine {

struct NextFrame {};
struct WaitForEndOfFrame {};
// Scaled game time: a time scale of 0 holds it.
struct WaitForSeconds {
    float seconds = 0;
};
// Unscaled time.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

class RoutineScheduler;

namespace detail {
struct RoutineRun;

struct Wait {
    enum class Phase { AfterUpdate, EndOfFrame };
    Phase phase = Phase::AfterUpdate;
    std::function<bool()> ready;  // none: ready once the phase comes round
};
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        detail::Wait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle awaiting);
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle ending) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineRun* run = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) const;
        WaitAwaiter await_transform(WaitForEndOfFrame) const;
        WaitAwaiter await_transform(WaitForSeconds wait) const;
        WaitAwaiter await_transform(WaitForSecondsRealtime wait) const;
        WaitAwaiter await_transform(WaitUntil wait) const;
        WaitAwaiter await_transform(WaitWhile wait) const;
        template <std::derived_from<AsyncOperation> Operation>
        WaitAwaiter await_transform(std::shared_ptr<Operation> operation) const {
            return {{detail::Wait::Phase::AfterUpdate,
                     [operation = std::move(operation)] { return !operation || operation->isDone(); }}};
        }
        Routine& await_transform(Routine& nested) const noexcept { return nested; }
        Routine&& await_transform(Routine&& nested) const noexcept { return std::move(nested); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaiting a routine runs it nested; its exception comes out of the co_await.
    bool await_ready() const noexcept { return !mHandle || mHandle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const;

private:
    friend class RoutineScheduler;

    explicit Routine(Handle handle) : mHandle(handle) {}

    Handle mHandle;
};

}  // namespace engine
