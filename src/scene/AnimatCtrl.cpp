#include "scene/AnimatCtrl.h"

#include "resources/cache/OnlyPCLoader.h"

namespace Qolibs {

IALoader* AnimatCtrl::ResLoader = OnlyPCLoader::Ins();

}  // namespace Qolibs
