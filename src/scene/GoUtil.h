#pragma once
// Scene-object helpers for the scripts and the framework: the search by name, and the
// hide-and-restore pair, which moves an object out of sight (or shrinks it to nothing) and later
// puts it back, keyed by the object's GoRefHandle id.
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Image;
class MonoBehaviour;
class Renderer;
class SpriteRenderer;
class Texture2D;
class Transform;
}

namespace Qolibs {

class GoUtil {
public:
    // The first transform, trans itself first and then its descendants depth first, whose object
    // is active in the hierarchy and named exactly `name`; inactive objects are not searched.
    static engine::Transform* FindNameInChilds(engine::Transform* trans, std::string_view name);

    static void ClearActiveGo(int goId);
    static void SetActiveLocal(engine::GameObject* go, bool beVisible);
    static void SetActiveScale(engine::GameObject* go, bool beVisible);
    // The saved placements of hidden objects by handle id: an entry exists exactly while its
    // object is hidden that way.
    static const std::unordered_map<int, engine::Vector3>& ActiveLocalPosition();
    static const std::unordered_map<int, engine::Vector3>& ActiveScale();

    static void SetComponentEnable(engine::MonoBehaviour& component, bool enable);
    // Sets the named layer on go and every descendant; a name that is no layer is logged and
    // changes nothing.
    static void ChangeLayer(engine::GameObject& go, std::string_view targetLayer);
    // The same by index. An index outside 0..31 is logged like -1 and changes nothing.
    static void ChangeLayer02(engine::GameObject& go, int layerIdx);
    // Nothing for nullptr.
    static void SetNotRectImage(engine::Image* img, float alpha);
    static void SetNotRectImage(engine::GameObject& go, float alpha);
    // The transforms of go and all its descendants, inactive ones included, pre-order; empty
    // for nullptr.
    static std::vector<engine::Transform*> GetComsInChildren(engine::GameObject* go);
    // The renderers of go and all its descendants, inactive ones included; empty for nullptr.
    static std::vector<engine::Renderer*> GetRendererComsInChildren(engine::GameObject* go);
    // A new sprite over the whole texture, pivot at its centre, on the renderer; nothing for a
    // missing renderer.
    static void SetSpriteRendererByTexture(engine::SpriteRenderer* spriteRenderer,
                                           const std::shared_ptr<engine::Texture2D>& texture2D);
    // Rebuilds the layout of every rectangle of go and its descendants at once, inactive ones
    // included, parents before their children.
    static void UpdateSize(engine::GameObject& go);
    // The root of go's hierarchy survives single-mode scene loads.
    static void KeepAcrossScenes(engine::GameObject& go);
    // Forgets a destroyed handle's saved state; installed once at start-up.
    static void InstallForResources();
};

}  // namespace Qolibs
