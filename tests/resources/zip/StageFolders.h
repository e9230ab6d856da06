#pragma once
// A scratch live content folder and zip-flow folder for the stage tasks, with helpers to make
// packages, list records and staged files.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../core/TempDir.h"
#include "core/data/FileVersionVo.h"
#include "core/crypto/MD5Util.h"
#include "resources/zip/IMissionTask.h"
#include "resources/zip/ZipFileList.h"
#include "resources/zip/ZipStaging.h"

namespace qotest {

struct StageFolders {
    StageFolders() : staging(dir.File("GameRes"), dir.File("ZipGameRes")) {
        std::filesystem::create_directories(dir.File("GameRes"));
        std::filesystem::create_directories(dir.File("ZipGameRes"));
    }

    // A record as the sub-zip file list holds it for these bytes.
    static Qolibs::FileVersionVo Record(const std::string& name, const std::string& bytes, bool core) {
        Qolibs::FileVersionVo record;
        record.Name = name;
        record.TotalSize = static_cast<std::int64_t>(bytes.size());
        record.FileMd5 = Qolibs::MD5Util::GetMD5ByString(bytes);
        record.CheckMd5 = record.FileMd5;
        record.IsCoreRes = core;
        return record;
    }

    static void Write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string Live(const std::string& rel) const { return dir.File("GameRes/" + rel); }
    std::string Staged(const std::string& zipName, const std::string& rel) const {
        return staging.Folder(zipName) + rel;
    }

    TempDir dir;
    Qolibs::ZipStaging staging;
};

// What an unzip or validation task reported.
struct StageOutcome {
    void Listen(Qolibs::IMissionTask& task) {
        task.OnCompletion.Subscribe([this](Qolibs::IMissionTask&, bool ok, const Qolibs::MissionResult& result) {
            success = ok;
            files = std::get<std::shared_ptr<Qolibs::ZipValidationData>>(result);
        });
        task.OnError.Subscribe([this](Qolibs::IMissionTask&, Qolibs::ZipErrorCode code, const std::string& text) {
            errors.emplace_back(code, text);
        });
    }

    bool success = false;
    std::shared_ptr<Qolibs::ZipValidationData> files;
    std::vector<std::pair<Qolibs::ZipErrorCode, std::string>> errors;
};

}  // namespace qotest
