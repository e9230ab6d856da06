#pragma once
// A float as the forms show it: its shortest round-trip digits in the platform's general text
// form ("0.3" for 0.3f, not the double's "0.300000011920929").
#include <string>

namespace SkillEditor {

std::string FloatText(float value);

}  // namespace SkillEditor
