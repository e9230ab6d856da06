/*
 * Locates the two dissolve markers, toggles the renderers' objects and advances the dissolve
 * progress over time. Nothing here starts by itself: GetPos, Hide, Show and the two routines run
 * when a caller asks for them. Cycle and DebugPrint are routines of the same component, so the end
 * of Cycle also ends a running DebugPrint. Init is empty here, so calling it gathers neither a
 * target nor materials.
 */
#include "render/WaterFallDissolveCtr.h"

#include <algorithm>
#include <type_traits>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/NumericFormat.h"

namespace Qolibs {

engine::Transform* WaterFallDissolveCtr::Marker(const char* name) const {
    engine::Transform* target = TargetTrans.get();
    if (target == nullptr) {
        engine::Debug::LogError(std::string("WaterFallDissolveCtr.GetPos: no TargetTrans to find ").append(name).append(" below"));
        return nullptr;
    }
    // A child of the target wins over a sibling of the same name; with no parent the search ends
    // in nullptr.
    if (engine::Transform* found = target->Find(name)) return found;
    engine::Transform* parent = target->parent();
    return parent != nullptr ? parent->Find(name) : nullptr;
}

void WaterFallDissolveCtr::GetPos() {
    const auto place = [this](engine::Weak<engine::Transform>& marker, const char* name, engine::Vector4& pos) {
        // A marker already set is kept, so no search is made and TargetTrans is not needed. When
        // the search finds nothing, the position keeps its earlier value, at first the default
        // from the class.
        if (marker.get() == nullptr) marker = Marker(name);
        if (engine::Transform* found = marker.get()) {
            const engine::Vector3 at = found->position();
            pos = {at.x, at.y, at.z, 0};
        }
    };
    place(MinPointTrans, "minP", PosMin);
    place(MaxPointTrans, "maxP", PosMax);
}

void WaterFallDissolveCtr::SetActiveAll(bool active) {
    for (const auto& weak : AllRenders) {
        engine::Renderer* renderer = weak.get();
        if (renderer != nullptr && !renderer->IsDestroyed()) renderer->gameObject()->SetActive(active);
    }
}

void WaterFallDissolveCtr::Hide() { SetActiveAll(false); }

void WaterFallDissolveCtr::Show() { SetActiveAll(true); }

engine::Routine WaterFallDissolveCtr::Cycle(float interval, std::function<void()> callback) {
    while (true) {
        co_await engine::WaitForSeconds{interval};
        // Capping at 1 lets the test below end the routine exactly there. With an interval of 0.5
        // and a speed of 0.8 each step adds 0.4, so from 0 the progress runs 0.4, 0.8, 1. The
        // speed is read anew at each step; at zero or below, progress under 1 never finishes.
        // Starting at 1, the routine ends after a single wait.
        CurrentDissolveProgress = std::min(CurrentDissolveProgress + interval * DissolveSpeed, 1.0f);
        if (CurrentDissolveProgress >= 1) {
            // This routine's frame lives on until it returns, stopped or not.
            StopAllCoroutines();
            // Called after the stop, so routines the callback starts on this component are not
            // stopped with the old ones.
            if (callback) callback();
            co_return;
        }
    }
}

// Has no end of its own: it runs until stopped, and the first print comes after the first wait.
engine::Routine WaterFallDissolveCtr::DebugPrint() {
    while (true) {
        co_await engine::WaitForSeconds{0.5f};
        PrintInfo_Debug();
    }
}

void WaterFallDissolveCtr::PrintInfo_Debug() const {
    for (const auto& material : TargetMats) {
        if (!engine::IsAlive(material)) continue;
        const std::string shader = material->shader() ? material->shader()->shaderName() : std::string();
        // "A/B/C" is logged as "C", a name without a slash whole, and a missing shader as empty
        // text.
        const size_t slash = shader.rfind('/');
        engine::Debug::LogError(std::string(material->name())
                                    .append(", ")
                                    .append(slash == std::string::npos ? shader : shader.substr(slash + 1))
                                    .append(", lineWidth = ")
                                    .append(engine::NumericFormat::FormatSingle(material->GetFloat("_Outline_Width"), "")));
    }
    engine::Debug::LogError("end --------------------------------------------------------");
    engine::Debug::LogError(" ");
}

const engine::FieldTable<WaterFallDissolveCtr>& WaterFallDissolveCtr::Fields() {
    using Marker = engine::Weak<engine::Transform> WaterFallDissolveCtr::*;
    static const auto table = [] {
        auto fields = engine::FieldTable<WaterFallDissolveCtr>().Include(DissolveBaseCtr::Fields());
        EachField([&](const char* name, auto member) {
            // Marker here is the local alias for the weak transform members, hiding the method of
            // that name. Those two members are registered as references, the others as values.
            if constexpr (std::is_same_v<decltype(member), Marker>) fields.Reference(name, member);
            else fields.Value(name, member);
        });
        return fields;
    }();
    return table;
}

}  // namespace Qolibs
