-- frames: 5
-- prefabs: render
-- expect-error: RoleOcclusionOutline: shader not found
-- The camera components content places and scripts never name, from a template in a bundle: the
-- role depth camera takes its settings at start, one outline binds the role camera the template
-- names and the other, given none, its own camera; a camera with a bokeh depth of field focused on
-- an object of its template, and a fake depth-of-field control aimed at it, render frames.
local check = require("check")
local frames = require("frames")

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/render/cameras.prefab")
    check.truthy(go ~= nil, "the template loads")
    local function camera(path) return go.transform:Find(path).gameObject:GetComponent("Camera") end
    local dof = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/render/dof.prefab")
    check.truthy(dof ~= nil, "the depth-of-field template loads")
    frames.run({
        function() end,
        function()
            local depth = camera("RoleDepth")
            check.eq(depth.depth, -1, "the role depth camera renders before the others")
            -- This run names no layer "Role": the mask of that layer alone holds nothing.
            check.eq(depth.cullingMask, 0, "the role depth camera renders the layer Role alone")
            check.truthy(camera("RoleView").targetTexture ~= nil, "the role camera the template names is bound")
            check.eq(camera("Outline").targetTexture, nil, "that outline's own camera is not")
            check.truthy(camera("SelfOutline").targetTexture ~= nil, "an outline given no role camera binds its own")
            check.truthy(dof.transform:Find("Bokeh").gameObject:GetComponent("Camera") ~= nil, "the bokeh camera is built from the template")
            check.eq(dof.transform:Find("Bokeh").childCount, 0, "the fake depth of field opens no quad by itself")
            check.done()
        end,
    })
end
