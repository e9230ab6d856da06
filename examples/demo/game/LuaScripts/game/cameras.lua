-- The demo's cameras: a scene camera and a UI camera registered with the camera registry, and a
-- banner placed over a point of the scene: where it lands on the screen and in the UI root.
local cameras = {}

local E = Engine
local Util = Qolibs.GoUtil
local Debuger = Qolibs.Debuger

local function Camera(name, position)
    local go = E.GameObject(name)
    go.transform.position = position
    return Util.AddComponent(go, "Camera")
end

function cameras.run()
    local mgr = Qolibs.CameraMgr.Ins
    local scene = Camera("DemoSceneCamera", E.Vector3(0, 2, -10))
    -- The UI camera looks at its UI root pixel for pixel.
    local ui = Camera("DemoUICamera", E.Vector3(960, 540, -100))
    ui.orthographic = true
    ui.orthographicSize = 540
    mgr:SetDefSceneCamera(scene)
    mgr:SetUICamera(ui)

    local rootObject = E.GameObject("DemoUIRoot")
    Util.AddComponent(rootObject, "RawImage")
    local root = rootObject.transform
    root.position = E.Vector3(960, 540, 0)
    local bannerObject = E.GameObject("DemoBanner")
    Util.AddComponent(bannerObject, "RawImage")

    local hero = E.Vector3(1, 3, 5)
    mgr:World2UI(hero, root, bannerObject.transform)
    local screen = mgr:GetToScreenSceneCamera():WorldToScreenPoint(hero)
    local local_ = bannerObject.transform.anchoredPosition
    Debuger.Log(string.format("demo cameras: the banner over (1, 3, 5) lands at (%.1f, %.1f) on screen and (%.1f, %.1f) in the UI root",
        screen.x, screen.y, local_.x, local_.y))
end

return cameras
