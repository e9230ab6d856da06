#pragma once
// Lets a walk over cells finish when one cell's script raises: each step runs, the first error
// is kept and raised again once the walk is done, so that one error never leaves the list half
// updated. Only std::exception is caught: script errors arrive as engine::LuaException, and any
// other throw passes at once. Main thread only.
#include <exception>

namespace Qolibs {

class FirstError {
public:
    template <class Step>
    void Run(Step step) {
        try {
            step();
        } catch (const std::exception&) {
            if (!mError) mError = std::current_exception();
        }
    }
    void Rethrow() const {
        if (mError) std::rethrow_exception(mError);
    }

private:
    std::exception_ptr mError;
};

}  // namespace Qolibs
