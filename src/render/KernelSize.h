#pragma once
// How far a bokeh filter reaches: the depth-of-field passes pick their filter pass by it, and the
// circle of confusion is clamped to kernel · 4 + 6 pixels.
namespace Qolibs {

enum class KernelSize { Small = 0, Medium = 1, Large = 2, VeryLarge = 3 };

}  // namespace Qolibs
