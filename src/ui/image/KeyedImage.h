#pragma once
// What the key-loaded sprite image and raw image share, over the toolkit graphic each extends:
// the remembered resource key (empty: none) and native-size flag, the grey switch, the language
// subscriptions that show the key again, the cached canvas renderer with the drawing depth the
// framework's raycaster reads, and staying out of the canvas's graphic registry when the graphic
// is no raycast target (after the toolkit's own handling of enabling, re-parenting and canvas
// changes). A template sets the graphic's fields and the native-size flag, never the key: a key
// read from content would be handed back to the cache without having been taken. Main thread only.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/GraphicRegistry.h"
#include "resources/cache/ResMgr.h"
#include "ui/MatUtil.h"
#include "ui/image/LanguageFollower.h"

namespace Qolibs {

template <class Base>
class KeyedImage : public Base {
public:
    virtual void SetImg(const std::string& key, bool native) = 0;
    const std::string& GetImgKey() const { return mImgKey; }
    // Replaces the remembered key without loading anything.
    void SetImgKey(const std::string& key) { mImgKey = key; }
    using Base::SetNativeSize;
    void SetNativeSize(bool native) { mNative = native; }
    // Grey material on this object only, or back to the default one.
    void SetGray(bool gray) {
        if (gray)
            MatUtil::UIToGray(this->gameObject());
        else
            MatUtil::UIToEmptyMaterial(this->gameObject());
    }
    // One more subscription per call: a language change shows the key again through the cache.
    void SetupLanUpdate() {
        mLanguage.Follow([this] { OnLanguageChanged(); });
    }
    int Depth() const { return mCanvasRenderer ? mCanvasRenderer->absoluteDepth() : -1; }
    engine::CanvasRenderer* CanvasRenderer() const { return mCanvasRenderer; }

protected:
    void Awake() override {
        Base::Awake();
        mCanvasRenderer = &this->canvasRenderer();
    }
    void OnEnable() override {
        Base::OnEnable();
        LeaveRegistryUnlessTarget();
    }
    void OnTransformParentChanged() override {
        Base::OnTransformParentChanged();
        LeaveRegistryUnlessTarget();
    }
    void OnCanvasHierarchyChanged() override {
        Base::OnCanvasHierarchyChanged();
        LeaveRegistryUnlessTarget();
    }
    // Hands the key back to the cache and forgets it.
    void ReleaseKey() {
        if (!mImgKey.empty()) ResMgr::Ins()->UnLoad(mImgKey);
        mImgKey.clear();
    }
    void DropLanguage() { mLanguage.Drop(); }

    std::string mImgKey;
    bool mNative = true;

private:
    void LeaveRegistryUnlessTarget() {
        if (!this->raycastTarget())
            engine::GraphicRegistry::Instance().UnregisterGraphicForCanvas(this->canvas(), this);
    }
    void OnLanguageChanged() {
        if (mImgKey.empty()) return;
        const std::string key = std::move(mImgKey);
        mImgKey.clear();
        SetImg(key, mNative);
    }

    engine::CanvasRenderer* mCanvasRenderer = nullptr;
    LanguageFollower mLanguage;
};

}  // namespace Qolibs
