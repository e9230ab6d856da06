#include "scene/ModelMaterials.h"

#include "resources/cache/OnlyPCLoader.h"

namespace Qolibs {

IALoader* ModelMaterials::ResLoader = OnlyPCLoader::Ins();

}  // namespace Qolibs
