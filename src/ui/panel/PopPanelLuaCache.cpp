#include "ui/panel/PopPanelLuaCache.h"

namespace Qolibs {

void PopPanelLuaCache::Clear() {
    luaPanel = {};
    panelName.clear();
    args = {};
    panelCloseTime = -1;
    destroyTime = -1;
}

}  // namespace Qolibs
