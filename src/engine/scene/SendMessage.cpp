/*
 * Finds a target by name among the active objects and offers the message to its receivers.
 * SendMessage does the lookup and hands over to SendMessageTo, which can also be called directly
 * with a known target.
 */
#include "engine/scene/SendMessage.h"

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {
namespace {
GameObject* FindActive(Transform& node, std::string_view name) {
    GameObject* object = node.gameObject();
    // An inactive object ends the search of its whole subtree, so active children below it are not
    // found either.
    if (!object->activeSelf()) return nullptr;
    if (object->name() == name) return object;
    for (int i = 0; i < node.childCount(); ++i) {
        if (GameObject* found = FindActive(*node.GetChild(i), name)) return found;
    }
    return nullptr;
}
}  // namespace

void SendMessage(std::string_view objectName, std::string_view method, const std::string& arg) {
    const std::vector<GameObject*>& roots = SceneRegistry::Instance().roots();
    GameObject* target = nullptr;
    for (GameObject* root : roots) {
        if (target == nullptr && root->activeSelf() && root->name() == objectName) target = root;
    }
    // Searches only if no root matched, so a root wins over a nested object of the same name under
    // an earlier root.
    for (GameObject* root : roots) {
        if (target == nullptr) target = FindActive(root->transform(), objectName);
    }
    if (target == nullptr) {
        Debug::LogWarning("SendMessage: no active object named " + std::string(objectName));
        return;
    }
    SendMessageTo(*target, method, arg);
}

bool SendMessageTo(GameObject& target, std::string_view method, const std::string& arg) {
    bool handled = false;
    for (MessageReceiver* receiver : target.GetComponents<MessageReceiver>()) {
        // The call stands left of the ||, so later receivers still get the message after one has
        // handled it.
        handled = receiver->ReceiveMessage(method, arg) || handled;
    }
    if (!handled) {
        Debug::LogWarning("SendMessage " + std::string(method) + " has no receiver on " + target.name());
    }
    return handled;
}

}  // namespace engine
