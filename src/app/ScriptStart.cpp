/*
 * Tracks one attempt at the Lua start in two file-level variables. Watch clears the flag, Begin
 * sets it while the watched action runs, and EndAttempt stores a result only if it was set, so an
 * action that never reaches Begin leaves the previous result as it was.
 */
#include "app/ScriptStart.h"

#include <exception>

#include "core/script/LuaModule.h"

namespace qoclient {
namespace {
bool gAttempting = false;
std::string gFailure;

// The end of the attempt begun inside a watched callback, if one began.
void EndAttempt(std::string failure) {
    if (!gAttempting) return;
    gAttempting = false;
    gFailure = std::move(failure);
}
}  // namespace

void ScriptStart::Begin() { gAttempting = true; }

std::function<void()> ScriptStart::Watch(std::function<void()> action) {
    return [action = std::move(action)] {
        gAttempting = false;
        try {
            if (action) action();
        } catch (const std::exception& error) {
            const std::string what = error.what();
            // Keeps "a" of "a\nb"; without a line break find gives npos and substr keeps the whole
            // text.
            EndAttempt(what.substr(0, what.find('\n')));
            throw;
        }
        const bool hasMain = Qolibs::LuaModule::Instance().GetLuaFunction("main").IsValid();
        EndAttempt(hasMain ? "" : "Main defines no function \"main\"");
    };
}

const std::string& ScriptStart::Failure() { return gFailure; }

}  // namespace qoclient
