#pragma once
// Names and places of the asset pipeline: suffixes, folders, file names, the JSON keys of the
// version files, two content-server flags, and the two 8-character DES keys.
#include <string>
#include <string_view>

namespace Qolibs {

class AssetSetting {
public:
    static constexpr std::string_view ConfigSuffix = ".b";
    static constexpr std::string_view ABSuffix = ".k";
    static constexpr std::string_view LuaSuffix = ".lua";
    static constexpr std::string_view ArtsDir = "arts";
    static constexpr std::string_view ExtraUnPackDir = "extra";

    static constexpr std::string_view ABRes = "assetBundle";
    static constexpr std::string_view IOS = "ios";
    static constexpr std::string_view Android = "android";
    static constexpr std::string_view Windows = "windows";
    static constexpr std::string_view AssetBundleBuildRelPath = "PackAssets";
    static constexpr std::string_view CdnVersionDir = "version";
    static constexpr std::string_view PcInfoConfig = "info.config";
    static constexpr std::string_view FileListName = "VersionFileList.b";
    static constexpr std::string_view SubZipListName = "subZipList.b";
    static constexpr std::string_view SubZipFileListName = "subZipFileList.b";
    static constexpr std::string_view VersionJsonName = "version.json";
    static constexpr std::string_view SubZipVersionJsonName = "subZipVersion.json";
    static constexpr std::string_view SubZipDir = "subZip";
    // The packaging names the zip packages after this composite format.
    static constexpr std::string_view SubZipName = "brisel.vornek.{0}.zip";
    static constexpr std::string_view ResMappingABFile = "ResMappingAB.b";
    static constexpr std::string_view ResPathMappingABFile = "ResPathMappingAB.b";
    static constexpr std::string_view ABArelationsFile = "ABArelations.b";
    static constexpr std::string_view ResMappingABTxt = "ResMappingAB.txt";
    static constexpr std::string_view ResPathMappingABTxt = "ResPathMappingAB.txt";
    static constexpr std::string_view ABArelationsTxt = "ABArelations.txt";
    static constexpr std::string_view ResLanFileMapping = "lan_mapping.b";
    static constexpr std::string_view ResLanABRelationMapping = "lan_arelations.b";
    static constexpr std::string_view ResFileMapping_PC = "fmapping_pc.b";
    static constexpr std::string_view ResLanFileMapping_PC = "lan_fmapping_pc.b";

    // Keys of "version.json".
    static constexpr std::string_view VersionKey = "packageVersion";
    static constexpr std::string_view ProVersionKey = "packageProjectVersion";
    static constexpr std::string_view ArtVersionKey = "packageArtVersion";
    static constexpr std::string_view PrefixVersionKey = "prefix_version_str";
    static constexpr std::string_view FileListAppendHashNameKey = "fileListAppendHashNameKey";
    static constexpr std::string_view FileListMd5Key = "versionFileListMd5";
    static constexpr std::string_view FileListSizeKey = "versionFileListSize";
    static constexpr std::string_view IsNeedLoadZipKey = "isNeedLoadZip";
    static constexpr std::string_view PackTimeKey = "packTime";

    // Keys of "subZipVersion.json".
    static constexpr std::string_view SubZipListContentCountKey = "subZipListContentCount";
    static constexpr std::string_view SubZipListContentSizeKey = "subZipListContentSize";
    static constexpr std::string_view SubZipListAppendHashNameKey = "subZipListAppendHashNameKey";
    static constexpr std::string_view SubZipListMd5Key = "subZipListMd5";
    static constexpr std::string_view SubZipListSizeKey = "subZipListSize";
    static constexpr std::string_view SubZipFileListAppendHashNameKey = "subZipFileListAppendHashNameKey";
    static constexpr std::string_view SubZipFileListMd5Key = "subZipFileListMd5";
    static constexpr std::string_view SubZipFileListSizeKey = "subZipFileListSize";
    static constexpr std::string_view SubZipPackTimeKey = "packTime";

    // The content server's loose files and zip files carry hash-tagged names.
    static bool IsCdnAppendHash() { return mIsCdnAppendHash; }
    static bool IsCdnZipAppendHash() { return mIsCdnZipAppendHash; }

    // The DES key of script and data files, and that of game-server payloads: the last 8
    // characters of the MD5 text of their settings seeds, derived on first read and kept.
    static const std::string& CommonKey();
    static const std::string& ProtocolKey();

private:
    static constexpr bool mIsCdnAppendHash = true;
    static constexpr bool mIsCdnZipAppendHash = true;
};

}  // namespace Qolibs
