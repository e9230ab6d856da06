/*
 * Clears the saved update signs, separately for game resources and for zip resources, testing for
 * each sign before deleting it.
 */
#include "resources/ResourceSigns.h"

#include "resources/AssetsUtils.h"
#include "resources/update/ZipDownLoadManager.h"

namespace Qolibs {

void ResourceSigns::DeleteGameResSigns() {
    AssetsUtils* assets = AssetsUtils::Instance();
    if (assets->IsHasMatchSign()) assets->DelMatchSign();
    // The (true, false) pair limits both calls to the game sign, so a pending zip clean request
    // stays saved.
    if (assets->IsHasCleanResSign(true, false)) assets->DelCleanResSign(true, false);
}

void ResourceSigns::DeleteZipGameResSigns() {
    ZipDownLoadManager* zip = ZipDownLoadManager::Instance();
    if (zip->IsHasMatchSign()) zip->DelMatchSign();
    AssetsUtils* assets = AssetsUtils::Instance();
    if (assets->IsHasCleanResSign(false, true)) assets->DelCleanResSign(false, true);
}

void ResourceSigns::InstallForCore() {
    static ResourceSigns signs;
    IResourceSigns::Install(&signs);
}

}  // namespace Qolibs
