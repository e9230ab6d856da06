#include "resources/AssetsUtils.h"

#include "engine/io/PlayerPrefs.h"

namespace Qolibs {

AssetsUtils* AssetsUtils::Instance() {
    static AssetsUtils instance;
    return &instance;
}

void AssetsUtils::AddMatchSign() {
    engine::PlayerPrefs::SetInt(START_UP_MATCH_VERSION, 1);
    engine::PlayerPrefs::Save();
}

void AssetsUtils::DelMatchSign() {
    mMatchVersionList.clear();
    engine::PlayerPrefs::DeleteKey(START_UP_MATCH_VERSION);
    engine::PlayerPrefs::Save();
}

bool AssetsUtils::IsHasMatchSign() const { return engine::PlayerPrefs::HasKey(START_UP_MATCH_VERSION); }

void AssetsUtils::AddCleanResSign(bool isAddClearGameResSign, bool isAddClearZipResSign) {
    if (isAddClearGameResSign) engine::PlayerPrefs::SetInt(CLEAN_GAME_RES, 1);
    if (isAddClearZipResSign) engine::PlayerPrefs::SetInt(CLEAN_ZIP_GAME_RES, 1);
    engine::PlayerPrefs::Save();
}

void AssetsUtils::DelCleanResSign(bool isDelClearGameResSign, bool isDelClearZipResSign) {
    if (isDelClearGameResSign) engine::PlayerPrefs::DeleteKey(CLEAN_GAME_RES);
    if (isDelClearZipResSign) engine::PlayerPrefs::DeleteKey(CLEAN_ZIP_GAME_RES);
    engine::PlayerPrefs::Save();
}

bool AssetsUtils::IsHasCleanResSign(bool isCheckClearGameResSign, bool isCheckClearZipResSign) const {
    if (!isCheckClearGameResSign && !isCheckClearZipResSign) return false;
    return (!isCheckClearGameResSign || engine::PlayerPrefs::HasKey(CLEAN_GAME_RES)) &&
           (!isCheckClearZipResSign || engine::PlayerPrefs::HasKey(CLEAN_ZIP_GAME_RES));
}

}  // namespace Qolibs
