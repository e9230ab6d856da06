/*
 * Ties each component class to the string that stands for it in object templates, in one run of
 * factory calls.
 */
#include "engine/ui/UiTemplateTypes.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinkText.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void UiTemplateTypes::Register() {
    // The strings are data that templates refer to, so renaming a class in C++ must leave its
    // string as it is, or templates using the old name no longer match. A further component needs
    // its header included above, since the template call takes the class itself, and a line here.
    auto& factory = ComponentFactory::Instance();
    factory.Register<Canvas>("Canvas");
    factory.Register<CanvasScaler>("CanvasScaler");
    factory.Register<CanvasRenderer>("CanvasRenderer");
    factory.Register<CanvasGroup>("CanvasGroup");
    factory.Register<Image>("Image");
    factory.Register<Button>("Button");
    factory.Register<RawImage>("RawImage");
    factory.Register<Mask>("Mask");
    factory.Register<RectMask2D>("RectMask2D");
    factory.Register<ContentSizeFitter>("ContentSizeFitter");
    factory.Register<LayoutElement>("LayoutElement");
    factory.Register<InputField>("InputField");
    factory.Register<Dropdown>("Dropdown");
    factory.Register<ScrollRect>("ScrollRect");
    factory.Register<Camera>("Camera");
    factory.Register<EventSystem>("EventSystem");
    factory.Register<StandaloneInputModule>("StandaloneInputModule");
    factory.Register<GraphicRaycaster>("GraphicRaycaster");
    // The group's field table holds allowSwitchOff alone. Membership is not stored with the group:
    // it is rebuilt from the other side, as each toggle's "group" reference is set through
    // Toggle::SetGroup, which registers the toggle.
    factory.Register<ToggleGroup>("ToggleGroup");
    factory.Register<LinkText>("LinkText");
    factory.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
