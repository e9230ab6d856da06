#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "resources/AssetsConfigVo.h"

namespace Qolibs {

// The module split table: for each numbered module, which content it covers and whether it ships
// in the package (split or whole layout); loaded once per start from
// "arts/config/androidResData{split type}.txt". Also the owner of three preference signs, which
// record an unfinished update of start-up-matched modules or a request to clear content. The
// framework's signs are saved as soon as they change: their purpose is crash recovery.
class AssetsUtils {
public:
    static constexpr int mRemainAssetsModuleType = 10000;

    static constexpr const char* START_UP_MATCH_VERSION = "START_UP_MATCH_VERSION";
    static constexpr const char* CLEAN_GAME_RES = "CLEAN_GAME_RES";
    static constexpr const char* CLEAN_ZIP_GAME_RES = "CLEAN_ZIP_GAME_RES";

    static AssetsUtils* Instance();

    // Loads the table through the resource cache; callBack(false) when the text asset is missing.
    // A malformed table throws and calls nothing back.
    void Init(const std::string& resSplitType, std::function<void(bool)> callBack);
    // Throws std::runtime_error with the table's own messages on a malformed table; the maps
    // are then left partly filled.
    void ParseJsonStr(const std::string& jsonStr);
    const std::string& GetJsonStr() const { return mJsonStr; }
    bool IsStarUpAutoUpdate(int moduleType) const;
    int GetAssetsModuleType(const std::string& name) const;
    bool IsStartUpMatchVersion(const std::string& name) const;
    bool IsAssetsInStream(bool isWholeApk, const std::string& name) const;
    std::vector<std::string> GetContainResList(bool isWholeApk, const std::vector<int>& moduleTypeList) const;
    // nullptr when no record of that layout covers the name.
    const AssetsConfigVo* GetAssetsConfigVo(bool isWholeApk, const std::string& name) const;
    void CheckAddMatchSign(const std::vector<int>& moduleTypeList);
    void CheckDelMatchSign(const std::vector<int>& moduleTypeList);

    void AddMatchSign();
    void DelMatchSign();
    bool IsHasMatchSign() const;
    void AddCleanResSign(bool isAddClearGameResSign = true, bool isAddClearZipResSign = true);
    void DelCleanResSign(bool isDelClearGameResSign = true, bool isDelClearZipResSign = true);
    bool IsHasCleanResSign(bool isCheckClearGameResSign = true, bool isCheckClearZipResSign = true) const;

private:
    // Names the module queries cover: ".lua", ".k" and ".b" files and the "extra" folder.
    static bool IsCovered(const std::string& name);
    static bool EntryMatches(const std::string& entry, const std::string& name);
    void AddEntries(AssetsConfigVo& record, const std::string& list, bool whole);

    std::string mJsonStr;
    std::map<int, std::shared_ptr<AssetsConfigVo>> mModuleAssetConfigDic;
    std::unordered_map<std::string, std::shared_ptr<AssetsConfigVo>> mResAssetsConfigDic;
    std::vector<int> mMatchVersionList;
};

}  // namespace Qolibs
