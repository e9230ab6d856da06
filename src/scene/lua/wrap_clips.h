#pragma once
// Qolibs.DynamicAnimation, Qolibs.AnimatorUtil, Qolibs.TimeLineController (with its table class
// DictionaryKIntVHash_TimeLine) and Qolibs.AnimPreview for the scripts, with the engine's clip
// player they drive; once per process.
namespace Qolibs {

void RegisterClipsLua();

}  // namespace Qolibs
