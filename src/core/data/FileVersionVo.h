#pragma once
// One file of a file list: its path, size, digests, kind and module. Members in the order (and
// with the names) they have in object files; a null text stays null, distinct from "".
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/serial/NrbfShape.h"

namespace Qolibs {

class FileVersionVo {
public:
    std::optional<std::string> Name;
    std::int64_t TotalSize = 0;
    std::optional<std::string> CheckMd5;
    std::optional<std::string> FileMd5;
    std::int32_t FileType = 0;
    std::int32_t ModuleType = 0;
    std::optional<std::string> ZipName = std::string();
    bool IsCoreRes = false;

    // "Qolibs.FileVersionVo" and its members, for the object-file reader and writer.
    static const engine::NrbfClass& NrbfShape();
    engine::NrbfRecord ToNrbf() const;
    // The record must have NrbfShape's member kinds, as the reader gives them.
    static FileVersionVo FromNrbf(engine::NrbfRecord record);

    bool operator==(const FileVersionVo&) const = default;
};

// An object of the member names; from_json needs every member (nlohmann's errors propagate).
void to_json(nlohmann::ordered_json& json, const FileVersionVo& vo);
void from_json(const nlohmann::ordered_json& json, FileVersionVo& vo);

}  // namespace Qolibs
