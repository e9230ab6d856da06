/*
 * Stores a panel's record and counts each setter call, even one that repeats the old value, in one
 * counter shared by all records.
 */
#include "ui/panel/PopPanelLuaCache.h"

namespace Qolibs {

void PopPanelLuaCache::SetPanelCloseTime(float time) {
    mPanelCloseTime = time;
    ++sTimingWrites;
}

void PopPanelLuaCache::SetDestroyTime(float seconds) {
    mDestroyTime = seconds;
    ++sTimingWrites;
}

void PopPanelLuaCache::SetIsReShow(int mark) {
    mIsReShow = mark;
    ++sTimingWrites;
}

void PopPanelLuaCache::Clear() {
    luaPanel = {};
    panelName.clear();
    args = {};
    SetPanelCloseTime(-1);
    SetDestroyTime(-1);
}

}  // namespace Qolibs
