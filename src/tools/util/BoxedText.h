#pragma once
// Boxed values as the reflection messages print them: the general text form, "null" for none, an
// enum value by its first listed name (its number when no name has it), an object by its class's
// full name, and an argument list as its values separated by ", ".
#include <span>
#include <string>

#include "engine/lua/BoxedValue.h"

namespace ShaderVariantCollector {

std::string BoxedText(const engine::BoxedValue& value);
std::string BoxedText(std::span<const engine::BoxedValue> values);

}  // namespace ShaderVariantCollector
