-- frames: 12
-- The camera registry, the output camera, the light direction and the scene-view components by
-- the names the scripts use, on cameras and components made through the component factory.
local check = require("check")

local E = Engine
local Util = Qolibs.GoUtil
local Mgr = Qolibs.CameraMgr.Ins
local steps = {}
local cams = {}

local function camera(name, x, y, z)
    local go = E.GameObject(name)
    go.transform.position = E.Vector3(x or 0, y or 0, z or 0)
    return Util.AddComponent(go, "Camera")
end

-- Wrappers are made afresh for each read: the same object has the same name here.
local function same(actual, expected, what)
    check.eq(actual and actual.gameObject.name, expected.gameObject.name, what)
end

local function near(actual, expected, what)
    check.truthy(math.abs(actual - expected) < 0.05, string.format("%s (got %s, expected %s)", what, actual, expected))
end

steps[1] = function()
    cams.root = E.GameObject("CameraRoot")
    cams.def = camera("default")
    cams.def.orthographic = true
    cams.def.orthographicSize = 5
    cams.ui = camera("ui", 960, 540, -100)
    cams.ui.orthographic = true
    cams.ui.orthographicSize = 540
    cams.ui2 = camera("ui2")
    cams.level = camera("level", 0, 0, -10)
    cams.standOut = camera("standOut")
    cams.texture = camera("texture")

    Mgr:SetCameraRoot(cams.root.transform)
    Mgr:SetUICamera(cams.ui)
    Mgr:SetUICamera2(cams.ui2)
    Mgr:SetDefSceneCamera(cams.def)
    Mgr:SetStandOutCamera(cams.standOut)
    Mgr:SetTextureCamera(cams.texture)
    same(Mgr:GetUICamera(), cams.ui, "GetUICamera")
    same(Mgr:GetUICamera2(), cams.ui2, "GetUICamera2")
    same(Mgr:GetDefSceneCamera(), cams.def, "GetDefSceneCamera")
    same(Mgr:GetDefSceneCameraTrans(), cams.def.transform, "GetDefSceneCameraTrans")
    same(Mgr:GetSceneCamera(), cams.def, "the default is current")
    same(Mgr:GetSceneCameraTrans(), cams.def.transform, "GetSceneCameraTrans")
    same(Mgr:GetStandOutCamera(), cams.standOut, "GetStandOutCamera")
    same(Mgr:GetTextureCamera(), cams.texture, "GetTextureCamera")
    same(Mgr.m_uiCamera, cams.ui, "m_uiCamera stays readable")
    same(Mgr.m_sceneCameraTrans, cams.def.transform, "m_sceneCameraTrans stays readable")
    same(Mgr:GetToScreenSceneCamera(), cams.def, "the active default projects")

    Mgr:SetUICameraProjetion(false, 2)
    check.eq(cams.ui2.orthographic, false, "SetUICameraProjetion perspective")
    check.eq(cams.ui2.orthographicSize, 60, "orthographic size 60")
    Mgr:SetUICameraProjetion(true)
    check.eq(cams.ui.orthographicSize, 3.75, "SetUICameraProjetion on the first UI camera")
    cams.ui.orthographicSize = 540

    Mgr:AddCullingMask(cams.level, 33)
    Mgr:RemoveCullingMask(cams.level, 1)
    Mgr:SetCullingMask(cams.level, 3)
    check.eq(cams.level.cullingMask, 8, "culling masks by index modulo 32")

    -- A UI plane at the screen's centre that the UI camera sees pixel for pixel.
    local parentObject = E.GameObject("Parent")
    Util.AddComponent(parentObject, "RawImage")
    cams.parent = parentObject.transform
    cams.parent.position = E.Vector3(960, 540, 0)
    local targetObject = E.GameObject("Banner")
    Util.AddComponent(targetObject, "RawImage")
    cams.target = targetObject.transform
end

