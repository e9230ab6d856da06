/*
 * Prepares the tool scene by looking its roots up by name, marking them to outlive scene loads and
 * keeping weak handles to the nodes below them. Until Start has found those nodes, the two
 * re-parenting calls have no effect. The lookup helpers log a miss themselves and return null, so
 * their callers just test the result.
 */
#include "tools/skilleditor/SkillEditor.h"

#include <string>
#include <string_view>

#include "core/runtime/LoopBehaviour.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"

namespace SkillEditor {
namespace {

engine::GameObject* KeptRoot(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (object == nullptr) {
        engine::Debug::LogError(std::string(name).append(" is null"));
        return nullptr;
    }
    engine::Object::DontDestroyOnLoad(object);
    return object;
}

engine::Transform* Child(engine::GameObject& parent, std::string_view name) {
    engine::Transform* child = parent.transform().Find(name);
    if (child == nullptr) {
        engine::Debug::LogError(std::string(parent.name()).append("/").append(name).append(" is null"));
    }
    return child;
}

void Adopt(const engine::Weak<engine::Transform>& node, engine::Transform* trans) {
    // A child handed over before the node is found, or after it is gone, stays under its present
    // parent.
    if (trans != nullptr && node) trans->SetParent(node.get(), false);
}

}  // namespace

void SkillEditor::SetToMainUI(engine::Transform* trans) { Adopt(mMainUINodeTrans, trans); }

void SkillEditor::SetToPopUI(engine::Transform* trans) { Adopt(mPopUINodeTrans, trans); }

void SkillEditor::Start() {
    engine::GameObject* uiRoot = KeptRoot("[UI_ROOT]");
    if (uiRoot == nullptr) return;
    mMainUINodeTrans = Child(*uiRoot, "MAIN_UI");
    mPopUINodeTrans = Child(*uiRoot, "POP");
    if (engine::Transform* pop = mPopUINodeTrans.get()) pop->gameObject()->SetActive(false);
    if (engine::GameObject* cameras = KeptRoot("[CAMERAs]")) mSceneCameraTrans = Child(*cameras, "[SCENE_CAMERA]");
    KeptRoot("[Event_System]");
    Qolibs::LoopBehaviour::SetupInstance(uiRoot->AddComponent<Qolibs::LoopBehaviour>());
}

}  // namespace SkillEditor
