// The skill editor as its tool script reaches it: the bridge, the records, the option lists and
// the scene components, every public member under its own name. Records the bridge holds are
// lent to the scripts (they live as long as the bridge keeps the skill); an entry a script makes
// is shared between the script and the record it is added to.
#include "tools/skilleditor/lua/wrap_skilleditor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/script/LuaModule.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/TransformFromLua.h"
#include "tools/skilleditor/SkillData.h"
#include "tools/skilleditor/SkillEditor.h"
#include "tools/skilleditor/SkillEditorCameraMove.h"
#include "tools/skilleditor/SkillEditorCtrl.h"
#include "tools/skilleditor/SkillEditorDef.h"
#include "tools/skilleditor/lua/ScriptTimeBase.h"
#include "tools/skilleditor/lua/wrap_skilleditor_panels.h"

namespace SkillEditor {
namespace {

using engine::LuaValue;
using TransformRef = engine::LuaComponentRef<engine::Transform>;
using Def = SkillEditorDef;

std::unique_ptr<TransformRef> ForScripts(engine::Transform* trans) {
    return trans != nullptr ? std::make_unique<TransformRef>(trans) : nullptr;
}

// A read-write property for one field of a script's entry.
template <auto Member, class Builder>
void EntryField(Builder& builder, std::string_view name) {
    using V = std::remove_cvref_t<decltype(std::declval<TimeBase&>().*Member)>;
    builder.Property(
        name, [](ScriptTimeBase* w) { return w->tb.get()->*Member; },
        [](ScriptTimeBase* w, V value) { w->tb.get()->*Member = std::move(value); });
}

void RegisterDef() {
    auto builder = engine::LuaRegistry::Instance().Class<Def>("SkillEditor.SkillEditorDef");
    builder.StaticProperty("SKILL_TIME_AUDIO", [] { return Def::SKILL_TIME_AUDIO; })
        .StaticProperty("SKILL_TIME_EFT", [] { return Def::SKILL_TIME_EFT; })
        .StaticProperty("SKILL_TIME_TARGET", [] { return Def::SKILL_TIME_TARGET; })
        .StaticProperty("SKILL_TIME_SKIP", [] { return Def::SKILL_TIME_SKIP; })
        .StaticProperty("TIME_TYPE", [] { return Def::TIME_TYPE(); })
        .StaticProperty("ANIMAT_TYPE", [] { return Def::ANIMAT_TYPE(); })
        .StaticProperty("MOVE_DIST_TYPE", [] { return Def::MOVE_DIST_TYPE(); })
        .StaticProperty("DISPLAY_TYPE", [] { return Def::DISPLAY_TYPE(); })
        .StaticProperty("CAMERA_TYPE", [] { return Def::CAMERA_TYPE(); })
        .StaticProperty("EFT_TYPE", [] { return Def::EFT_TYPE(); })
        .StaticProperty("EFT_POINT_TYPE", [] { return Def::EFT_POINT_TYPE(); })
        .StaticProperty("EFT_END_POINT_TYPE", [] { return Def::EFT_END_POINT_TYPE(); })
        .StaticProperty("TARGET_HIT_POINT_TYPE", [] { return Def::TARGET_HIT_POINT_TYPE(); })
        .StaticFunction("TARGET_HIT_ACT_KEYs", [] { return Def::TARGET_HIT_ACT_KEYs(); })
        .StaticFunction("HitHash2Type", &Def::HitHash2Type)
        .StaticProperty("TARGET_HIT_ACT_TYPE", [] {
            // Label to hash; the order is that of TARGET_HIT_ACT_KEYs.
            engine::LuaTable map = Qolibs::LuaModule::Instance().Env()->NewTable();
            for (const auto& [label, hash] : Def::TARGET_HIT_ACT_TYPE()) map.Set(label, std::int64_t{hash});
            return map;
        });
    builder
        .StaticProperty("ACT_STAND", [] { return std::string(Def::ACT_STAND); })
        .StaticProperty("ACT_GETUP", [] { return std::string(Def::ACT_GETUP); })
        .StaticProperty("ACT_READY", [] { return std::string(Def::ACT_READY); })
        .StaticProperty("ACT_GOIN", [] { return std::string(Def::ACT_GOIN); })
        .StaticProperty("ACT_WIN", [] { return std::string(Def::ACT_WIN); })
        .StaticProperty("ACT_HIT01", [] { return std::string(Def::ACT_HIT01); })
        .StaticProperty("ACT_HIT02", [] { return std::string(Def::ACT_HIT02); })
        .StaticProperty("ACT_HIT03", [] { return std::string(Def::ACT_HIT03); })
        .StaticProperty("ACT_DIE", [] { return std::string(Def::ACT_DIE); })
        .StaticProperty("ACT_ATK01", [] { return std::string(Def::ACT_ATK01); })
        .StaticProperty("ACT_ATK02", [] { return std::string(Def::ACT_ATK02); })
        .StaticProperty("ACT_SKILL01", [] { return std::string(Def::ACT_SKILL01); })
        .StaticProperty("ACT_SKILL02", [] { return std::string(Def::ACT_SKILL02); })
        .StaticProperty("ACT_SKILL03", [] { return std::string(Def::ACT_SKILL03); })
        .StaticProperty("ACT_SKILLMIX", [] { return std::string(Def::ACT_SKILLMIX); })
        .StaticProperty("ACT_SKILLMAX", [] { return std::string(Def::ACT_SKILLMAX); });
}

void RegisterTimeBase() {
    using W = ScriptTimeBase;
    auto builder = engine::LuaRegistry::Instance().Class<W>("SkillEditor.TimeBase").Constructor();
    EntryField<&TimeBase::TimeSn>(builder, "TimeSn");
    EntryField<&TimeBase::StartTime>(builder, "StartTime");
    EntryField<&TimeBase::TimeType>(builder, "TimeType");
    EntryField<&TimeBase::AudioName>(builder, "AudioName");
    EntryField<&TimeBase::EftType>(builder, "EftType");
    EntryField<&TimeBase::EftName>(builder, "EftName");
    EntryField<&TimeBase::EftPointType>(builder, "EftPointType");
    EntryField<&TimeBase::EndTime>(builder, "EndTime");
    EntryField<&TimeBase::Speed>(builder, "Speed");
    EntryField<&TimeBase::EftEndPointType>(builder, "EftEndPointType");
    EntryField<&TimeBase::EftHeight>(builder, "EftHeight");
    EntryField<&TimeBase::TargetActType>(builder, "TargetActType");
    EntryField<&TimeBase::TargetHitPointType>(builder, "TargetHitPointType");
    EntryField<&TimeBase::HitEftName>(builder, "HitEftName");
    EntryField<&TimeBase::SkipType>(builder, "SkipType");
    builder.Method("SetAudioData", [](W* w, float time, std::string name) { w->tb->SetAudioData(time, std::move(name)); })
        .Method("SetEftData",
                [](W* w, float time, std::int32_t type, std::string name, std::int32_t point, std::int32_t speed,
                   std::int32_t endPoint, float endTime, float height) {
                    w->tb->SetEftData(time, type, std::move(name), point, speed, endPoint, endTime, height);
                })
        .Method("SetTargetData", [](W* w, float time, std::int32_t act, std::string name,
                                    std::int32_t hitPoint) { w->tb->SetTargetData(time, act, std::move(name), hitPoint); })
        .Method("SetSkipSkillData", [](W* w, float time, std::int32_t type) { w->tb->SetSkipSkillData(time, type); });
}

void RegisterSkillData() {
    auto builder = engine::LuaRegistry::Instance().Class<SkillData>("SkillEditor.SkillData");
    builder.Property("AnimatType", [](SkillData* d) { return d->AnimatType; }, [](SkillData* d, std::int32_t v) { d->AnimatType = v; })
        .Property("EndTime", [](SkillData* d) { return d->EndTime; }, [](SkillData* d, float v) { d->EndTime = v; })
        .Property("TargetDis", [](SkillData* d) { return d->TargetDis; }, [](SkillData* d, std::int32_t v) { d->TargetDis = v; })
        .Property("DisplayOtherHeroType", [](SkillData* d) { return d->DisplayOtherHeroType; },
                  [](SkillData* d, std::int32_t v) { d->DisplayOtherHeroType = v; })
        .Property("CameraType", [](SkillData* d) { return d->CameraType; }, [](SkillData* d, std::int32_t v) { d->CameraType = v; })
        // A new array of the entries each read; the entries themselves are shared with the record.
        .Property("AllTimeData",
                  [](SkillData* d) {
                      engine::LuaEnv* env = Qolibs::LuaModule::Instance().Env();
                      engine::LuaTable list = env->NewTable();
                      std::int64_t index = 0;
                      for (const auto& tb : d->AllTimeData) {
                          list.Set(++index, env->MakeOwnedRef(std::make_unique<ScriptTimeBase>(ScriptTimeBase{tb})));
                      }
                      return list;
                  })
        .Method("SrotTimeBase", &SkillData::SrotTimeBase)
        .StaticFunction("SortTimeBaseList", [](ScriptTimeBase* a, ScriptTimeBase* b) {
            return a != nullptr && b != nullptr ? SkillData::SortTimeBaseList(*a->tb, *b->tb) : 0;
        });
}

void RegisterCtrl() {
    using C = SkillEditorCtrl;
    engine::LuaRegistry::Instance()
        .Class<C>("SkillEditor.SkillEditorCtrl")
        .StaticProperty("Instance", [] { return C::Instance(); })
        .StaticFunction("GetLuaScriptPath", &C::GetLuaScriptPath)
        .Method("Require", [](C* c, const std::string& path) -> LuaValue {
            engine::LuaTable table = c->Require(path);
            if (!table.IsValid()) return {};
            return table;
        })
        .Method("InitLua", [](C* c, const LuaValue& go) {
            engine::Transform* trans = engine::TransformFromLua(go);
            c->InitLua(trans != nullptr ? trans->gameObject() : nullptr);
        })
        .Method("ReadAllData", &C::ReadAllData)
        .Method("ReReadAllData", &C::ReReadAllData)
        .Method("ImportAllModel", &C::ImportAllModel)
        .Method("GetAllKeys", &C::GetAllKeys)
        .Method("SetSeletedSkillID", &C::SetSeletedSkillID)
        .Method("GetSeletedSkillId", &C::GetSeletedSkillId)
        .Method("GetSeletedSkillData", &C::GetSeletedSkillData)
        .Method("AddSkillId", &C::AddSkillId)
        .Method("ReSetSkillId", &C::ReSetSkillId)
        .Method("SetBase", &C::SetBase)
        .Method("SaveBase", &C::SaveBase)
        .Method("SaveForRemove", &C::SaveForRemove)
        .Method("AddTimeBase", [](C* c, std::int32_t id, ScriptTimeBase* tb) {
            if (tb != nullptr) c->AddTimeBase(id, tb->tb);
        })
        .Method("RemoveTimeData", &C::RemoveTimeData)
        .Method("RemoveSkill", &C::RemoveSkill)
        .Method("AddHero", &C::AddHero)
        .Method("ClearEnemy", &C::ClearEnemy)
        .Method("ClearCompanion", &C::ClearCompanion)
        .Method("Play", &C::Play)
        .Method("SetBackHero", &C::SetBackHero)
        .Method("SetFocusCamera", &C::SetFocusCamera)
        .Method("SetHeroFarType", &C::SetHeroFarType)
        .Property("mModelName", [](C* c) { return c->ModelNames(); });
}

void RegisterSceneComponents() {
    using H = engine::LuaComponentRef<SkillEditor>;
    engine::LuaComponentClass<SkillEditor>("SkillEditor.SkillEditor", "SkillEditor")
        .Method("GetSceneCameraTrans", [](H* h) { return ForScripts(h->get()->GetSceneCameraTrans()); })
        .Method("SetToMainUI", [](H* h, const LuaValue& t) { h->get()->SetToMainUI(engine::TransformFromLua(t)); })
        .Method("SetToPopUI", [](H* h, const LuaValue& t) { h->get()->SetToPopUI(engine::TransformFromLua(t)); });

    using M = engine::LuaComponentRef<SkillEditorCameraMove>;
    engine::LuaComponentClass<SkillEditorCameraMove>("SkillEditor.SkillEditorCameraMove", "SkillEditorCameraMove")
        .Method("SetCameraTrans", [](M* m, const LuaValue& t) { m->get()->SetCameraTrans(engine::TransformFromLua(t)); })
        .Method("AddMoveTrans", [](M* m, const LuaValue& t) { m->get()->AddMoveTrans(engine::TransformFromLua(t)); })
        .Method("SetLookTarget", [](M* m, const LuaValue& t) { m->get()->SetLookTarget(engine::TransformFromLua(t)); })
        .Method("Resset", [](M* m) { m->get()->Resset(); })
        .Property("mDis", [](M* m) { return m->get()->mDis; }, [](M* m, float v) { m->get()->mDis = v; })
        .Property("mParamater", [](M* m) { return m->get()->mParamater; }, [](M* m, float v) { m->get()->mParamater = v; })
        .Property("mOffsetK", [](M* m) { return m->get()->mOffsetK; }, [](M* m, float v) { m->get()->mOffsetK = v; })
        .Property("mCanDrag", [](M* m) { return m->get()->mCanDrag; });
}

}  // namespace

void RegisterSkillEditorLua() {
    engine::LuaRegistry::Instance().OnDemand([] {
        RegisterDef();
        RegisterTimeBase();
        RegisterSkillData();
        RegisterCtrl();
        RegisterSceneComponents();
        RegisterSkillEditorPanelsLua();
    });
}

}  // namespace SkillEditor
