/*
 * Prints the float to its shortest digits and reads them back as a double, so the widening adds no
 * stray digits to the text.
 */
#include "tools/skilleditor/FloatText.h"

#include <array>
#include <charconv>

#include "engine/text/TextForm.h"

namespace SkillEditor {

std::string FloatText(float value) {
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    double shortest = value;
    std::from_chars(digits.data(), written.ptr, shortest);
    return engine::TextForm::Of(shortest);
}

}  // namespace SkillEditor
