#pragma once
// Makes the tween player known to object templates as "UITweenPlayer", with its fields RunFinish,
// triggerType and dataArray; each entry carries its fields by name, its target (TweenObj) as a
// path below the player's object ("" for the object itself, missing for none), its colours as
// [r, g, b, a], its vectors as [x, y, z] and its curve as [[time, value, inTangent, outTangent], ...].
// A player written back (when its object is copied or captured) keeps the targets below its object.
// Call once at start-up.
namespace Qolibs {

class UITweenPlayerTemplate {
public:
    static void Register();
};

}  // namespace Qolibs
