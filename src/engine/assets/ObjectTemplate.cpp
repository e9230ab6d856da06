/*
 * Turns JSON trees into live scene objects, and live objects back into such trees. BuildTree
 * creates the objects inactive, resolves the references between them, runs the caller's link step
 * and then the after-load hooks; the root stays inactive until Instantiate or the caller of Copy
 * activates it. Capture walks a live tree into the JSON shape that Build reads. Copy joins the two
 * directions and uses the link step to carry over references that the JSON cannot express.
 */
#include "engine/assets/ObjectTemplate.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/JsonNumbers.h"
#include "engine/assets/TemplateLinks.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectMap.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A missing key, a value that is no list or a list of another length gives the fallback, but a bad
// number in a list of two throws. So [0.5] falls back, while [0.5, "x"] throws a type_error that
// names the key.
Vector2 PairField(const nlohmann::json& node, const char* key, Vector2 fallback) {
    const auto found = node.find(key);
    if (found == node.end() || !found->is_array() || found->size() != 2) return fallback;
    return {JsonNumbers::Finite((*found)[0], key), JsonNumbers::Finite((*found)[1], key)};
}

nlohmann::json Pair(const Vector2& v) { return nlohmann::json::array({v.x, v.y}); }

// An interface object's rectangle; the anchored position last, as it places the object.
void BuildRect(GameObject& object, const nlohmann::json& rect) {
    // The setters below run for absent keys too, so an empty rect still gets a definite shape: 100
    // by 100, with anchors and pivot at 0.5.
    auto* transform = object.AddComponent<RectTransform>();
    transform->SetAnchorMin(PairField(rect, "anchorMin", {0.5f, 0.5f}));
    transform->SetAnchorMax(PairField(rect, "anchorMax", {0.5f, 0.5f}));
    transform->SetPivot(PairField(rect, "pivot", {0.5f, 0.5f}));
    transform->SetSizeDelta(PairField(rect, "sizeDelta", {100, 100}));
    transform->SetAnchoredPosition(PairField(rect, "anchoredPosition", {}));
}

// Works as PairField does, for three numbers: [0, 1] falls back as a whole and is not filled up
// with a third value.
Vector3 VectorField(const nlohmann::json& node, const char* key, Vector3 fallback) {
    const auto found = node.find(key);
    if (found == node.end() || !found->is_array() || found->size() != 3) return fallback;
    return {JsonNumbers::Finite((*found)[0], key), JsonNumbers::Finite((*found)[1], key),
            JsonNumbers::Finite((*found)[2], key)};
}

// Builds one node under parent (a root when null), inactive until its caller activates it.
GameObject* Build(const nlohmann::json& node, Transform* parent, TemplateReading& reading) {
    GameObject* object = GameObject::Create(node.value("name", std::string()));
    // Inactive before any component is added, so that none wakes before its fields are set and its
    // references resolved.
    object->SetActive(false);
    object->SetTag(node.value("tag", std::string("Untagged")));
    // The parent comes before the placement: the values below are local to it, and they overwrite
    // whatever reparenting did to the local placement.
    if (parent) object->transform().SetParent(parent);
    Transform& transform = object->transform();
    transform.SetLocalPosition(VectorField(node, "position", {}));
    transform.SetLocalEulerAngles(VectorField(node, "euler", {}));
    transform.SetLocalScale(VectorField(node, "scale", {1, 1, 1}));
    // Replaces the plain transform: `transform` is not used past here.
    if (const auto rect = node.find("rect"); rect != node.end() && rect->is_object()) BuildRect(*object, *rect);
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        const std::string type = component.value("type", std::string());
        const nlohmann::json fields = component.value("fields", nlohmann::json::object());
        // The same reading goes through the whole tree, because a field may refer to an object
        // that is built later; BuildTree resolves the references once the tree is complete.
        if (!ComponentFactory::Instance().Add(*object, type, fields, reading)) {
            Debug::LogWarning("object template " + object->name() + ": unknown component type " + type);
        }
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        // A child's own flag is set after its subtree is built. The root above it is still
        // inactive, so a child set active here does not wake yet.
        Build(child, &object->transform(), reading)->SetActive(child.value("active", true));
    }
    return object;
}

// Writes one object and recurses into its children, using the keys that Build reads. The active
// flag is the object's own: an active child under an inactive parent is written as active.
nlohmann::json CaptureNode(GameObject& root, const TemplateWriting& writing) {
    const Transform& transform = root.transform();
    auto vector = [](const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); };
    nlohmann::json node{{"name", root.name()},
                        {"tag", root.tag()},
                        {"active", root.activeSelf()},
                        {"position", vector(transform.localPosition())},
                        {"euler", vector(transform.localEulerAngles())},
                        {"scale", vector(transform.localScale())}};
    nlohmann::json components = nlohmann::json::array();
    for (Component* component : root.GetComponents<Component>()) {
        // Write gives nothing for a component it cannot write, and that component is left out.
        // Positions in the list can therefore differ from those on the object, which is why
        // PairCopies matches components by type and rank.
        if (auto written = ComponentFactory::Instance().Write(*component, writing)) components.push_back(std::move(*written));
    }
    node["components"] = std::move(components);
    // Written for interface objects alone, since the presence of "rect" is what makes Build
    // replace the plain transform.
    if (const auto* rect = dynamic_cast<const RectTransform*>(&transform)) {
        node["rect"] = {{"anchorMin", Pair(rect->anchorMin())},
                        {"anchorMax", Pair(rect->anchorMax())},
                        {"pivot", Pair(rect->pivot())},
                        {"sizeDelta", Pair(rect->sizeDelta())},
                        {"anchoredPosition", Pair(rect->anchoredPosition())}};
    }
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < transform.childCount(); ++i) {
        GameObject& child = *transform.GetChild(i)->gameObject();
        // Objects made at run time and marked not to be saved stay out of templates and copies.
        if (HasHideFlags(child.hideFlags(), HideFlags::DontSaveInBuild)) continue;
        children.push_back(CaptureNode(child, writing));
    }
    node["children"] = std::move(children);
    return node;
}

