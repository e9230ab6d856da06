#include "core/FileVersionVo.h"

namespace Qolibs {
namespace {

nlohmann::ordered_json Text(const std::optional<std::string>& text) { return text ? nlohmann::ordered_json(*text) : nullptr; }

std::optional<std::string> Text(const nlohmann::ordered_json& json, const char* name) {
    const auto& value = json.at(name);
    if (value.is_null()) return std::nullopt;
    return value.get<std::string>();
}

}  // namespace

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
    return {Name, TotalSize, CheckMd5, FileMd5, FileType, ModuleType, ZipName, IsCoreRes};
}

FileVersionVo FileVersionVo::FromNrbf(const engine::NrbfRecord& record) {
    FileVersionVo vo;
    vo.Name = std::get<std::optional<std::string>>(record.at(0));
    vo.TotalSize = std::get<std::int64_t>(record.at(1));
    vo.CheckMd5 = std::get<std::optional<std::string>>(record.at(2));
    vo.FileMd5 = std::get<std::optional<std::string>>(record.at(3));
    vo.FileType = std::get<std::int32_t>(record.at(4));
    vo.ModuleType = std::get<std::int32_t>(record.at(5));
    vo.ZipName = std::get<std::optional<std::string>>(record.at(6));
    vo.IsCoreRes = std::get<bool>(record.at(7));
    return vo;
}

void to_json(nlohmann::ordered_json& json, const FileVersionVo& vo) {
    json = {{"Name", Text(vo.Name)},         {"TotalSize", vo.TotalSize},   {"CheckMd5", Text(vo.CheckMd5)},
            {"FileMd5", Text(vo.FileMd5)},   {"FileType", vo.FileType},     {"ModuleType", vo.ModuleType},
            {"ZipName", Text(vo.ZipName)},   {"IsCoreRes", vo.IsCoreRes}};
}

void from_json(const nlohmann::ordered_json& json, FileVersionVo& vo) {
    vo.Name = Text(json, "Name");
    vo.TotalSize = json.at("TotalSize").get<std::int64_t>();
    vo.CheckMd5 = Text(json, "CheckMd5");
    vo.FileMd5 = Text(json, "FileMd5");
    vo.FileType = json.at("FileType").get<std::int32_t>();
    vo.ModuleType = json.at("ModuleType").get<std::int32_t>();
    vo.ZipName = Text(json, "ZipName");
    vo.IsCoreRes = json.at("IsCoreRes").get<bool>();
}

}  // namespace Qolibs
