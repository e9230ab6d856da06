/*
 * Turns a start transform and a list of end transforms into line objects under the start. SetTran
 * stores the endpoints and states without drawing; Draw removes the earlier lines, converts
 * positions and hands each living end to DrawLine or DrawElbow, as lineEnum says. Both get their
 * copy from Place, which records it in mInsLines so that DelectIns can remove it later. Ends and
 * states are paired by index, so the two lists must keep the same order.
 */
#include "ui/decor/UIDrawLineComponent.h"

#include <cmath>
#include <numbers>

#include "engine/assets/FieldTable.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Qolibs {
namespace {

engine::Color ColourOf(LineState state) {
    switch (state) {
        case LineState::LinkEnd: return {0.5f, 0.5f, 0.5f, 1};
        case LineState::LastLink: return {1, 0.92156863f, 0.015686275f, 1};
        case LineState::NotLink: break;
    }
    return {0, 1, 1, 1};
}

bool IsKnown(int state) { return state >= 1 && state <= 3; }

// A missing child and a child without a RectTransform both come back as null, since dynamic_cast
// passes null through.
engine::RectTransform* RectChild(engine::Transform& parent, const char* name) {
    return dynamic_cast<engine::RectTransform*>(parent.Find(name));
}

}  // namespace

void UIDrawLineComponent::SetTran(engine::Transform* parent, engine::Transform* start, std::vector<engine::Transform*> ends,
                                  std::vector<int> states) {
    mParentTran = parent;
    mStartTran = start;
    mEndTrans.assign(ends.begin(), ends.end());
    mLineStates = std::move(states);
    // New endpoints go back to straight lines, whatever SwitchLineEnum chose before; the old lines
    // stay until Draw.
    lineEnum = LineEnum::Line;
}

void UIDrawLineComponent::SwitchLineEnum() {
    lineEnum = lineEnum == LineEnum::Line ? LineEnum::BrokenLine : LineEnum::Line;
    Draw();
}

void UIDrawLineComponent::DelectIns() {
    for (const auto& line : mInsLines) {
        if (line) engine::Object::Destroy(line.get());
    }
    mInsLines.clear();
}

void UIDrawLineComponent::Draw() {
    DelectIns();
    engine::Transform* start = mStartTran.get();
    if (start == nullptr || mEndTrans.empty()) return;
    const auto local = [this](const engine::Transform& t) {
        return mParentTran ? mParentTran->InverseTransformPoint(t.position()) : t.position();
    };
    const engine::Vector3 s = local(*start);
    for (std::size_t e = 0; e < mEndTrans.size(); ++e) {
        engine::Transform* end = mEndTrans[e].get();
        // A destroyed end is skipped, but e still counts it, so the ends after it keep their own
        // states.
        if (end == nullptr) continue;
        if (lineEnum == LineEnum::Line) DrawLine(e, s, local(*end));
        else DrawElbow(e, s, local(*end));
    }
}

std::optional<LineState> UIDrawLineComponent::StateOf(std::size_t e) {
    if (e >= mLineStates.size()) return std::nullopt;
    // Written before the range check, so a number such as 7 is stored here and still gives
    // nullopt; an end past the list leaves lineState unchanged.
    lineState = static_cast<LineState>(mLineStates[e]);
    if (!IsKnown(mLineStates[e])) return std::nullopt;
    return lineState;
}

// Uses the start without a check, so a caller must know it is alive, as Draw does.
engine::GameObject* UIDrawLineComponent::Place(engine::GameObject* original) {
    engine::Transform* start = mStartTran.get();
    engine::GameObject* line = engine::Object::Instantiate(original, start);
    if (line == nullptr) return nullptr;
    line->transform().SetPosition(start->position());
    line->transform().SetLocalScale({1, 1, 1});
    mInsLines.emplace_back(line);
    return line;
}

void UIDrawLineComponent::DrawLine(std::size_t e, const engine::Vector3& s, const engine::Vector3& end) {
    engine::GameObject* line = Place(lineTemplate.get());
    if (line == nullptr) return;
    if (const std::optional<LineState> state = StateOf(e)) {
        if (auto* image = line->GetComponent<engine::Image>()) image->SetColor(ColourOf(*state));
        const float thickness = *state == LineState::LinkEnd ? 2.0f : *state == LineState::LastLink ? 3.0f : 1.0f;
        line->transform().SetLocalScale({1, thickness, 1});
    }
    const engine::Vector3 d = end - s;
    engine::RectTransform::Of(*line).SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                               std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    // The arguments give the direction from the end back to the start, measured from the y axis;
    // 270 minus it is the turn from the x axis. An end straight to the right gives -90 and so 360,
    // one straight above gives 180 and so 90.
    const float degrees = std::atan2(s.x - end.x, s.y - end.y) * 180.0f / std::numbers::pi_v<float>;
    line->transform().SetEulerAngles({10, 0, 270 - degrees});
}

void UIDrawLineComponent::DrawElbow(std::size_t e, const engine::Vector3& s, const engine::Vector3& end) {
    engine::GameObject* elbow = Place(brokeLineTemplate.get());
    if (elbow == nullptr) return;
    if (const std::optional<LineState> state = StateOf(e)) {
        for (auto* image : elbow->GetComponentsInChildren<engine::Image>(true)) image->SetColor(ColourOf(*state));
    }
    // Take an end 200 right and 100 up, a root 4 high and a vertical part 4 wide: b is 100, the
    // root becomes 102 wide, and the vertical part 104 high with its pivot at the bottom and
    // offset (51, -2). The second part becomes 102 wide with offset (-2, 52). The added
    // thicknesses cover the corners. A level end counts as down.
    const float b = (end.x - s.x) * 0.5f;
    const float d = end.y - s.y;
    const bool up = d > 0;
    engine::RectTransform& root = engine::RectTransform::Of(*elbow);
    engine::RectTransform* vertical = RectChild(root, "ChildLine1");
    if (vertical == nullptr) return;
    root.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, b + vertical->rect().width * 0.5f);
    const float height = root.rect().height;
    vertical->SetPivot({1, up ? 0.0f : 1.0f});
    vertical->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, std::abs(d) + height);
    // Needs the root's new width, so it has to follow the resize above.
    vertical->SetAnchoredPosition({root.rect().width * 0.5f, (up ? -0.5f : 0.5f) * height});
    engine::RectTransform* second = RectChild(*vertical, "ChildLine2");
    if (second == nullptr) return;
    second->SetPivot({0, up ? 1.0f : 0.0f});
    second->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, b + vertical->rect().width * 0.5f);
    second->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    second->SetAnchoredPosition({-vertical->rect().width * 0.5f, d * 0.5f + second->rect().height * (up ? 0.5f : -0.5f)});
}

const engine::FieldTable<UIDrawLineComponent>& UIDrawLineComponent::Fields() {
    using T = UIDrawLineComponent;
    static const auto table = engine::FieldTable<T>()
                                  .Reference("lineTemplate", &T::lineTemplate)
                                  .Reference("brokeLineTemplate", &T::brokeLineTemplate)
                                  .Value("lineEnum", &T::lineEnum)
                                  .Reference("mParentTran", &T::mParentTran)
                                  .Reference("mStartTran", &T::mStartTran)
                                  .ReferenceList("mEndTrans", &T::mEndTrans)
                                  .Value("mLineStates", &T::mLineStates);
    return table;
}

}  // namespace Qolibs
