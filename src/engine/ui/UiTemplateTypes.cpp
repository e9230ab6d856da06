#include "engine/ui/UiTemplateTypes.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentFactory.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// One type: read sets the fields of a new component from the template, write gives them back.
template <class T>
void Type(const char* name, void (*read)(T&, const Json&), Json (*write)(const T&)) {
    ComponentFactory::Instance().Register(
        name,
        [read](GameObject& target, const Json& fields) {
            if (T* added = target.AddComponent<T>()) read(*added, fields);
        },
        [write](Component& component) -> std::optional<Json> {
            const auto* typed = dynamic_cast<const T*>(&component);
            // Only the exact type: a subclass registers itself.
            if (typed == nullptr || typeid(*typed) != typeid(T)) return std::nullopt;
            return write(*typed);
        });
}

Json Pair(const Vector2& v) { return Json::array({v.x, v.y}); }
Vector2 Pair(const Json& fields, const char* key, Vector2 fallback) {
    const auto found = fields.find(key);
    if (found == fields.end() || !found->is_array() || found->size() != 2) return fallback;
    return {(*found)[0].get<float>(), (*found)[1].get<float>()};
}
Json Colour(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
Color Colour(const Json& fields, Color fallback) {
    const auto found = fields.find("color");
    if (found == fields.end() || !found->is_array() || found->size() != 4) return fallback;
    return {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>(), (*found)[3].get<float>()};
}

void ReadEnabled(MonoBehaviour& behaviour, const Json& fields) { behaviour.SetEnabled(fields.value("enabled", true)); }

void ReadGraphic(MaskableGraphic& graphic, const Json& fields) {
    graphic.SetColor(Colour(fields, graphic.color()));
    graphic.SetRaycastTarget(fields.value("raycastTarget", true));
    graphic.SetMaskable(fields.value("maskable", true));
    ReadEnabled(graphic, fields);
}

Json WriteGraphic(const MaskableGraphic& graphic) {
    return {{"color", Colour(graphic.color())},
            {"raycastTarget", graphic.raycastTarget()},
            {"maskable", graphic.maskable()},
            {"enabled", graphic.enabled()}};
}

}  // namespace

