#pragma once
// Runs a step when the scope ends, by return or by exception: for state that a handler sets for
// the length of a call and must give back even when a callback raises.
#include <utility>

namespace Qolibs {

template <class Step>
class ScopeExit {
public:
    explicit ScopeExit(Step step) : mStep(std::move(step)) {}
    ~ScopeExit() { mStep(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Step mStep;
};

}  // namespace Qolibs
