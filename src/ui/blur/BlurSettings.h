#pragma once
// The choices of the blur behind panels: what the effect outputs, and how wide its kernel is.
namespace Qolibs {

// Screen: the blurred image is the camera's output. UI: the camera's output stays sharp and the
// blurred image goes to the interface material. OnlyUI: only the interface material gets it.
enum class RenderMode { Screen = 0, UI = 1, OnlyUI = 2 };

enum class BlurKernelSize { Small = 0, Medium = 1, Big = 2 };

}  // namespace Qolibs
