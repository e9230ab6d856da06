#pragma once
// One state-to-clip binding of a character: the state, its hash, the placeholder clip the
// controller was authored with, and the path of the real clip asset.
#include <string>

namespace Qolibs {

struct AnimatBindVO {
    std::string stateName;
    int hashName = 0;
    std::string clipName;
    std::string clipPath;
};

}  // namespace Qolibs