// Pairs each object and component of an original tree with its copy: components by their rank
// among those of the same type, since the copy lacks the ones the capture could not write.
void PairCopies(GameObject& original, GameObject& copy, ObjectMap& map,
                std::vector<std::pair<Component*, Component*>>& pairs) {
    map.Add(&original, &copy);
    const auto originals = original.GetComponents<Component>();
    const auto copies = copy.GetComponents<Component>();
    for (size_t i = 0; i < originals.size(); ++i) {
        const auto& type = typeid(*originals[i]);
        // With originals A, B, A and copies A, A (B was not written), the last A has one A before
        // it, so its rank is 1 and it pairs with the second copy.
        const auto rank = std::count_if(originals.begin(), originals.begin() + static_cast<std::ptrdiff_t>(i),
                                        [&type](Component* c) { return typeid(*c) == type; });
        std::ptrdiff_t seen = 0;
        for (Component* candidate : copies) {
            // The type test comes first so that seen counts candidates of the same type and no
            // others.
            if (typeid(*candidate) != type || seen++ != rank) continue;
            map.Add(originals[i], candidate);
            pairs.emplace_back(originals[i], candidate);
            break;
        }
    }
    const Transform& from = original.transform();
    const Transform& to = copy.transform();
    for (int i = 0; i < from.childCount() && i < to.childCount(); ++i) {
        PairCopies(*from.GetChild(i)->gameObject(), *to.GetChild(i)->gameObject(), map, pairs);
    }
}

}  // namespace

// The parsed value is passed in parentheses because braces can make nlohmann::json wrap it in a
// one-element array, which the check below would reject. Malformed text throws from parse itself.
ObjectTemplate::ObjectTemplate(std::string name, const std::string& json)
    : Asset(std::move(name), Kind), mTree(nlohmann::json::parse(json)) {
    // Text such as [1, 2] or 7 is valid JSON but no node; it is refused here, at load, and not at
    // the first Instantiate.
    if (!mTree.is_object()) throw nlohmann::json::type_error::create(302, "an object template is a JSON object", &mTree);
}

GameObject* ObjectTemplate::BuildTree(const nlohmann::json& tree, Transform* parent,
                                      const std::function<void(GameObject& built)>& link) {
    TemplateReading reading(tree.value("name", std::string()));
    GameObject* root = Build(tree, parent, reading);
    // References need the complete tree, link may replace what they resolved to, and the
    // after-load hooks must see the final result, so these three steps keep this order.
    reading.ResolveReferences(*root);
    if (link) link(*root);
    reading.RunLoaded();
    return root;
}

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
    if (!alive()) return nullptr;
    GameObject* root = BuildTree(mTree, parent);
    // Children already carry their own flags, so this one call wakes the finished tree, or leaves
    // it asleep when the template says "active": false.
    root->SetActive(mTree.value("active", true));
    return root;
}

GameObject* ObjectTemplate::Instantiate(Transform* parent, const Vector3& worldPosition, const Vector3* worldEuler) const {
    if (!alive()) return nullptr;
    GameObject* root = BuildTree(mTree, parent);
    // Placed after the build, to override the template's local position, and before activation, so
    // that waking components find the object where it belongs. A null worldEuler keeps the
    // template's rotation.
    root->transform().SetPosition(worldPosition);
    if (worldEuler) root->transform().SetEulerAngles(*worldEuler);
    root->SetActive(mTree.value("active", true));
    return root;
}


GameObject* ObjectTemplate::Copy(GameObject& original) {
    // References inside the tree point into the copy by their paths; pairing each original with
    // its copy also keeps those to objects outside the tree, which a path cannot name.
    return BuildTree(Capture(original), nullptr, [&original](GameObject& built) {
        ObjectMap map;
        std::vector<std::pair<Component*, Component*>> pairs;
        PairCopies(original, built, map, pairs);
        // Runs after the pairing is complete, since a component may refer to an object that comes
        // later in the tree than itself.
        for (auto& [from, to] : pairs) {
            if (const auto type = ComponentFactory::Instance().TypeOf(*from)) type->copyReferences(*from, *to, map);
            to->RemapReferences(*from, map);
        }
    });
}

// The TemplateWriting is made from the root, which reference paths start at, and as a temporary it
// lives until the whole walk has returned.
nlohmann::json ObjectTemplate::Capture(GameObject& root) { return CaptureNode(root, TemplateWriting(root)); }

}  // namespace engine
