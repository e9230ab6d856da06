#include "ui/UIDropdownUtil.h"

#include <stdexcept>
#include <vector>

#include "engine/ui/Dropdown.h"

namespace Qolibs {

void UIDropdownUtil::AddOptionsLua(engine::Dropdown* dropdown, const std::string& text) {
    if (dropdown == nullptr) throw std::invalid_argument("the drop-down is missing");
    dropdown->AddOptions(std::vector<std::string>{text});
}

}  // namespace Qolibs
