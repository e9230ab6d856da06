#pragma once
// Numbers of JSON assets that come from outside, read with their range checked: the JSON reader's
// own get<int>() and get<float>() convert a value out of range as the C++ cast does, which is
// undefined behaviour. Each reader throws nlohmann::json::type_error (code 302, the reader's own
// code for a value of the wrong kind) naming what the value was for. Stateless; any thread.
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace engine::JsonNumbers {

// An integral number (written 7 or 7.0) within int's range.
int Index(const nlohmann::json& value, std::string_view what);
// A list of such numbers.
std::vector<int> Indices(const nlohmann::json& list, std::string_view what);
// A finite number within float's range.
float Finite(const nlohmann::json& value, std::string_view what);

}  // namespace engine::JsonNumbers
