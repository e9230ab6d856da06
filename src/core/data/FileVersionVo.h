#pragma once
// One file of a file list: its path, size, digests, kind and module. Members in the order (and
// with the names) they have in object files; a null text stays null, distinct from "".
// A content list holds tens of thousands of these, so the texts are held compactly: each in one
// pointer, and a digest of MD5 form as its 16 bytes. They read as optional texts do.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/data/DigestText.h"
#include "core/data/PackedText.h"
#include "engine/serial/NrbfShape.h"

namespace Qolibs {

class FileVersionVo {
public:
    PackedText Name;
    std::int64_t TotalSize = 0;
    DigestText CheckMd5;
    DigestText FileMd5;
    std::int32_t FileType = 0;
    std::int32_t ModuleType = 0;
    PackedText ZipName = "";
    bool IsCoreRes = false;

    // "Qolibs.FileVersionVo" and its members, for the object-file reader and writer.
    static const engine::NrbfClass& NrbfShape();
    engine::NrbfRecord ToNrbf() const;
    // The record must have NrbfShape's member kinds, as the reader gives them.
    static FileVersionVo FromNrbf(const engine::NrbfRecord& record);

    bool operator==(const FileVersionVo&) const = default;
};

// An object of the member names; from_json needs every member (nlohmann's errors propagate).
void to_json(nlohmann::ordered_json& json, const FileVersionVo& vo);
void from_json(const nlohmann::ordered_json& json, FileVersionVo& vo);

}  // namespace Qolibs
