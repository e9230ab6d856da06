-- frames: 5
-- prefabs: render_lighting
-- The lighting services by the names the scripts use, and the lighting, shadow, reflection and
-- occluder components a template in a bundle places: the interface model light switched on and
-- off, the quality settings read and set as integers, and the cameras the components set up.
local check = require("check")
local frames = require("frames")

local Q = Qolibs.QualitySettingsUtil

local function qualitySettings()
    local cases = {
        { "vertical sync", Q.SetVSyncCount, Q.GetVSyncCount, { { 0, 0 }, { 2, 2 } } },
        { "shadow resolution", Q.SetShadowResolution, Q.GetShadowResolution,
            { { 3, 3 }, { 0, 0 }, { 2, 2 }, { 4, 2 }, { -1, 2 } } },
        { "anti-aliasing", Q.SetAntiAliasing, Q.GetAntiAliasing, { { 4, 4 }, { 0, 0 } } },
        { "shadow distance", Q.SetShadowDistance, Q.GetShadowDistance, { { 70, 70 }, { 15, 15 } } },
    }
    for _, case in ipairs(cases) do
        local name, set, get, steps = case[1], case[2], case[3], case[4]
        for _, step in ipairs(steps) do
            set(step[1])
            check.eq(get(), step[2], name .. " after setting " .. step[1])
        end
    end
    check.eq(math.type(Q.GetShadowCascades()), "integer", "cascades as an integer")
    check.eq(Q.GetShadowCascade2Split(), 0, "a split fraction below 1 truncates to 0")
    check.eq(math.type(Q.GetShadowNearPlaneOffset()), "integer", "near-plane offset as an integer")
    check.eq(Q.GetQualityLevel(), 0, "the quality level")
end

local function interfaceLight()
    local light = Engine.GameObject("ui model light")
    local M = Qolibs.LightMgr.Instance
    M:SetUIGlobalModelLigthGo(light)
    M:SetOpenUIGlobalModelLigth(false)
    check.eq(light.activeSelf, false, "switched off")
    M:SetOpenUIGlobalModelLigth(true)
    check.eq(light.activeSelf, true, "switched on")
    M:SetUIGlobalModelLigthGo(nil)
    M:SetOpenUIGlobalModelLigth(false)
    check.eq(light.activeSelf, true, "no object recorded: nothing switched")
end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/render_lighting/lighting.prefab")
    check.truthy(go ~= nil, "the template loads")
    local function camera(path) return go.transform:Find(path).gameObject:GetComponent("Camera") end
    qualitySettings()
    interfaceLight()
    frames.run({
        function() end,
        function()
            local shadow = camera("Shadow")
            check.truthy(shadow ~= nil, "the shadow component adds its camera")
            check.eq(shadow.orthographic, true, "an orthographic shadow camera")
            check.eq(shadow.orthographicSize, 6, "of the template's half-height")
            check.truthy(camera("Water/Ripple").targetTexture ~= nil, "the ripple camera draws into its texture")
            check.eq(camera("Water/Ripple").orthographicSize, 9, "the ripple camera's own settings stay")
            check.done()
        end,
    })
end
