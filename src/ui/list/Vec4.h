#pragma once
// The insets of a scroller's content, in UI units; in templates the array [left, right, top, bottom].
#include "engine/assets/FieldCodec.h"

namespace Qolibs {

struct Vec4 {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

}  // namespace Qolibs

template <>
struct engine::FieldCodec<Qolibs::Vec4>
    : engine::MemberArray<Qolibs::Vec4, &Qolibs::Vec4::left, &Qolibs::Vec4::right, &Qolibs::Vec4::top,
                          &Qolibs::Vec4::bottom> {};