steps[2] = function()
    local p = Mgr:World2UI(E.Vector3(1, 2, 5), cams.parent)
    near(p.x, 108, "World2UI x")
    near(p.y, 216, "World2UI y")
    Mgr:World2UI(E.Vector3(-1, 0, 5), cams.parent, cams.target)
    near(cams.target.anchoredPosition.x, -108, "World2UI places its target")
    p = Mgr:World2CameraUI(cams.def, E.Vector3(1, 0, 5), cams.parent)
    check.truthy(p ~= nil, "World2CameraUI")
    Mgr:World2CameraUI(cams.def, E.Vector3(1, 0, 5), cams.parent, cams.target)
    p = Mgr:World2CameraUI01(cams.def, cams.ui, E.Vector3(0, 1, 5), cams.parent)
    near(p.y, 108, "World2CameraUI01")
    Mgr:World2CameraUI01(cams.def, cams.ui, E.Vector3(0, 1, 5), cams.parent, cams.target)
    p = Mgr:World2RelativeUI(E.Vector3(1, 2, 5), cams.parent, 3)
    near(p.x, 108, "World2RelativeUI in front")
    local anchor = E.GameObject("anchor")
    anchor.transform.position = E.Vector3(1, 1, 5)
    Mgr:World2UIOffset(anchor.transform, cams.parent, cams.target, 10, 0)
    near(cams.target.anchoredPosition.x, 128, "World2UIOffset counts twice")
    Mgr:World2UIOffsetX(anchor.transform, cams.parent, cams.target, 10)
    near(cams.target.anchoredPosition.x, 128, "World2UIOffsetX")
    Mgr:World2UIOffsetY(anchor.transform, cams.parent, cams.target, 1)
    near(cams.target.anchoredPosition.y, 216, "World2UIOffsetY")

    check.eq(Qolibs.CameraMgr.IsInCameraView(E.Vector3(0, 0, 5), cams.def), true, "IsInCameraView")
    check.eq(Qolibs.CameraMgr.IsInCameraView(E.Vector3(0, 0, 5)), false, "IsInCameraView without a camera")
    check.eq(Mgr:IsInSCCamera(anchor.transform), true, "IsInSCCamera")
    check.eq(Mgr:IsInSCCamera01(E.Vector3(0, 0, -5)), false, "IsInSCCamera01 behind")
    check.eq(Mgr:IsInView(E.Vector3(50, 0, 5)), true, "IsInView has no right edge")

    local s = Mgr:WorldToScreenByUICamera(E.Vector3(960, 540, 0))
    near(s.x, 960, "WorldToScreenByUICamera")
    local w = Mgr:ScreenToWorldByUICamera(E.Vector3(970, 540, 100))
    near(w.x, 970, "ScreenToWorldByUICamera")
    check.truthy(Mgr:ScreenToWorldByUICamera2(E.Vector3(960, 540, 10)) ~= nil, "ScreenToWorldByUICamera2")
    w = Mgr:ScreenToWorldBySCCamera(E.Vector3(960 + 108, 540, 5))
    near(w.x, 1, "ScreenToWorldBySCCamera")

    near(Mgr:DistCamera(anchor.transform), math.sqrt(27), "DistCamera")
    near(Mgr:DistCameraByPos(E.Vector3(3, 4, 0)), 5, "DistCameraByPos")
    check.truthy(Mgr:DistUICamera(anchor.transform) > 0, "DistUICamera")
    near(Mgr:DistUICameraByPos(E.Vector3(963, 544, 7)), 5, "DistUICameraByPos ignores z")
    check.truthy(Mgr:GetWorldDis() > 0, "GetWorldDis of the launch's UI root")
    near(Mgr:FOVWithLowerRight(cams.level, E.Vector3(0, 0, 0), 10, E.Vector3(16 / 9 * 10 * math.tan(math.rad(30)), 0, 0)), 60,
        "FOVWithLowerRight")
    near(Mgr:FOVWithLowerRight01(cams.level, 0, 0, 0, 10, 16 / 9 * 10 * math.tan(math.rad(30)), 0, 0), 60, "FOVWithLowerRight01")
    near(Mgr:DistWithLowerRight(cams.level, E.Vector3(0, 0, 0), E.Vector3(1, 0, 0)), 1 / (16 / 9 * 0.41421357), "DistWithLowerRight")
    near(Mgr:DistWithLowerRight01(cams.level, 0, 0, 0, 1, 0, 0), 1 / (16 / 9 * 0.41421357), "DistWithLowerRight01")
end

