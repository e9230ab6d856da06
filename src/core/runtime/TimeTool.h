#pragma once
#include <functional>

#include "engine/lua/LuaValue.h"
#include "engine/scene/MonoBehaviour.h"

namespace ZmTools {

// Calls a callback once after a delay of game (scaled) time.
class TimeTool : public engine::MonoBehaviour {
public:
    using CallBack = std::function<void(const engine::LuaArgs&)>;

    // Added on first use to "[LAUNCH]", or to "[SCamera]" when that is missing.
    static TimeTool* Instance();
    static void delayCall(float time, CallBack callback, engine::LuaArgs datas);
};

}  // namespace ZmTools
