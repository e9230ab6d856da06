#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
thread_local GameObject* tOwnerUnderConstruction = nullptr;
}  // namespace

Component::ConstructionScope::ConstructionScope(GameObject* owner) : mOuter(tOwnerUnderConstruction) {
    tOwnerUnderConstruction = owner;
}

Component::ConstructionScope::~ConstructionScope() { tOwnerUnderConstruction = mOuter; }

Component::Component() : mGameObject(tOwnerUnderConstruction) {}

Transform& Component::transform() const { return mGameObject->transform(); }

const std::string& Component::name() const { return mGameObject->name(); }

void Component::SetName(std::string name) { mGameObject->SetName(std::move(name)); }

void Component::DestroyNow() {
    if (!BeginTeardown()) return;
    DeliverDisable();
    DeliverDestroy();
    mGameObject->ReleaseComponent(this);
}

}  // namespace engine
