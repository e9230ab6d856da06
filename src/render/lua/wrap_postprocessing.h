#pragma once

namespace Qolibs {

// Registers the post-process chain for the scripts at the top level as "PostProcessing", every
// public field and operation under its own name, with its kernel sizes as
// "PostProcessing.KernelSize", and its effect manager as "VornekFX.PostProcessingEffectManager".
// Registration time only.
void RegisterPostProcessingLua();

}  // namespace Qolibs
