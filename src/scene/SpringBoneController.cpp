/*
 * Turns the bone paths of a template into live objects, then schedules one delayed pass that puts
 * spring bones on them and remembers those weakly. Start resolves the paths before it schedules,
 * because AddBones works only from the resolved objects. m_loadFlag is set when the pass is
 * scheduled, not when it runs, so a second request in between does nothing. Disabling a loaded
 * controller destroys the bones and clears the flag, so that enabling schedules a new pass.
 */
#include "scene/SpringBoneController.h"

#include "engine/assets/FieldTable.h"
#include "scene/TemplateAssetField.h"

#include "core/runtime/TimeTool.h"
#include "engine/runtime/Debug.h"

// A bone set as a template names it: its setting by asset path and its bones by path below the
// controller's object.
template <>
struct engine::FieldCodec<Qolibs::BoneSetClass> {
    // Only the paths are written, so an object put straight into m_ObjectList is not part of the
    // written template.
    static nlohmann::json Write(const Qolibs::BoneSetClass& set) {
        return {{"m_SpringBoneSetting", Qolibs::AssetPath(set.m_SpringBoneSetting)},
                {"m_ObjectList", FieldCodec<std::vector<std::string>>::Write(set.objectPaths)}};
    }
    static std::optional<Qolibs::BoneSetClass> Read(const nlohmann::json& j) {
        if (!j.is_object()) return std::nullopt;
        Qolibs::BoneSetClass set;
        // An absent key leaves its part empty, while a value of the wrong type rejects the whole
        // set. A path that loads nothing still yields a set, which AddBones then passes over.
        if (const auto setting = j.find("m_SpringBoneSetting"); setting != j.end()) {
            auto path = FieldCodec<std::string>::Read(*setting);
            if (!path) return std::nullopt;
            set.m_SpringBoneSetting =
                Qolibs::LoadTemplateAsset<Qolibs::SpringBoneSetting>("m_SpringBoneSetting", *path);
        }
        if (const auto bones = j.find("m_ObjectList"); bones != j.end()) {
            auto paths = FieldCodec<std::vector<std::string>>::Read(*bones);
            if (!paths) return std::nullopt;
            set.objectPaths = std::move(*paths);
        }
        return set;
    }
};

namespace Qolibs {

void SpringBoneController::Start() {
    FindTemplateBones();
    if (m_boneEnable) StartLoad();
}

void SpringBoneController::FindTemplateBones() {
    for (auto& set : m_BoneSet) {
        for (const auto& path : set.objectPaths) {
            if (auto* bone = transform().Find(path))
                set.m_ObjectList.emplace_back(bone->gameObject());
            else
                engine::Debug::LogWarning("SpringBoneController " + gameObject()->name() + ": no bone at " + path);
        }
    }
}

bool SpringBoneController::StartLoad() {
    if (m_loadFlag) return false;
    m_boneLst.clear();
    const engine::Weak<SpringBoneController> self(this);
    const unsigned generation = mGeneration;
    ZmTools::TimeTool::delayCall(
        kAddDelay,
        [self, generation](const engine::LuaArgs&) {
            // With a disable at 0.2 s and an enable at 0.3 s, two calls are pending: the one due
            // at 0.5 s carries generation 0, meets 1 and adds nothing; the one due at 0.8 s
            // carries 1 and adds the bones.
            if (auto* controller = self.get(); controller != nullptr && controller->mGeneration == generation)
                controller->AddBones();
        },
        {});
    m_loadFlag = true;
    return true;
}

void SpringBoneController::AddBones() {
    for (const auto& set : m_BoneSet) {
        if (!engine::IsAlive(set.m_SpringBoneSetting)) continue;
        for (const auto& object : set.m_ObjectList) {
            // The references are weak, so an object destroyed during the delay is skipped here.
            if (!object) continue;
            if (auto* bone = set.m_SpringBoneSetting->ApplyTo(object.get())) m_boneLst.emplace_back(bone);
        }
    }
}

void SpringBoneController::SetSpringBoneEnable(bool beEnable) {
    if (beEnable == m_boneEnable) return;
    m_boneEnable = beEnable;
    if (beEnable) {
        if (StartLoad()) return;
        for (const auto& bone : m_boneLst) {
            if (bone) bone->SetEnabled(true);
        }
        return;
    }
    if (!m_loadFlag) return;
    for (const auto& bone : m_boneLst) {
        if (bone) engine::Object::Destroy(bone.get());
    }
    m_boneLst.clear();
    m_loadFlag = false;
    // A pending addition from before this disable must not add bones now.
    ++mGeneration;
}

const engine::FieldTable<SpringBoneController>& SpringBoneController::Fields() {
    static const auto table =
        engine::FieldTable<SpringBoneController>().Value("m_BoneSet", &SpringBoneController::m_BoneSet);
    return table;
}

}  // namespace Qolibs
