/*
 * Splits the content list into numbered zip packages and describes them in two lists and a version
 * record. Names are first grouped by package; then each package is written or copied into place,
 * and only then measured and hashed. The lists are serialised after that, and the record comes
 * last because it holds their digests, sizes and names. Failures throw and leave what has been
 * written so far in the folder.
 */
#include "SubZipBuild.h"

#include <zip.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/config/AssetSetting.h"
#include "core/io/BinaryUtil.h"
#include "core/data/FileVersionVo.h"
#include "core/crypto/MD5Util.h"
#include "core/io/PathUtil.h"
#include "core/data/ZipVersionVo.h"

namespace qocontent {

namespace fs = std::filesystem;

namespace {

// The package of the longest matching prefix; -1 when none matches.
int PackageOf(const std::map<std::string, int>& packages, const std::string& name) {
    // Zero is a usable package number, so "no match" needs a negative one.
    int package = -1;
    std::size_t longest = 0;
    for (const auto& [prefix, number] : packages) {
        // As the longest prefix decides, {"res/": 1, "res/raw/": -1} packs "res/a.k" into package
        // 1 and leaves "res/raw/b.k" out, because the caller skips negative numbers.
        if (name.starts_with(prefix) && prefix.size() >= longest) {
            package = number;
            longest = prefix.size();
        }
    }
    return package;
}

// Puts the number in place of the three characters "{0}": a pattern "a.{0}.zip" with 3 gives
// "a.3.zip". The pattern must contain the marker, or replace throws.
std::string PackageName(int number) {
    std::string pattern(Qolibs::AssetSetting::SubZipName);
    return pattern.replace(pattern.find("{0}"), 3, std::to_string(number));
}

// Needs at least one name, since libzip creates no file for an archive without entries; the
// caller's groups come into being with their first name. Names must also be unique, which the
// list's keys ensure.
void WriteZip(const fs::path& zipPath, const fs::path& source, const std::vector<std::string>& names) {
    int error = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw std::runtime_error("cannot create " + zipPath.string());
    for (const std::string& name : names) {
        // Offset 0 and length -1 take the whole file. libzip reads the data only in zip_close, so
        // the source files must stay in place until then.
        zip_source_t* file = zip_source_file(archive, (source / name).c_str(), 0, -1);
        if (file == nullptr || zip_file_add(archive, name.c_str(), file, ZIP_FL_ENC_UTF_8) < 0) {
            // A successful zip_file_add hands the source over to the archive; after a failed one
            // it still belongs to this function and must be freed here.
            if (file != nullptr) zip_source_free(file);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + " to " + zipPath.string());
        }
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        throw std::runtime_error("cannot write " + zipPath.string());
    }
}

void WriteText(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int BuildSubZips(const fs::path& source, const Qolibs::BinaryUtil::Dictionary<Qolibs::FileVersionVo>& contentList,
                 const fs::path& out, int version, const SubZipPlan& plan) {
    // Keyed by number, so packages are built in ascending order; a group exists only if some file
    // fell into it.
    std::map<int, std::vector<std::string>> packages;
    Qolibs::BinaryUtil::Dictionary<Qolibs::FileVersionVo> fileList;
    std::int64_t contentSize = 0;
    for (const auto& [name, entry] : contentList) {
        const int package = PackageOf(plan.packageOfPrefix, name);
        if (package < 0) continue;
        packages[package].push_back(name);
        // A copy, so the content list keeps its entry without package fields.
        Qolibs::FileVersionVo vo = entry;
        vo.ZipName = PackageName(package);
        vo.IsCoreRes = plan.corePackages.contains(package);
        fileList.Add(name, vo);
    }

    const fs::path dir = out / std::string(Qolibs::AssetSetting::SubZipDir);
    fs::create_directories(dir);
    Qolibs::BinaryUtil::Dictionary<Qolibs::ZipVersionVo> zipList;
    for (const auto& [number, names] : packages) {
        const std::string zipName = PackageName(number);
        // Replacement bytes are looked up only for packages that got files; for other numbers the
        // entry has no effect.
        if (const auto given = plan.packageBytes.find(number); given != plan.packageBytes.end()) {
            fs::copy_file(given->second, dir / zipName, fs::copy_options::overwrite_existing);
        } else {
            WriteZip(dir / zipName, source, names);
        }
        Qolibs::ZipVersionVo vo;
        vo.Name = zipName;
        // The source size and file count describe the unpacked files, while the total size and
        // digest are taken from the package as served, which may be a replacement file.
        for (const std::string& name : names) vo.SourceSize += static_cast<std::int64_t>(fs::file_size(source / name));
        vo.TotalSize = static_cast<std::int64_t>(fs::file_size(dir / zipName));
        const std::string md5 = Qolibs::MD5Util::GetMd5ByFile((dir / zipName).string());
        vo.CheckMd5 = md5;
        vo.FileMd5 = md5;
        vo.FileCount = static_cast<std::int32_t>(names.size());
        vo.IsCoreRes = plan.corePackages.contains(number);
        contentSize += vo.SourceSize;
        zipList.Add(zipName, vo);
    }

    // Writes one list and answers its hashed name, or an empty one when the plain name is used,
    // together with its digest. The empty name is what the record stores for plain lists.
    const auto writeList = [&](const std::string& bytes, std::string_view plainName) {
        const std::string md5 = Qolibs::MD5Util::GetMD5ByString(bytes);
        const std::string name = plan.hashedList ? Qolibs::PathUtil::GetPathAppendHash(std::string(plainName), md5) : std::string(plainName);
        WriteText(dir / name, bytes);
        return std::pair{plan.hashedList ? name : std::string(), md5};
    };
    const std::string zipListBytes = Qolibs::BinaryUtil::ToObjectBytes(zipList);
    const std::string fileListBytes = Qolibs::BinaryUtil::ToObjectBytes(fileList);
    const auto [zipListName, zipListMd5] = writeList(zipListBytes, Qolibs::AssetSetting::SubZipListName);
    const auto [fileListName, fileListMd5] = writeList(fileListBytes, Qolibs::AssetSetting::SubZipFileListName);
    // Sizes and counts are stored as strings. The content size is the sum of the unpacked files,
    // not of the archives.
    const nlohmann::ordered_json record = {
        {"packageVersion", std::to_string(version)},
        {"packageProjectVersion", ""},
        {"packageArtVersion", ""},
        {"packTime", ""},
        {"subZipListMd5", zipListMd5},
        {"subZipListSize", std::to_string(zipListBytes.size())},
        {"subZipFileListMd5", fileListMd5},
        {"subZipFileListSize", std::to_string(fileListBytes.size())},
        {"subZipListContentCount", std::to_string(fileList.Count())},
        {"subZipListContentSize", std::to_string(contentSize)},
        {"subZipListAppendHashNameKey", zipListName},
        {"subZipFileListAppendHashNameKey", fileListName},
    };
    WriteText(dir / std::string(Qolibs::AssetSetting::SubZipVersionJsonName), record.dump(1, '\t'));
    // Counts packages that received files: a table naming packages 1 and 2 with no match for 2
    // gives 1.
    return static_cast<int>(packages.size());
}

}  // namespace qocontent
