#pragma once
// The insets of a scroller's content, in UI units.
namespace Qolibs {

struct Vec4 {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

}  // namespace Qolibs
