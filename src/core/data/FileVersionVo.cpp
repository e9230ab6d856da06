#include "core/data/FileVersionVo.h"

#include <optional>
#include <string>

#include "core/text/RecordJson.h"

namespace Qolibs {

const engine::NrbfClass& FileVersionVo::NrbfShape() {
    using engine::NrbfKind;
    static const engine::NrbfClass shape{"Qolibs.FileVersionVo",
                                         {{"Name", NrbfKind::String},
                                          {"TotalSize", NrbfKind::Int64},
                                          {"CheckMd5", NrbfKind::String},
                                          {"FileMd5", NrbfKind::String},
                                          {"FileType", NrbfKind::Int32},
                                          {"ModuleType", NrbfKind::Int32},
                                          {"ZipName", NrbfKind::String},
                                          {"IsCoreRes", NrbfKind::Boolean}}};
    return shape;
}

engine::NrbfRecord FileVersionVo::ToNrbf() const {
    using Text = std::optional<std::string>;
    return {Text(Name), TotalSize, Text(CheckMd5), Text(FileMd5), FileType, ModuleType, Text(ZipName), IsCoreRes};
}

FileVersionVo FileVersionVo::FromNrbf(const engine::NrbfRecord& record) {
    using Text = std::optional<std::string>;
    FileVersionVo vo;
    vo.Name = std::get<Text>(record.at(0));
    vo.TotalSize = std::get<std::int64_t>(record.at(1));
    vo.CheckMd5 = std::get<Text>(record.at(2));
    vo.FileMd5 = std::get<Text>(record.at(3));
    vo.FileType = std::get<std::int32_t>(record.at(4));
    vo.ModuleType = std::get<std::int32_t>(record.at(5));
    vo.ZipName = std::get<Text>(record.at(6));
    vo.IsCoreRes = std::get<bool>(record.at(7));
    return vo;
}

void to_json(nlohmann::ordered_json& json, const FileVersionVo& vo) {
    json = {{"Name", TextToJson(vo.Name)},         {"TotalSize", vo.TotalSize},   {"CheckMd5", TextToJson(vo.CheckMd5)},
            {"FileMd5", TextToJson(vo.FileMd5)},   {"FileType", vo.FileType},     {"ModuleType", vo.ModuleType},
            {"ZipName", TextToJson(vo.ZipName)},   {"IsCoreRes", vo.IsCoreRes}};
}

void from_json(const nlohmann::ordered_json& json, FileVersionVo& vo) {
    vo.Name = TextFromJson(json, "Name");
    vo.TotalSize = json.at("TotalSize").get<std::int64_t>();
    vo.CheckMd5 = TextFromJson(json, "CheckMd5");
    vo.FileMd5 = TextFromJson(json, "FileMd5");
    vo.FileType = json.at("FileType").get<std::int32_t>();
    vo.ModuleType = json.at("ModuleType").get<std::int32_t>();
    vo.ZipName = TextFromJson(json, "ZipName");
    vo.IsCoreRes = json.at("IsCoreRes").get<bool>();
}

}  // namespace Qolibs
