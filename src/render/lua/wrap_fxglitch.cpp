/*
 * Enters five render components in the shared component factory, each under a string equal to its
 * class name, and builds no Lua class for them, so this function gives scripts no methods or
 * properties on them.
 */
#include "render/lua/wrap_fxglitch.h"

#include "engine/assets/ComponentFactory.h"
#include "render/GetRT.h"
#include "render/GhostShadow.h"
#include "render/GlitchDigitalStripe.h"
#include "render/GlitchFullMatCtr.h"
#include "render/MotionEffectScript.h"

namespace Qolibs {

void RegisterGlitchEffects() {
    auto& factory = engine::ComponentFactory::Instance();
    factory.Register<GhostShadow>("GhostShadow");
    factory.Register<MotionEffectScript>("MotionEffectScript");
    factory.Register<GlitchFullMatCtr>("GlitchFullMatCtr");
    factory.Register<GetRT>("GetRT");
    factory.Register<GlitchDigitalStripe>("GlitchDigitalStripe");
}

}  // namespace Qolibs
