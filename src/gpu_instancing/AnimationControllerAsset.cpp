/*
 * Copies the JSON fields of a controller asset into a shared AnimationController and registers the
 * factory that does so. The constructor takes plain lists straight across, then wraps each bone
 * record and clip in its own shared object, in file order, so that index lists in the file still
 * hold. Loads by type name reach the constructor only after RegisterDataType has run.
 */
#include "gpu_instancing/AnimationControllerAsset.h"

namespace GPUAnimation {

namespace {
// A missing key gives an empty list; a present value of the wrong type throws from the JSON
// library.
template <typename T>
std::vector<T> ListOf(const nlohmann::json& fields, const char* key) {
    return fields.value(key, std::vector<T>());
}
}  // namespace

AnimationControllerAsset::AnimationControllerAsset(std::string name, const nlohmann::json& fields)
    : DataAsset(std::move(name), TypeName, fields), mController(std::make_shared<AnimationController>()) {
    auto& c = *mController;
    c.animator_controller = fields.value("animator_controller", std::string());
    c.name = fields.value("name", std::string());
    c.bone_parents = ListOf<std::int32_t>(fields, "bone_parents");
    c.bone_names = ListOf<std::string>(fields, "bone_names");
    // Tested separately so that an absent key stays distinct from an empty list.
    if (fields.contains("BoneLODLevels")) c.BoneLODLevels = fields.at("BoneLODLevels").get<std::vector<std::int32_t>>();
    for (const auto& bone : fields.value("bone_animations", nlohmann::json::array()))
        c.bone_animations.push_back(std::make_shared<BoneAnimation>(bone.value("data", std::vector<float>())));
    for (const auto& clip : fields.value("animations", nlohmann::json::array())) {
        auto animation = std::make_shared<Animation>();
        animation->name = clip.value("name", std::string());
        animation->animations_indices = clip.value("animations_indices", std::vector<std::int32_t>());
        c.animations.push_back(std::move(animation));
    }
}

void AnimationControllerAsset::RegisterDataType() {
    engine::DataAsset::RegisterType(TypeName, [](const std::string& name, const nlohmann::json& fields) {
        return std::make_shared<AnimationControllerAsset>(name, fields);
    });
}

}  // namespace GPUAnimation
