/*
 * Passes a new component its owner through thread-local variables, so component types need no
 * constructor argument for it. A component constructed outside a ConstructionScope gets a null
 * owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
thread_local GameObject* tOwnerUnderConstruction = nullptr;
thread_local std::shared_ptr<const Lifeline> tLifelineUnderConstruction;
}  // namespace

// The outer lifeline is set aside so a nested construction starts with none; the destructor puts
// both values back.
Component::ConstructionScope::ConstructionScope(GameObject* owner)
    : mOuter(tOwnerUnderConstruction), mOuterLifeline(std::exchange(tLifelineUnderConstruction, nullptr)) {
    tOwnerUnderConstruction = owner;
}

Component::ConstructionScope::~ConstructionScope() {
    tOwnerUnderConstruction = mOuter;
    tLifelineUnderConstruction = mOuterLifeline;
}

Component::Component()
    : Object({}, tOwnerUnderConstruction ? tOwnerUnderConstruction->TakeLifeline() : nullptr),
      mGameObject(tOwnerUnderConstruction) {
    // This base constructor runs before the derived type's members are made, so they can already
    // read the lifeline.
    if (mGameObject != nullptr) tLifelineUnderConstruction = lifeline();
}

std::shared_ptr<const Lifeline> Component::LifelineUnderConstruction() { return tLifelineUnderConstruction; }

Transform& Component::transform() const { return mGameObject->transform(); }

const std::string& Component::name() const { return mGameObject->name(); }

void Component::SetName(std::string name) { mGameObject->SetName(std::move(name)); }

// ReleaseComponent comes last because it takes ownership of this component away from the object.
void Component::DestroyNow() {
    if (!BeginTeardown()) return;
    DeliverDisable();
    DeliverDestroy();
    mGameObject->ReleaseComponent(this);
}

}  // namespace engine