steps[3] = function()
    Mgr:SetSceneCamera(cams.level)
    check.eq(Mgr:GetSceneCamera().gameObject.name, "level", "SetSceneCamera")
    Mgr:SetSceneCameraFieldOfView(50)
    check.eq(cams.level.fieldOfView, 50, "SetSceneCameraFieldOfView")
    Mgr:SetSceneCameraVisible(false)
    check.eq(cams.level.gameObject.activeSelf, false, "SetSceneCameraVisible")
    Mgr:SetSceneCameraVisible(true)
    Mgr:StandOut2SceneTrans()
    check.eq(cams.standOut.transform.position.z, -10, "StandOut2SceneTrans")

    local light = FixedDirection.Bind(cams.level.gameObject)
    Mgr:SetCameraFixed(1)
    check.eq(light.TurnState, 1, "SetCameraFixed")
    light.LightDir = E.Vector3(-22, 60, 0)
    light.RotateLightDir = E.Vector3(-22, 40, 0)
    light.LightRotateOffset = 2
    check.eq(light.LightDir.y, 60, "LightDir")
    check.eq(light.RotateLightDir.y, 40, "RotateLightDir")
    check.eq(light.LightRotateOffset, 2, "LightRotateOffset")

    check.truthy(Mgr:GetSceneRes().x > 0, "GetSceneRes before any resolution")
    Mgr:SetResolution(640, 360)
    check.eq(Mgr:IsGraphicBlitCamera(), true, "SetResolution makes the resolution camera")
    check.eq(Mgr:GetSceneRes().x, 640, "and records the resolution")
    check.eq(cams.level.targetTexture.name, "FactoryTempTexture", "the level camera draws off screen")
    same(Mgr:GetToScreenSceneCamera(), Mgr.m_graphicBlitCamera, "projections go through it")
    Mgr:SetRenderCamera()
    Mgr:SetRenderCamera(cams.level)

    local blit = Mgr.m_graphicBlit
    blit:setResolution(320, 180, E.RenderTextureFormat.ARGBHalf)
    check.eq(cams.level.targetTexture ~= nil, true, "setResolution keeps the camera drawing off screen")
    blit:setRenderCamera(cams.def)
    check.eq(cams.def.targetTexture, nil, "setRenderCamera keeps the live render camera")
    blit:init()
    blit:resetCamera()
    check.eq(cams.level.targetTexture, nil, "resetCamera sends the camera back to the screen")
    Mgr:DontDeseyGraphicBlitCamera()
    check.eq(Mgr.m_graphicBlitCamera.gameObject.transform.parent, nil, "DontDeseyGraphicBlitCamera detaches")
    Mgr:ResetRenderCamera()
    check.eq(Mgr:IsGraphicBlitCamera(), false, "ResetRenderCamera")

    Mgr:SetCameraTextureScreen()
    check.eq(cams.texture.targetTexture ~= nil, true, "SetCameraTextureScreen")
    Mgr:SetTextureCameraTSize(200, 100)
    Mgr:ResetTextureCameraTSize()
    check.eq(Mgr:GetCameraRenderTextture(cams.ui2, 64, 32).name ~= nil, true, "GetCameraRenderTextture")
    Mgr:SetCameraBack(cams.level.transform)
    same(cams.level.transform.parent, cams.root.transform, "SetCameraBack")
    Mgr:RemoveSceneCamera()
    same(Mgr:GetSceneCamera(), cams.def, "RemoveSceneCamera falls back to the default")
end

steps[4] = function()
    local mover = Util.AddComponent(E.GameObject("mover"), "CameraMoveComponent")
    mover:SetCamera(cams.ui2)
    mover:OnPointerDown(nil)
    check.eq(mover.isDown, true, "OnPointerDown")
    mover:OnPointerUp()
    check.eq(mover.isDown, false, "OnPointerUp")
    check.eq(mover.mCamera.gameObject.name, "ui2", "mCamera")
    check.truthy(mover.mCurrentV2 ~= nil, "mCurrentV2")

    local flip = Util.AddComponent(cams.ui2.gameObject, "FlipCameraComponent")
    flip:SetFlipHorizontal(true)
    flip.flipVertical = true
    check.eq(flip.flipHorizontal, true, "SetFlipHorizontal")
    check.eq(flip.camera.gameObject.name, "ui2", "the flip camera takes its own camera")

    local pan = Util.AddComponent(E.GameObject("pan"), "MoveComponent")
    pan.camera = cams.standOut
    pan.xSpeed, pan.ySpeed, pan.xRange, pan.zRange = 0.2, 0.2, 5, 5
    pan:SetLooked(false)
    check.eq(pan.isLook, false, "SetLooked")
    check.eq(pan.isDown, false, "isDown")
    check.truthy(pan.lastPos ~= nil, "lastPos")

    local shaken = E.GameObject("shaken")
    shaken.transform.localPosition = E.Vector3(0, 3, 1)
    local shake = Util.AddComponent(shaken, "ShakeObject")
    shake.m_shakeTime = 1
    shake:SetShakeVal01(1, 2, 3)
    check.eq(shake.m_shakedegree.z, 3, "SetShakeVal01")
    shake:SetShakeValYOnly(2)
    shake:SetShakeValXOnly(1)
    shake:StartUp()
    check.eq(shake.m_beShaking, true, "StartUp")
    check.truthy(shake.mOriginPosition ~= nil and shake.mTempV3 ~= nil and shake.m_timeCount == 0, "shake fields")
    cams.shake = shake

    local bg = Util.AddComponent(E.GameObject("bg"), "SceneBGComponent")
    bg:SetStart(true, 2)
    check.eq(bg.isEnable, true, "SetStart")
    check.eq(bg.shake, 2, "shake")
    check.truthy(bg.originPosition ~= nil, "originPosition")

    local view = Util.AddComponent(camera("to ui").gameObject, "SceneToUIComponent")
    local image = Util.AddComponent(E.GameObject("image"), "RawImage")
    view:SetRTImg(image)
    check.eq(view.mRtCamera.targetTexture.name, "FactoryTempTexture", "SetRTImg")
    check.eq(view.mRT.name, "FactoryTempTexture", "mRT")
end

steps[6] = function()
    check.eq(cams.shake.mTempV3.y, 3, "an axis without amplitude stays at its rest coordinate")
    cams.shake:Stop()
    check.eq(cams.shake.m_beShaking, false, "Stop")
    check.eq(cams.standOut.transform.position.y, 2, "the pan camera stays at height 2")
    check.done()
end

function main()
    require("frames").run(steps)
end
