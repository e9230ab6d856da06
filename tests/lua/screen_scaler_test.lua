-- frames: 3
-- The launch object's canvas scaler, and the interface root's scaler switched between matching
-- width and matching height by the screen's shape.
local check = require("check")

function main()
    local game = Qolibs.Game.Instance
    local scaler = game.CanvasScaler
    check.truthy(scaler ~= nil, "Game.CanvasScaler is a scaler")
    check.eq(scaler.gameObject.name, "[LAUNCH]", "it is the launch object's own scaler")
    check.truthy(scaler == game.CanvasScaler, "a second read gives the same scaler")
    check.eq(scaler.uiScaleMode, Engine.CanvasScaler.ScaleMode.ScaleWithScreenSize, "it scales with the screen")

    local ratio = Qolibs.ScreenRatioMgr.Instance
    local root = ratio.CanvasScaler_1
    check.eq(root.gameObject.name, "[UI_ROOT]", "CanvasScaler_1 is the interface root's scaler")
    check.truthy(root ~= scaler, "the root's scaler is not the launch object's")
    check.truthy(root == ratio.CanvasScaler_1, "CanvasScaler_1 is kept")

    -- Against the root's 1920 x 1080 reference: at least as wide (relative to its height) matches
    -- the height, narrower matches the width.
    local sizes = {
        {1920, 1080, 1}, {2560, 1440, 1}, {1921, 1080, 1}, {2400, 1080, 1},
        {1919, 1080, 0}, {1600, 1200, 0}, {1080, 1920, 0}, {1920, 1081, 0},
    }
    for _, size in ipairs(sizes) do
        Engine.Screen.SetResolution(size[1], size[2], Engine.FullScreenMode.FullScreenWindow)
        root.matchWidthOrHeight = 0.5
        ratio:Adaptation()
        check.eq(root.matchWidthOrHeight, size[3], string.format("%d x %d", size[1], size[2]))
    end
    check.eq(scaler.matchWidthOrHeight, 1, "the launch object's scaler is left alone")

    -- The reference resolution is read at each adaptation.
    Engine.Screen.SetResolution(1600, 1200, Engine.FullScreenMode.FullScreenWindow)
    root.referenceResolution = Engine.Vector2(1024, 768)
    ratio:Adaptation()
    check.eq(root.matchWidthOrHeight, 1, "a 4:3 reference on a 4:3 screen matches the height")
    check.done()
end
