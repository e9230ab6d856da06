#pragma once
// The manager's record of one script panel, keyed by its name: the panel table it holds, when it
// last opened and closed, whether it is open or waits to be shown again, and the arguments of its
// last open. Records are reused through the manager's pool, never freed while it runs. Main thread.
#include <string>

#include "engine/lua/LuaTable.h"
#include "engine/lua/LuaValue.h"

namespace Qolibs {

struct PopPanelLuaCache {
    std::string panelName;
    engine::LuaTable luaPanel;
    // Real time since start-up of the last close; -1 while open.
    float panelCloseTime = -1;
    // Scaled game time of the last open.
    float panelOpenTime = 0;
    int isPop = 0;
    // 1 is the exclusive full panel; any other value a pop-up or sub-panel.
    int panelType = 0;
    int escapeClose = 0;
    // Seconds a closed panel stays before it is destroyed; -1 means the manager's default.
    float destroyTime = -1;
    int isReShow = 0;
    engine::LuaValue args;

    // Back to the pooled state: no table, no name, no arguments, no times.
    void Clear();
};

}  // namespace Qolibs
