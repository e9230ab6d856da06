#include "engine/lua/LuaRegistry.h"

#include <algorithm>

namespace engine {

LuaRegistry& LuaRegistry::Instance() {
    static LuaRegistry registry;
    return registry;
}

void LuaRegistry::Add(LuaClassInfo& info) {
    if (std::find(mClasses.begin(), mClasses.end(), &info) == mClasses.end()) mClasses.push_back(&info);
}

void LuaRegistry::Add(LuaEnumInfo& info) {
    if (std::find(mEnums.begin(), mEnums.end(), &info) == mEnums.end()) mEnums.push_back(&info);
}

}  // namespace engine
