#pragma once
#include "engine/lua/LuaValue.h"
#include "resources/update/UpdateState.h"

namespace Qolibs {

// The scripts' table that hears the loose-file update: its "onResStateHandler" receives the
// state followed by the report's arguments. A report made while no table is set is dropped.
class ResDownLoadHandler {
public:
    static engine::LuaTable LuaHandler();
    static void SetLuaHandler(engine::LuaTable handler);
    static void SetState(UpdateState updateState, const engine::LuaArgs& args = {});
};

}  // namespace Qolibs
