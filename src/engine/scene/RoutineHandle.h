#pragma once
// Names one started routine, for stopping it. Copies name the same routine; an empty handle
// names none.
#include <memory>

namespace engine {

class RoutineScheduler;

namespace detail {
struct RoutineRun;
}

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineRun> run) : mRun(std::move(run)) {}

    // Started, and not yet ended or stopped.
    bool IsRunning() const;

    bool operator==(const RoutineHandle& other) const {
        return !mRun.owner_before(other.mRun) && !other.mRun.owner_before(mRun);
    }

private:
    friend class RoutineScheduler;

    std::shared_ptr<detail::RoutineRun> lock() const { return mRun.lock(); }

    std::weak_ptr<detail::RoutineRun> mRun;
};

}  // namespace engine
