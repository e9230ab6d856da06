#pragma once
// Life-cycle reports of object templates: a script registers a function and a table under a
// template name; LifeCycleCompoment instances of that template then report "Awake" and "Start"
// through CheckTrigger. The first registration of a name stays until it is removed; a later
// registration replays nothing. One instance, made on first use; main thread only (asserted).
#include <functional>
#include <map>
#include <string>

#include "engine/lua/LuaTable.h"

namespace Qolibs {

struct LifeCycleVo {
    using Call = std::function<void(const engine::LuaTable&, const std::string&)>;

    LifeCycleVo(std::string sourceName, Call callBackFun, engine::LuaTable callObj)
        : SourceName(std::move(sourceName)), CallBackFun(std::move(callBackFun)), CallObj(std::move(callObj)) {}

    std::string SourceName;
    Call CallBackFun;
    engine::LuaTable CallObj;
};

class LifeCyclelManager {
public:
    static LifeCyclelManager& Instance();

    // Nothing when the name is empty, a value is missing or the name is registered already.
    void AddRegister(const std::string& name, LifeCycleVo::Call callBackFun, engine::LuaTable callObj);
    void RemoveRegister(const std::string& name);
    void CheckTrigger(const std::string& name, const std::string& lifeCycleName);

    // Drops every registration, for tests.
    void Clear() { mLifeCycleDic.clear(); }

private:
    std::map<std::string, LifeCycleVo, std::less<>> mLifeCycleDic;
};

}  // namespace Qolibs
