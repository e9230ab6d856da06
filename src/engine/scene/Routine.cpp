/*
 * Turns each co_await in a routine into a wait handed to the scheduler or a jump into a nested
 * routine. A nested routine borrows the run of the one awaiting it and returns through its
 * continuation; the outermost one marks the run finished. Each Routine owns its coroutine frame
 * and destroys it.
 */
#include "engine/scene/Routine.h"

#include <utility>

#include "engine/runtime/Time.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {
namespace {
using Phase = detail::Wait::Phase;

Routine::WaitAwaiter Until(std::function<bool()> ready) { return {{Phase::AfterUpdate, std::move(ready)}}; }
}  // namespace

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) const { return Until(nullptr); }

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) const {
    return {{Phase::EndOfFrame, nullptr}};
}

// The deadline is fixed when the wait is reached: 2.5 seconds awaited at time 10 is ready at the
// first check at or after 12.5.
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds wait) const {
    return Until([deadline = Time::time() + wait.seconds] { return Time::time() >= deadline; });
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) const {
    return Until([deadline = Time::unscaledTime() + wait.seconds] { return Time::unscaledTime() >= deadline; });
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) const {
    return Until(std::move(wait.predicate));
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile wait) const {
    return Until([predicate = std::move(wait.predicate)] { return !predicate(); });
}

void Routine::WaitAwaiter::await_suspend(Handle awaiting) {
    RoutineScheduler::Instance().Suspend(*awaiting.promise().run, std::move(wait), awaiting);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle ending) noexcept {
    promise_type& promise = ending.promise();
    // A nested routine leaves the run unfinished, since the routine awaiting it still has to go
    // on.
    if (promise.continuation) return promise.continuation;
    if (promise.run != nullptr) promise.run->finished = true;
    return std::noop_coroutine();
}

Routine::Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test a self-move would destroy the frame it is about to keep.
    if (this != &other) {
        if (mHandle) mHandle.destroy();
        mHandle = std::exchange(other.mHandle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (mHandle) mHandle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& nested = mHandle.promise();
    // Set before the nested routine is resumed, because its first wait reads the run from its own
    // promise.
    nested.run = awaiting.promise().run;
    nested.continuation = awaiting;
    return mHandle;
}

void Routine::await_resume() const {
    // An exception that ended the nested routine surfaces at the co_await, where the awaiting
    // routine can catch it.
    if (mHandle && mHandle.promise().error) std::rethrow_exception(mHandle.promise().error);
}

}  // namespace engine
