// The preview tools for the scripts, held weakly, each under its own name at the top level.
#include "tools/preview/lua/wrap_preview.h"

#include <algorithm>
#include <string>

#include "tools/preview/CameraTest.h"
#include "tools/preview/MVShowHelp.h"
#include "tools/preview/ObjRotate.h"
#include "tools/preview/PreviewFightAniCamera.h"
#include "tools/preview/Screenshot.h"
#include "tools/preview/SsfGenerator.h"
#include "ui/lua/LuaMembers.h"

namespace {

using namespace Qolibs::lua_members;

void RegisterObjRotate() {
    using R = Ref<ObjRotate>;
    auto rotate = Component<ObjRotate>("ObjRotate", "ObjRotate");
    // The state crosses to scripts as an integer. Writes are clamped, so 9 stores 7 and -3 stores
    // 0, and the cast can only produce a named State. The 7 repeats Victory's number, so a state
    // added after it needs this bound raised together with `kLastState` in ObjRotate.cpp.
    rotate.Property(
        "state", [](R* r) { return static_cast<int>(r->get()->state); },
        [](R* r, int state) { r->get()->state = static_cast<ObjRotate::State>(std::clamp(state, 0, 7)); });
    // Written without a clamp, matching the A and D keys, which do not bound the index either.
    Field(rotate, "index", &ObjRotate::index);
    Field(rotate, "speed", &ObjRotate::speed);
}

void RegisterCapture() {
    auto screenshot = Component<Screenshot>("Screenshot", "Screenshot");
    Field(screenshot, "texName", &Screenshot::texName);
    using R = Ref<SsfGenerator>;
    auto generator = Component<SsfGenerator>("SsfGenerator", "SsfGenerator");
    // Only Check does any work: it returns its result to the script and logs what failed. The
    // other methods bound here have empty bodies, so calling them changes nothing. GenSDFTex and
    // the texture and shader fields are not bound.
    generator.Method("Check", [](R* r) { return r->get()->Check(); })
        .Method("GenerateShadowMap", [](R* r) { r->get()->GenerateShadowMap(); })
        .Method("GenAllSDFTexs", [](R* r) { r->get()->GenAllSDFTexs(); })
        .Method("LoadAllSDFTexs", [](R* r) { r->get()->LoadAllSDFTexs(); })
        .Method("GenTargetSDFTex", [](R* r, int index) { r->get()->GenTargetSDFTex(index); })
        .Method("AutoLoadKeyFrameTexs", [](R* r) { r->get()->AutoLoadKeyFrameTexs(); });
    Field(generator, "spread", &SsfGenerator::spread);
}

void RegisterShowcase() {
    using R = Ref<MVShowHelp>;
    auto showcase = Component<MVShowHelp>("MVShowHelp", "MVShowHelp");
    // Takes no argument from the script. An empty `backCall` is passed on, so no script function
    // runs at the orbit's end.
    showcase.Method("mainCameraDo", [](R* r) { r->get()->mainCameraDo(nullptr); })
        .Method("whenEnd", [](R* r) { r->get()->whenEnd(); })
        .Method("CheckTargetTran", [](R* r) { r->get()->CheckTargetTran(); })
        .Method("EffectStop", [](R* r) { r->get()->EffectStop(); })
        .Method("EffectRestart", [](R* r) { r->get()->EffectRestart(); })
        .Method("AnimationStop", [](R* r) { r->get()->AnimationStop(); })
        .Method("AnimationRestart", [](R* r) { r->get()->AnimationRestart(); })
        .Method("AnimationSetSpeed", [](R* r, float speed) { r->get()->AnimationSetSpeed(speed); })
        .Method("EffectSetSpeed", [](R* r, float speed) { r->get()->EffectSetSpeed(speed); });
    Field(showcase, "timeSpeed", &MVShowHelp::timeSpeed);
    Field(showcase, "timeSet", &MVShowHelp::timeSet);
    Field(showcase, "rotationSpeed", &MVShowHelp::rotationSpeed);
    Field(showcase, "isNeedReturnCameraRotation", &MVShowHelp::isNeedReturnCameraRotation);
    State(showcase, "isLookUp", &MVShowHelp::isLookUp);
    State(showcase, "isWait", &MVShowHelp::isWait);
}

void RegisterCameras() {
    using C = Ref<CameraTest>;
    auto camera = Component<CameraTest>("CameraTest", "CameraTest");
    camera.Method("OnDrawGizmos", [](C* r) { r->get()->OnDrawGizmos(); });
    Field(camera, "rotateSpeed", &CameraTest::rotateSpeed);
    Field(camera, "showMesh", &CameraTest::showMesh);
    Field(camera, "showCenterMesh", &CameraTest::showCenterMesh);
    using P = Ref<PreviewFightAniCamera>;
    // Play ignores both arguments, so a script's call is accepted and has no effect.
    Component<PreviewFightAniCamera>("PreviewFightAniCamera", "PreviewFightAniCamera")
        .Method("Play", [](P* r, int id, std::string name) { r->get()->Play(id, name); });
}

}  // namespace

void RegisterPreviewLua() {
    // Hands the registry one callback instead of registering the types directly here. It captures
    // nothing, so it stays valid whenever it is run. The four functions do not use each other's
    // results, so their order is free, but a new tool's function has to be called here to reach
    // the scripts.
    engine::LuaRegistry::Instance().OnDemand([] {
        RegisterObjRotate();
        RegisterCapture();
        RegisterCameras();
        RegisterShowcase();
    });
}
