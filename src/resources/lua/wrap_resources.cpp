#include "resources/lua/wrap_resources.h"

#include <mutex>

#include "engine/lua/LuaRegistry.h"
#include "resources/AssetsUtils.h"
#include "resources/update/ZipDownLoadManager.h"

namespace Qolibs {

void RegisterResourcesLua() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::LuaRegistry::Instance()
            .Class<AssetsUtils>("Qolibs.AssetsUtils")
            .StaticProperty("Instance", &AssetsUtils::Instance)
            .Method("AddMatchSign", &AssetsUtils::AddMatchSign)
            .Method("DelMatchSign", &AssetsUtils::DelMatchSign)
            .Method("IsHasMatchSign", &AssetsUtils::IsHasMatchSign)
            .Method("AddCleanResSign", [](AssetsUtils* a) { a->AddCleanResSign(); })
            .Method("AddCleanResSign", [](AssetsUtils* a, bool gameRes) { a->AddCleanResSign(gameRes); })
            .Method("AddCleanResSign", &AssetsUtils::AddCleanResSign)
            .Method("DelCleanResSign", [](AssetsUtils* a) { a->DelCleanResSign(); })
            .Method("DelCleanResSign", [](AssetsUtils* a, bool gameRes) { a->DelCleanResSign(gameRes); })
            .Method("DelCleanResSign", &AssetsUtils::DelCleanResSign)
            .Method("IsHasCleanResSign", [](AssetsUtils* a) { return a->IsHasCleanResSign(); })
            .Method("IsHasCleanResSign", [](AssetsUtils* a, bool gameRes) { return a->IsHasCleanResSign(gameRes); })
            .Method("IsHasCleanResSign", &AssetsUtils::IsHasCleanResSign);

        engine::LuaRegistry::Instance()
            .Class<ZipDownLoadManager>("Qolibs.ZipDownLoadManager")
            .StaticProperty("Instance", &ZipDownLoadManager::Instance)
            .Method("IsHasMatchSign", &ZipDownLoadManager::IsHasMatchSign)
            .Method("DelMatchSign", &ZipDownLoadManager::DelMatchSign);

        RegisterUpdateLua();
    });
}

}  // namespace Qolibs
