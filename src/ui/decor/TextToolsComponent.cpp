/*
 * Finds every registered keyword in the label text and puts a tip object on the label for each
 * match. RepTips drives the walk: NextOccurrence gives an index, CreateEvent announces it, and the
 * listener set up in Awake answers with MakeTip, which measures two characters and calls
 * CreateTip. lastIndexDic carries the search position from one match to the next, and
 * createObjects keeps the tips until the next run or OnDestroy removes them.
 */
#include "ui/decor/TextToolsComponent.h"

#include "core/text/Utf8.h"
#include "engine/assets/FieldTable.h"
#include "engine/font/TextGenerator.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Qolibs {

void TextToolsComponent::Awake() {
    engine::GameObject* launch = engine::GameObject::Find("GameLaunch");
    engine::Transform* uiRoot = launch ? launch->transform().Find("[UI_ROOT]") : nullptr;
    canvas = uiRoot ? uiRoot->gameObject()->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) engine::Debug::LogWarning("TextToolsComponent: no canvas on GameLaunch/[UI_ROOT], tips use scale 1");
    // The listener holds a weak handle, so an event that outlives the component finds null and
    // does nothing.
    engine::Weak<TextToolsComponent> self(this);
    mTipMaker = CreateEvent.AddListener([self](std::string keyword, std::string tip, int start) {
        if (TextToolsComponent* tools = self.get()) tools->MakeTip(keyword, tip, start);
    });
}

void TextToolsComponent::OnDestroy() {
    CreateEvent.RemoveListener(mTipMaker);
    repDic.clear();
    lastIndexDic.clear();
    DestroyTips();
}

void TextToolsComponent::AddRepData(const std::string& keyword, const std::string& tip) {
    // The first tip registered for a keyword stays; a second one is logged and dropped.
    for (const auto& [present, old] : repDic) {
        if (present == keyword) {
            engine::Debug::LogError("存在相同的替换词:" + keyword + "old:" + old + " new" + tip);
            return;
        }
    }
    repDic.emplace_back(keyword, tip);
}

void TextToolsComponent::ClearRepData() {
    repDic.clear();
    lastIndexDic.clear();
}

// The reference points into a vector, so use it at once: adding another keyword can move the
// elements. A new keyword starts at 0.
int& TextToolsComponent::LastIndex(const std::string& keyword) {
    for (auto& [present, index] : lastIndexDic) {
        if (present == keyword) return index;
    }
    return lastIndexDic.emplace_back(keyword, 0).second;
}

int TextToolsComponent::NextOccurrence(const std::string& keyword) const {
    if (!DefText) return -1;
    int start = 0;
    for (const auto& [present, index] : lastIndexDic) {
        if (present == keyword) start = index;
    }
    const std::u16string text = ToUtf16(DefText->text());
    // The text can have become shorter since the position was stored, so a position past its end
    // counts as no match.
    if (start < 0 || static_cast<std::size_t>(start) > text.size()) return -1;
    const std::size_t found = text.find(ToUtf16(keyword), static_cast<std::size_t>(start));
    return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

void TextToolsComponent::RepTips() {
    DestroyTips();
    const auto pairs = repDic;  // listeners may register more pairs meanwhile
    // A script listener may remove this component; the walk ends with it.
    const engine::Weak<TextToolsComponent> self(this);
    for (const auto& [keyword, tip] : pairs) {
        for (int at = NextOccurrence(keyword); at >= 0; at = NextOccurrence(keyword)) {
            CreateEvent.Invoke(keyword, tip, at);
            if (!self) return;
            // Searching on from one unit past the match moves the loop forward and lets matches
            // overlap: in "aaaa" the keyword "aa" is found at 0, 1 and 2.
            LastIndex(keyword) = at + 1;
        }
    }
    lastIndexDic.clear();
}

void TextToolsComponent::MakeTip(const std::string& keyword, const std::string& tip, int start) {
    if (!DefText) return;
    const std::u16string text = ToUtf16(DefText->text());
    const std::size_t found = text.find(ToUtf16(keyword), static_cast<std::size_t>(std::max(start, 0)));
    if (found == std::u16string::npos) return;
    const int i = static_cast<int>(found);
    // A match at 4 with a tip of three units gives last = 6, so the tip is centred between
    // characters 4 and 6, however long the keyword is.
    const int last = i + static_cast<int>(ToUtf16(tip).size()) - 1;
    const engine::Vector3 p0 = PlaceOfCharacter(i);
    const engine::Vector3 p1 = PlaceOfCharacter(last);
    CreateTip((p0 + p1) * 0.5f, tip);
    LastIndex(keyword) = i + 1;
}

engine::Vector3 TextToolsComponent::PlaceOfCharacter(int index) {
    engine::Text& label = *DefText;
    engine::TextGenerator generator;
    generator.Populate(ToUtf16(label.text()), label.GetGenerationSettings(label.rectTransform().rect().size()));
    const auto& verts = generator.verts();
    engine::Vector3 place;
    // Each character takes four vertices in a row, so index 2 reads 8 to 11 and needs at least 12.
    // An index outside that range leaves place default-constructed.
    if (index >= 0 && 4 * static_cast<std::size_t>(index) + 3 < verts.size()) {
        glm::vec3 sum{0};
        for (int k = 0; k < 4; ++k) sum += verts[4 * static_cast<std::size_t>(index) + k].position;
        place = engine::Vector3(sum / (4.0f * generator.pixelsPerUnit()));
    }
    return label.transform().InverseTransformPoint(place);
}

void TextToolsComponent::CreateTip(const engine::Vector3& place, const std::string& tip) {
    engine::GameObject* made = engine::Object::Instantiate(TipsText.get(), &DefText->transform());
    if (made == nullptr) return;
    made->SetActive(true);
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const float canvasX = canvas ? canvas->transform().localScale().x : 1.0f;
    // With x 120, scale factor 2 and canvas x scale 0.5 the tip lands at local x 30. This must
    // come before the anchored position, which reads its x back and replaces only y.
    made->transform().SetLocalPosition({place.x / scale * canvasX, 0, 0});
    auto& rect = engine::RectTransform::Of(*made);
    rect.SetAnchoredPosition({rect.anchoredPosition().x, TipHeight});
    if (auto* label = made->GetComponentInChildren<engine::Text>(true)) label->SetText(tip);
    createObjects.emplace_back(made);
}

void TextToolsComponent::DestroyTips() {
    for (const auto& tip : createObjects) {
        if (tip) engine::Object::Destroy(tip.get());
    }
    createObjects.clear();
}

const engine::FieldTable<TextToolsComponent>& TextToolsComponent::Fields() {
    static const auto table = engine::FieldTable<TextToolsComponent>()
                                  .Reference("DefText", &TextToolsComponent::DefText)
                                  .Reference("TipsText", &TextToolsComponent::TipsText);
    return table;
}

}  // namespace Qolibs
