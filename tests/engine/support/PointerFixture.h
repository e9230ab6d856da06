#pragma once
// A scene for pointer tests: an 800 x 600 screen, the event system with its input module, and an
// overlay canvas that raycasts, so that injected mouse input reaches what the tests place on it.
#include "engine/input/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"

namespace engine::testing {

class PointerFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(800, 600);
        events = GameObject::Create("EventSystem");
        events->AddComponent<EventSystem>();
        module = events->AddComponent<StandaloneInputModule>();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
    }

    // An image centred on its parent, moved by `position`.
    static Image* AddImage(const char* name, Transform& parent, const Vector2& size, const Vector2& position = {}) {
        GameObject* object = GameObject::Create(name);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetParent(&parent);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object->AddComponent<Image>();
    }
    // One frame with the mouse at the point (the screen's centre is 400, 300) and the left button
    // held or not.
    static void Pointer(const Vector2& point, bool held) {
        Input::SetMousePosition({point.x, point.y, 0});
        Input::SetMouseButton(0, held);
        RunFrames(1);
    }

    GameObject* events = nullptr;
    StandaloneInputModule* module = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
