#pragma once
// One zip package of the package list. Members in the order (and with the names) they have in
// object files; a null text stays null, distinct from "".
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/serial/NrbfShape.h"

namespace Qolibs {

class ZipVersionVo {
public:
    std::optional<std::string> Name;
    std::int64_t SourceSize = 0;
    std::int64_t TotalSize = 0;
    std::optional<std::string> CheckMd5;
    std::optional<std::string> FileMd5;
    std::int32_t FileType = 0;
    std::int32_t ModuleType = 0;
    std::int32_t FileCount = 0;
    bool IsCoreRes = false;

    // "Qolibs.ZipVersionVo" and its members, for the object-file reader and writer.
    static const engine::NrbfClass& NrbfShape();
    engine::NrbfRecord ToNrbf() const;
    // The record must have NrbfShape's member kinds, as the reader gives them.
    static ZipVersionVo FromNrbf(engine::NrbfRecord record);

    bool operator==(const ZipVersionVo&) const = default;
};

// An object of the member names; from_json needs every member (nlohmann's errors propagate).
void to_json(nlohmann::ordered_json& json, const ZipVersionVo& vo);
void from_json(const nlohmann::ordered_json& json, ZipVersionVo& vo);

}  // namespace Qolibs
