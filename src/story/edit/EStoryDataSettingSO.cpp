/*
 * Fills the settings from parsed JSON at construction, then answers lookups over them. The
 * constructor passes its fields to FieldReader, whose Take overloads check the JSON kind and nest:
 * an optional holds a list, a list holds records, a record holds plain values. Lookups by name or
 * id are linear scans in stored order, and the first match wins. The animator and, when none are
 * stored, its clip names are fetched on first need and kept in the asset, which is why those
 * getters are not const.
 */
#include "story/edit/EStoryDataSettingSO.h"

#include <algorithm>

#include "engine/assets/TemplateAssets.h"
#include "engine/runtime/Debug.h"
#include "story/data/EStoryDialogModel.h"

namespace EStory {
namespace {

using Json = nlohmann::json;

// Reads one field of the asset: a missing key keeps the default, a value of the wrong kind is
// logged and keeps it too.
class FieldReader {
public:
    // Keeps references to both arguments, so they have to outlive the reader; the constructor
    // below uses it as a local for that reason.
    FieldReader(const std::string& asset, const Json& fields) : mAsset(asset), mFields(fields) {}

    template <class V>
    void Read(const char* key, V& value) const {
        const Json* found = Find(key);
        if (found == nullptr) return;
        if (!Take(*found, value)) Wrong(key);
    }

private:
    const Json* Find(const char* key) const {
        // When the fields are not a JSON object, each key counts as missing and the defaults
        // stand.
        if (!mFields.is_object()) return nullptr;
        const auto found = mFields.find(key);
        return found == mFields.end() ? nullptr : &*found;
    }
    void Wrong(const char* key) const {
        engine::Debug::LogWarning(std::string("story settings ").append(mAsset).append(": ").append(key).append(" has a value of the wrong kind"));
    }

    static bool Take(const Json& j, std::int32_t& value) {
        // Refuses numbers written with a fraction, even 60.0, as well as true and false.
        if (!j.is_number_integer()) return false;
        // Read at 64 bits so that the range test can see a number such as 3000000000, which a
        // direct conversion to 32 bits would already have changed.
        const auto number = j.get<std::int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) return false;
        value = static_cast<std::int32_t>(number);
        return true;
    }
    static bool Take(const Json& j, std::string& value) {
        if (!j.is_string()) return false;
        value = j.get<std::string>();
        return true;
    }
    static bool Take(const Json& j, Vector2_Double& value) {
        // Size and both kinds are checked before the first write, so a refused pair leaves the old
        // position whole.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
        value.x = j[0].get<double>();
        value.y = j[1].get<double>();
        return true;
    }
    static bool Take(const Json& j, AnimationPriorityInfo& value) { return TakeMember(j, "SameLevelAnimations", value.SameLevelAnimations); }
    static bool Take(const Json& j, AnimationEventSpecification& value) {
        // Stops at the first member of the wrong kind, when earlier members may already be
        // written. That does not reach the settings, because the list overload below reads into a
        // temporary.
        return TakeMember(j, "AnimatinoClipName", value.AnimatinoClipName) &&
               TakeMember(j, "minEffectiveInterval", value.minEffectiveInterval) &&
               TakeMember(j, "minEffectiveLength", value.minEffectiveLength);
    }
    static bool Take(const Json& j, Texture2DModelConfigData& value) {
        return TakeMember(j, "modelID", value.modelID) && TakeMember(j, "facePosition", value.facePosition);
    }
    template <class V>
    static bool Take(const Json& j, std::vector<V>& value) {
        if (!j.is_array()) return false;
        // Entries are collected apart and moved over once all are read. One bad entry refuses the
        // whole list: ["idle", 5] leaves the previous value in place, not a list holding just
        // "idle".
        std::vector<V> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!Take(j[i], items[i])) return false;
        }
        value = std::move(items);
        return true;
    }
    template <class V>
    static bool Take(const Json& j, std::optional<V>& value) {
        // A JSON null makes the value absent, which stays distinct from an empty list written as
        // [].
        if (j.is_null()) {
            value.reset();
            return true;
        }
        V taken{};
        if (!Take(j, taken)) return false;
        value = std::move(taken);
        return true;
    }
    // A member of a nested record: missing keeps the record's default.
    template <class V>
    static bool TakeMember(const Json& record, const char* key, V& value) {
        if (!record.is_object()) return false;
        const auto found = record.find(key);
        // A missing member counts as success and leaves the record's default, so an entry may name
        // just the members it changes.
        return found == record.end() || Take(*found, value);
    }

    const std::string& mAsset;
    const Json& mFields;
};

bool Holds(const List<std::string>& ids, const std::string& id) {
    const auto& items = Items(ids);
    return std::find(items.begin(), items.end(), id) != items.end();
}

}  // namespace

