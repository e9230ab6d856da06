#include "resources/update/ZipDownLoadManager.h"

#include "engine/io/PlayerPrefs.h"

namespace Qolibs {

ZipDownLoadManager* ZipDownLoadManager::Instance() {
    static ZipDownLoadManager instance;
    return &instance;
}

bool ZipDownLoadManager::IsHasMatchSign() const { return engine::PlayerPrefs::GetInt(ZIP_DOWNLOADING_CORE_FILR) == 1; }

void ZipDownLoadManager::DelMatchSign() {
    engine::PlayerPrefs::SetInt(ZIP_DOWNLOADING_CORE_FILR, 0);
    engine::PlayerPrefs::Save();
}

}  // namespace Qolibs
