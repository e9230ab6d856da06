#pragma once
#include <vector>

namespace Qolibs {

// The module split table's owner; here its three preference signs, which record an unfinished
// update of start-up-matched modules or a request to clear content. The framework's signs are
// saved as soon as they change: their purpose is crash recovery.
class AssetsUtils {
public:
    static constexpr const char* START_UP_MATCH_VERSION = "START_UP_MATCH_VERSION";
    static constexpr const char* CLEAN_GAME_RES = "CLEAN_GAME_RES";
    static constexpr const char* CLEAN_ZIP_GAME_RES = "CLEAN_ZIP_GAME_RES";

    static AssetsUtils* Instance();

    void AddMatchSign();
    void DelMatchSign();
    bool IsHasMatchSign() const;
    void AddCleanResSign(bool isAddClearGameResSign = true, bool isAddClearZipResSign = true);
    void DelCleanResSign(bool isDelClearGameResSign = true, bool isDelClearZipResSign = true);
    bool IsHasCleanResSign(bool isCheckClearGameResSign = true, bool isCheckClearZipResSign = true) const;

private:
    std::vector<int> mMatchVersionList;
};

}  // namespace Qolibs
