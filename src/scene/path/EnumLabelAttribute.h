#pragma once
// An inspector label and display order for an enumeration field. Editor data only: nothing in the
// player reads it.
#include <string>
#include <utility>
#include <vector>

namespace PathLibTools {

struct EnumLabelAttribute {
    std::string label;
    std::vector<int> order;

    explicit EnumLabelAttribute(std::string label, std::vector<int> order = {})
        : label(std::move(label)), order(std::move(order)) {}
};

}  // namespace PathLibTools
