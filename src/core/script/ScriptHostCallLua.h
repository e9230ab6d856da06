#pragma once
#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

// Boots one script file for the scene object it sits on: one second after start the script runs
// and its returned table's "setup" receives the table and this scene object.
class ScriptHostCallLua : public engine::MonoBehaviour {
public:
    // The script file, relative to the resource roots.
    std::string luaPath;

    // The persistent copy when it exists, otherwise the packaged one.
    static std::string GetLuaScriptPath(const std::string& luaPath);

    void Start() override;
};

}  // namespace Qolibs
