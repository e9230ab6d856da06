#pragma once
// The manager's record of one script panel, keyed by its name: the panel table it holds, when it
// last opened and closed, whether it is open or waits to be shown again, and the arguments of its
// last open. Records are reused through the manager's pool, never freed while it runs. The close
// time, the delay and the re-show mark are what the manager's per-frame step reads from a packed
// copy: they change only through their setters, which count every write so the copy knows when it
// is stale. Main thread.
#include <cstdint>
#include <string>

#include "engine/lua/LuaTable.h"
#include "engine/lua/LuaValue.h"

namespace Qolibs {

class PopPanelLuaCache {
public:
    std::string panelName;
    engine::LuaTable luaPanel;
    // Scaled game time of the last open.
    float panelOpenTime = 0;
    int isPop = 0;
    // 1 is the exclusive full panel; any other value a pop-up or sub-panel.
    int panelType = 0;
    int escapeClose = 0;
    engine::LuaValue args;

    // Real time since start-up of the last close; -1 while open.
    float panelCloseTime() const { return mPanelCloseTime; }
    void SetPanelCloseTime(float time);
    // Seconds a closed panel stays before it is destroyed; -1 means the manager's default.
    float destroyTime() const { return mDestroyTime; }
    void SetDestroyTime(float seconds);
    int isReShow() const { return mIsReShow; }
    void SetIsReShow(int mark);

    // How many writes the setters above have taken, over every record.
    static uint64_t TimingWrites() { return sTimingWrites; }

    // Back to the pooled state: no table, no name, no arguments, no times.
    void Clear();

private:
    float mPanelCloseTime = -1;
    float mDestroyTime = -1;
    int mIsReShow = 0;

    static inline uint64_t sTimingWrites = 0;
};

}  // namespace Qolibs
