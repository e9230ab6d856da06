/*
 * Resolves a C++ type to its registered description, trying classes before enums, and reads names
 * through whichever pointer is set.
 */
#include "tools/util/Type.h"

#include "engine/lua/LuaRegistry.h"

namespace ShaderVariantCollector {

Type Type::Of(std::type_index type) {
    const engine::LuaRegistry& registry = engine::LuaRegistry::Instance();
    if (const engine::LuaClassInfo* info = registry.FindClass(type)) return info;
    // A null result converts to a Type that tests false.
    return registry.FindEnum(type);
}

const std::string& Type::FullName() const {
    // Static because the returned reference must outlive the call.
    static const std::string null = "null";
    return mClass ? mClass->name : mEnum ? mEnum->name : null;
}

const std::string& Type::Module() const {
    static const std::string none;
    return mClass ? mClass->module : mEnum ? mEnum->module : none;
}

}  // namespace ShaderVariantCollector
