#pragma once
// LuaValue and LuaArgs with every alternative complete.
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaFwd.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/LuaTable.h"
