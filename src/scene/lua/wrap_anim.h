#pragma once
// Engine.Animator, Engine.AnimatorStateInfo, Qolibs.AnimatCtrl (with its tables AnimCallKey and
// DictionaryKIntVHashClip) and Qolibs.ModelAnimatAttr for the scripts; once per process.
namespace Qolibs {

void RegisterAnimLua();

}  // namespace Qolibs
