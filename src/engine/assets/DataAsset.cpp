#include "engine/assets/DataAsset.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Types {
    std::mutex mutex;
    std::map<std::string, DataAsset::Maker, std::less<>> makers;
};
Types& types() {
    static Types t;
    return t;
}

}  // namespace

void DataAsset::RegisterType(const std::string& typeName, Maker maker) {
    std::lock_guard lock(types().mutex);
    types().makers[typeName] = std::move(maker);
}

std::shared_ptr<DataAsset> DataAsset::FromJson(const std::string& name, const std::string& json) {
    auto tree = nlohmann::json::parse(json);
    const std::string typeName = tree.at("type").get<std::string>();
    nlohmann::json fields = tree.value("fields", nlohmann::json::object());
    Maker maker;
    {
        std::lock_guard lock(types().mutex);
        if (const auto found = types().makers.find(typeName); found != types().makers.end()) maker = found->second;
    }
    if (maker) return maker(name, fields);
    return std::make_shared<DataAsset>(name, typeName, std::move(fields));
}

}  // namespace engine
