/*
 * Converts one package record between its in-memory form, the positional record of object files,
 * and JSON. On the object-file side NrbfShape gives the member names and kinds, and ToNrbf and
 * FromNrbf move the values by position, so the three must keep one common order. The JSON side
 * goes by member name instead.
 */
#include "core/data/ZipVersionVo.h"

#include <utility>

#include "core/text/RecordJson.h"

namespace Qolibs {

const engine::NrbfClass& ZipVersionVo::NrbfShape() {
    using engine::NrbfKind;
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // later callers.
    static const engine::NrbfClass shape{"Qolibs.ZipVersionVo",
                                         {{"Name", NrbfKind::String},
                                          {"SourceSize", NrbfKind::Int64},
                                          {"TotalSize", NrbfKind::Int64},
                                          {"CheckMd5", NrbfKind::String},
                                          {"FileMd5", NrbfKind::String},
                                          {"FileType", NrbfKind::Int32},
                                          {"ModuleType", NrbfKind::Int32},
                                          {"FileCount", NrbfKind::Int32},
                                          {"IsCoreRes", NrbfKind::Boolean}}};
    return shape;
}

engine::NrbfRecord ZipVersionVo::ToNrbf() const {
    // Values carry no names here: index 3 is CheckMd5 only because the shape lists it fourth.
    // Swapping two members of the same kind, such as the two Int64 sizes, would still compile and
    // store them under each other's names.
    return {Name, SourceSize, TotalSize, CheckMd5, FileMd5, FileType, ModuleType, FileCount, IsCoreRes};
}

ZipVersionVo ZipVersionVo::FromNrbf(engine::NrbfRecord record) {
    ZipVersionVo vo;
    // at throws when the record is too short and std::get throws when a value has another kind, so
    // a mismatch never yields a half-filled object.
    vo.Name = std::get<std::optional<std::string>>(std::move(record.at(0)));
    vo.SourceSize = std::get<std::int64_t>(record.at(1));
    vo.TotalSize = std::get<std::int64_t>(record.at(2));
    vo.CheckMd5 = std::get<std::optional<std::string>>(std::move(record.at(3)));
    vo.FileMd5 = std::get<std::optional<std::string>>(std::move(record.at(4)));
    vo.FileType = std::get<std::int32_t>(record.at(5));
    vo.ModuleType = std::get<std::int32_t>(record.at(6));
    vo.FileCount = std::get<std::int32_t>(record.at(7));
    vo.IsCoreRes = std::get<bool>(record.at(8));
    return vo;
}

void to_json(nlohmann::ordered_json& json, const ZipVersionVo& vo) {
    // Each inner pair starts with a string, which makes nlohmann build an object rather than an
    // array; ordered_json then keeps the members in this order.
    json = {{"Name", TextToJson(vo.Name)},       {"SourceSize", vo.SourceSize}, {"TotalSize", vo.TotalSize},
            {"CheckMd5", TextToJson(vo.CheckMd5)}, {"FileMd5", TextToJson(vo.FileMd5)}, {"FileType", vo.FileType},
            {"ModuleType", vo.ModuleType}, {"FileCount", vo.FileCount},   {"IsCoreRes", vo.IsCoreRes}};
}

void from_json(const nlohmann::ordered_json& json, ZipVersionVo& vo) {
    vo.Name = TextFromJson(json, "Name");
    vo.SourceSize = json.at("SourceSize").get<std::int64_t>();
    vo.TotalSize = json.at("TotalSize").get<std::int64_t>();
    vo.CheckMd5 = TextFromJson(json, "CheckMd5");
    vo.FileMd5 = TextFromJson(json, "FileMd5");
    vo.FileType = json.at("FileType").get<std::int32_t>();
    vo.ModuleType = json.at("ModuleType").get<std::int32_t>();
    vo.FileCount = json.at("FileCount").get<std::int32_t>();
    vo.IsCoreRes = json.at("IsCoreRes").get<bool>();
}

}  // namespace Qolibs