EStoryDataSettingSO::EStoryDataSettingSO(std::string name, const nlohmann::json& fields)
    : DataAsset(std::move(name), TypeName, fields) {
    // The `name` parameter was handed on with std::move above, so the name is read back from the
    // base. The member defaults are already in place here, which is what lets a skipped field keep
    // its value.
    const FieldReader reader(this->name(), fields);
    reader.Read("AllCharactorIDs", AllCharactorIDs);
    reader.Read("AllAnimationClipNames", AllAnimationClipNames);
    reader.Read("TrackDefaultTime", TrackDefaultTime);
    reader.Read("All_Hero_IDs", All_Hero_IDs);
    reader.Read("All_NPC_IDs", All_NPC_IDs);
    reader.Read("All_Monseter_IDs", All_Monseter_IDs);
    reader.Read("AnimationPriorityInfos", AnimationPriorityInfos);
    reader.Read("DefaultMouseAnimationClipID", DefaultMouseAnimationClipID);
    reader.Read("AllAnimationEventSpecifications", AllAnimationEventSpecifications);
    reader.Read("Texture2DModelConfigDatas", Texture2DModelConfigDatas);
}

void EStoryDataSettingSO::RegisterDataType() {
    engine::DataAsset::RegisterType(TypeName, [](const std::string& name, const nlohmann::json& fields) {
        return std::make_shared<EStoryDataSettingSO>(name, fields);
    });
}

int EStoryDataSettingSO::GetAnimationClipPriority(const std::string& animationName) const {
    for (std::size_t i = 0; i < AnimationPriorityInfos.size(); ++i) {
        const auto& group = AnimationPriorityInfos[i].SameLevelAnimations;
        // With the groups {"idle"} and {"walk", "run"}, "run" gives 2. The added 1 keeps 0 free to
        // mean that no group holds the name.
        if (std::find(group.begin(), group.end(), animationName) != group.end()) return static_cast<int>(i) + 1;
    }
    return 0;
}

// The result has the length and order of `clipNames`, so the two can be walked by one index; a
// name in no group still takes its place, with 0.
std::vector<int> EStoryDataSettingSO::GetAnimationClipPriorities(const std::vector<std::string>& clipNames) const {
    std::vector<int> priorities;
    priorities.reserve(clipNames.size());
    for (const std::string& name : clipNames) priorities.push_back(GetAnimationClipPriority(name));
    return priorities;
}

void EStoryDataSettingSO::MakeDefaultValue(AnimationModel3DEvent& ae) const {
    ae.Priority = GetAnimationClipPriority(TextOr(ae.AnimationClipID));
}

// Sets the total time and leaves the paragraph's other fields alone.
void EStoryDataSettingSO::MakeDefaultValue(EStoryDialogModel& model) const { model.TotalTime = TrackDefaultTime; }

EStoryDataSettingSO::CharactorType EStoryDataSettingSO::GetCharactorType(const std::string& id) const {
    if (Holds(All_Hero_IDs, id)) return CharactorType::hero;
    if (Holds(All_NPC_IDs, id)) return CharactorType::npc;
    if (Holds(All_Monseter_IDs, id)) return CharactorType::monster;
    return CharactorType::hero;
}

const std::vector<std::string>& EStoryDataSettingSO::GetAllAnimationClipNames() {
    // Once filled, the list is not refreshed from the animator by this call. While it stays empty,
    // as when the animator has no clips, the next call tries again.
    if (Items(AllAnimationClipNames).empty()) LoadAllAnimationClipNames();
    return Items(AllAnimationClipNames);
}

void EStoryDataSettingSO::LoadAllAnimationClipNames() {
    std::vector<std::string> names;
    if (const auto animator = GetAnimatorCtr()) {
        for (const engine::AnimationClipPtr& clip : animator->animationClips()) {
            if (clip) names.push_back(clip->name());
        }
    }
    // Replaces the stored names outright, and leaves an empty list when there is no animator.
    AllAnimationClipNames = std::move(names);
}

std::shared_ptr<engine::RuntimeAnimatorController> EStoryDataSettingSO::GetAnimatorCtr() {
    // Just a successful lookup is remembered; after a null result the next call looks the field up
    // again.
    if (!Animator) Animator = engine::TemplateAssets::Field<engine::RuntimeAnimatorController>(fields(), "Animator");
    return Animator;
}

engine::AnimationClipPtr EStoryDataSettingSO::GetAnimationClip(const std::string& clipName) {
    const auto animator = GetAnimatorCtr();
    if (!animator) return nullptr;
    for (const engine::AnimationClipPtr& clip : animator->animationClips()) {
        // The clip list may hold null entries, so the pointer is tested before its name is read.
        if (clip && clip->name() == clipName) return clip;
    }
    return nullptr;
}

float EStoryDataSettingSO::GetAnimationClipTotalTime(const std::string& clipNanme) {
    const auto clip = GetAnimationClip(clipNanme);
    // A negative value marks a missing clip, since 0 could be a real length.
    return clip ? clip->length() : -1.0f;
}

const AnimationEventSpecification* EStoryDataSettingSO::GetAnimationEventSpecification(const std::string& animationName) const {
    for (const auto& thresholds : AllAnimationEventSpecifications) {
        // The result points into the settings' own list, so changing that list can leave it
        // dangling.
        if (thresholds.AnimatinoClipName == animationName) return &thresholds;
    }
    return nullptr;
}

Vector2_Double EStoryDataSettingSO::Get2DFacePosion(const std::string& modelName) const {
    for (const auto& config : Texture2DModelConfigDatas) {
        if (config.modelID == modelName) return config.facePosition;
    }
    // A stored position of zero looks the same to the caller as a model without an entry.
    return Vector2_Double::zero();
}

}  // namespace EStory
