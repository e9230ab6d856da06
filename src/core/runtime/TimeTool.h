#pragma once
#include <functional>

#include "engine/lua/LuaValue.h"
#include "engine/scene/MonoBehaviour.h"

namespace ZmTools {

// Calls a callback once after a delay of game (scaled) time.
class TimeTool : public engine::MonoBehaviour {
public:
    using CallBack = std::function<void(const engine::LuaArgs&)>;

    // Added on first use to the main camera's object; without a main camera to "[LAUNCH]", and
    // when that is missing too, to "[SCamera]".
    static TimeTool* Instance();
    static void delayCall(float time, CallBack callback, engine::LuaArgs datas);
};

}  // namespace ZmTools