void UiTemplateTypes::Register() {
    Type<Canvas>(
        "Canvas",
        [](Canvas& c, const Json& f) {
            c.SetRenderMode(static_cast<RenderMode>(f.value("renderMode", 0)));
            c.SetPlaneDistance(f.value("planeDistance", 100.0f));
            c.SetScaleFactor(f.value("scaleFactor", 1.0f));
            c.SetPixelPerfect(f.value("pixelPerfect", false));
            c.SetTargetDisplay(f.value("targetDisplay", 0));
            c.SetSortingLayerName(f.value("sortingLayerName", std::string("Default")));
            c.SetSortingOrder(f.value("sortingOrder", 0));
            c.SetOverrideSorting(f.value("overrideSorting", false));
            c.SetAdditionalShaderChannels(f.value("additionalShaderChannels", 0));
            ReadEnabled(c, f);
        },
        [](const Canvas& c) -> Json {
            return {{"renderMode", static_cast<int>(c.renderMode())},
                    {"planeDistance", c.planeDistance()},
                    {"pixelPerfect", c.pixelPerfect()},
                    {"targetDisplay", c.targetDisplay()},
                    {"sortingLayerName", c.sortingLayerName()},
                    {"sortingOrder", c.sortingOrder()},
                    {"overrideSorting", c.overrideSorting()},
                    {"additionalShaderChannels", c.additionalShaderChannels()},
                    {"enabled", c.enabled()}};
        });
    Type<CanvasScaler>(
        "CanvasScaler",
        [](CanvasScaler& s, const Json& f) {
            s.SetUiScaleMode(static_cast<ScaleMode>(f.value("uiScaleMode", 0)));
            s.SetReferenceResolution(Pair(f, "referenceResolution", {800, 600}));
            s.SetScreenMatchMode(static_cast<ScreenMatchMode>(f.value("screenMatchMode", 0)));
            s.SetMatchWidthOrHeight(f.value("matchWidthOrHeight", 0.0f));
            s.SetScaleFactor(f.value("scaleFactor", 1.0f));
        },
        [](const CanvasScaler& s) -> Json {
            return {{"uiScaleMode", static_cast<int>(s.uiScaleMode())},
                    {"referenceResolution", Pair(s.referenceResolution())},
                    {"screenMatchMode", static_cast<int>(s.screenMatchMode())},
                    {"matchWidthOrHeight", s.matchWidthOrHeight()},
                    {"scaleFactor", s.scaleFactor()}};
        });
    Type<CanvasRenderer>(
        "CanvasRenderer", [](CanvasRenderer&, const Json&) {},
        [](const CanvasRenderer&) -> Json { return Json::object(); });
    Type<CanvasGroup>(
        "CanvasGroup",
        [](CanvasGroup& g, const Json& f) {
            g.SetAlpha(f.value("alpha", 1.0f));
            g.SetInteractable(f.value("interactable", true));
            g.SetBlocksRaycasts(f.value("blocksRaycasts", true));
            g.SetIgnoreParentGroups(f.value("ignoreParentGroups", false));
            ReadEnabled(g, f);
        },
        [](const CanvasGroup& g) -> Json {
            return {{"alpha", g.alpha()},
                    {"interactable", g.interactable()},
                    {"blocksRaycasts", g.blocksRaycasts()},
                    {"ignoreParentGroups", g.ignoreParentGroups()},
                    {"enabled", g.enabled()}};
        });
    Type<Image>(
        "Image",
        [](Image& i, const Json& f) {
            ReadGraphic(i, f);
            i.SetType(static_cast<Image::Type>(f.value("type", 0)));
            i.SetPreserveAspect(f.value("preserveAspect", false));
            i.SetFillCenter(f.value("fillCenter", true));
            i.SetFillMethod(static_cast<Image::FillMethod>(f.value("fillMethod", 0)));
            i.SetFillAmount(f.value("fillAmount", 1.0f));
            i.SetFillOrigin(f.value("fillOrigin", 0));
        },
        [](const Image& i) -> Json {
            Json fields = WriteGraphic(i);
            fields.update({{"type", static_cast<int>(i.type())},
                           {"preserveAspect", i.preserveAspect()},
                           {"fillCenter", i.fillCenter()},
                           {"fillMethod", static_cast<int>(i.fillMethod())},
                           {"fillAmount", i.fillAmount()},
                           {"fillOrigin", i.fillOrigin()}});
            return fields;
        });
    Type<Button>(
        "Button",
        [](Button& b, const Json& f) {
            b.SetInteractable(f.value("interactable", true));
            ReadEnabled(b, f);
        },
        [](const Button& b) -> Json { return {{"interactable", b.interactable()}, {"enabled", b.enabled()}}; });
    Type<RawImage>(
        "RawImage",
        [](RawImage& r, const Json& f) {
            ReadGraphic(r, f);
            const auto uv = f.value("uvRect", std::vector<float>{0, 0, 1, 1});
            if (uv.size() == 4) r.SetUvRect({uv[0], uv[1], uv[2], uv[3]});
        },
        [](const RawImage& r) -> Json {
            Json fields = WriteGraphic(r);
            const Rect uv = r.uvRect();
            fields["uvRect"] = Json::array({uv.x, uv.y, uv.width, uv.height});
            return fields;
        });
    Type<Mask>(
        "Mask",
        [](Mask& m, const Json& f) {
            m.SetShowMaskGraphic(f.value("showMaskGraphic", true));
            ReadEnabled(m, f);
        },
        [](const Mask& m) -> Json {
            return {{"showMaskGraphic", m.showMaskGraphic()}, {"enabled", m.enabled()}};
        });
    Type<RectMask2D>(
        "RectMask2D", [](RectMask2D& m, const Json& f) { ReadEnabled(m, f); },
        [](const RectMask2D& m) -> Json {
            return {{"enabled", m.enabled()}};
        });
    Type<ContentSizeFitter>(
        "ContentSizeFitter",
        [](ContentSizeFitter& c, const Json& f) {
            c.SetHorizontalFit(static_cast<ContentSizeFitter::FitMode>(f.value("horizontalFit", 0)));
            c.SetVerticalFit(static_cast<ContentSizeFitter::FitMode>(f.value("verticalFit", 0)));
            ReadEnabled(c, f);
        },
        [](const ContentSizeFitter& c) -> Json {
            return {{"horizontalFit", static_cast<int>(c.horizontalFit())},
                    {"verticalFit", static_cast<int>(c.verticalFit())},
                    {"enabled", c.enabled()}};
        });
    // The content and viewport are references the scripts set once the tree is built.
    Type<ScrollRect>(
        "ScrollRect",
        [](ScrollRect& s, const Json& f) {
            s.SetHorizontal(f.value("horizontal", true));
            s.SetVertical(f.value("vertical", true));
            s.SetMovementType(static_cast<ScrollRect::MovementType>(f.value("movementType", 1)));
            s.SetElasticity(f.value("elasticity", 0.1f));
            s.SetInertia(f.value("inertia", true));
            s.SetDecelerationRate(f.value("decelerationRate", 0.135f));
            s.SetScrollSensitivity(f.value("scrollSensitivity", 1.0f));
            ReadEnabled(s, f);
        },
        [](const ScrollRect& s) -> Json {
            return {{"horizontal", s.horizontal()},
                    {"vertical", s.vertical()},
                    {"movementType", static_cast<int>(s.movementType())},
                    {"elasticity", s.elasticity()},
                    {"inertia", s.inertia()},
                    {"decelerationRate", s.decelerationRate()},
                    {"scrollSensitivity", s.scrollSensitivity()},
                    {"enabled", s.enabled()}};
        });
    Type<Camera>(
        "Camera",
        [](Camera& c, const Json& f) {
            c.SetFieldOfView(f.value("fieldOfView", 60.0f));
            c.SetOrthographic(f.value("orthographic", false));
            c.SetOrthographicSize(f.value("orthographicSize", 5.0f));
            c.SetNearClipPlane(f.value("nearClipPlane", 0.3f));
            c.SetFarClipPlane(f.value("farClipPlane", 1000.0f));
            c.SetDepth(f.value("depth", 0.0f));
            c.SetTargetDisplay(f.value("targetDisplay", 0));
            c.SetCullingMask(f.value("cullingMask", -1));
            ReadEnabled(c, f);
        },
        [](const Camera& c) -> Json {
            return {{"fieldOfView", c.fieldOfView()},
                    {"orthographic", c.orthographic()},
                    {"orthographicSize", c.orthographicSize()},
                    {"nearClipPlane", c.nearClipPlane()},
                    {"farClipPlane", c.farClipPlane()},
                    {"depth", c.depth()},
                    {"targetDisplay", c.targetDisplay()},
                    {"cullingMask", c.cullingMask()},
                    {"enabled", c.enabled()}};
        });
}

}  // namespace engine
