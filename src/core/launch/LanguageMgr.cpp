/*
 * Stores the current language code and passes each change on, first to the single first-listener
 * and then to the others in the order they were added. Setting the code already in use notifies
 * nobody.
 */
#include "core/launch/LanguageMgr.h"

#include <algorithm>

namespace Qolibs {

LanguageMgr* LanguageMgr::Instance() {
    static LanguageMgr instance;
    return &instance;
}

void LanguageMgr::SetLanuage(const std::string& code) {
    if (code == mCurLanguage) return;
    const std::string old = mCurLanguage;
    mCurLanguage = code;
    // A failing listener propagates; the new code stays stored and later listeners do not run.
    if (mFirstUpdateCall) mFirstUpdateCall(old, code);
    // Iterates over a copy, so a listener may add or remove listeners; one removed during the
    // round is still called this time.
    const std::vector<ListenerHandle> listeners = mUpdateCall;
    for (const ListenerHandle& listener : listeners) (*listener)(old, code);
}

const std::string& LanguageMgr::GetLanuage() const { return mCurLanguage; }

LanguageMgr::ListenerHandle LanguageMgr::AddUpdateEvent(Listener listener) {
    auto handle = std::make_shared<Listener>(std::move(listener));
    mUpdateCall.push_back(handle);
    return handle;
}

void LanguageMgr::AddUpdateEvent(const ListenerHandle& listener) {
    if (listener) mUpdateCall.push_back(listener);
}

void LanguageMgr::RemoveUpdateEvent(const ListenerHandle& listener) {
    // Searches from the back, so of duplicates the latest goes: A, B, A becomes A, B. An unknown
    // handle changes nothing.
    auto last = std::find(mUpdateCall.rbegin(), mUpdateCall.rend(), listener);
    if (last != mUpdateCall.rend()) mUpdateCall.erase(std::next(last).base());
}

void LanguageMgr::AddFirstUpdateEvent(Listener listener) { mFirstUpdateCall = std::move(listener); }

void LanguageMgr::RemoveFirstUpdateEvent() { mFirstUpdateCall = nullptr; }

void LanguageMgr::RemoveAllEvent() {
    mFirstUpdateCall = nullptr;
    mUpdateCall.clear();
}

}  // namespace Qolibs
