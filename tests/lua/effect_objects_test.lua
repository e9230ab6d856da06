-- frames: 12
-- prefabs: effect_objects
-- expect-error: PostProcessing: shader not found
-- The effect-object components from templates in a bundle, driven by the names scripts use: the
-- post-process override on the registry's scene camera (its start, its set operations, the
-- narrowing with its callback, the destruction while narrowed), the world fix, the lines between
-- two ends in their three forms, the jitter's stop keeping the height, the timed switch, and both
-- roads of adding each.
local check = require("check")
local frames = require("frames")
local G = Qolibs.GoUtil
local E = Engine

local function near(a, b) return math.abs(a - b) < 1e-4 end
local function nearV(v, x, y, z) return near(v.x, x) and near(v.y, y) and near(v.z, z) end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local load = function(name) return Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/effect_objects/" .. name .. ".prefab") end
    local camObject = load("camera")
    local camera = camObject:GetComponent("Camera")
    local post = camObject:GetComponent("PostProcessing")
    Qolibs.CameraMgr.Ins:SetSceneCamera(camera)
    camera.cullingMask = 12345
    local fx = load("post")
    local holder = load("fix")
    local points = load("points")
    local effect = fx:GetComponent("EffectForPost")
    local heard = {}
    local detach = holder.transform:Find("Detach").gameObject
    local detachWorld
    frames.run({
        function()
            detachWorld = detach.transform.position
        end,
        function()
            check.eq(effect.BloomIntensity, 2.5, "the template's bloom intensity")
            check.eq(effect.DOFKernelSize, PostProcessing.KernelSize.Large, "the template's kernel size")
            check.eq(post.BloomToggle, true, "bloom on at start")
            check.eq(post.NoiseToggle, true, "noise on at start")
            for _, name in ipairs({ "DOFToggle", "ToneMapToggle", "BlurToggle", "HeightFogToggle" }) do
                check.eq(post[name], false, name .. " off at start")
            end
            check.eq(post.BloomIntensity, 2.5, "bloom's parameters pushed")
            check.eq(camera.fieldOfView, 40, "the field of view set")
            effect.DOFToggle = true
            effect:SetDOFToggle()
            check.eq(post.DOFToggle, true, "SetDOFToggle pushes the toggle")
            check.eq(post.FocusDistance, 9, "and its parameters")
            check.eq(post.U_kernelSize, PostProcessing.KernelSize.Large, "the kernel size into U_kernelSize")
            effect:InitActionForEffectShow(function(what) heard[#heard + 1] = what end)
            check.eq(effect.cullingMaskAction, true, "the callback is held")
            effect:EffectShowSet()
            check.truthy(camera.cullingMask ~= 12345, "narrowed to the effect layers")
            effect:EffectShowSet()
            effect:EffectShowSetCallBack()
            check.eq(camera.cullingMask, 12345, "the exact mask comes back after a double narrowing")
            check.eq(table.concat(heard, ","), "EffectShow,EffectShow,RealLight", "the callback hears both steps")
            effect:EffectShowSet()
            G.RemoveComponent(fx, "EffectForPost")
            check.eq(camera.cullingMask, 12345, "destroyed while narrowed: the mask comes back")
            check.eq(#heard, 4, "without the callback")
            check.eq(post.BloomToggle, false, "destroyed: bloom off")
            check.eq(post.DOFToggle, false, "destroyed: depth of field off")
            check.eq(camera.fieldOfView, 50, "destroyed: the field of view back to 50")
        end,
        function()
            check.eq(detach.transform.parent, nil, "SetWorldPos detaches to the root")
            check.truthy(nearV(detach.transform.position, detachWorld.x, detachWorld.y, detachWorld.z), "keeping the world place")
            local fix = detach:GetComponent("EffectFixSet")
            check.eq(fix.Type, EffectType.SetWorldPos, "Type reads as its enum")
            check.eq(fix.ChangeVal, 0.5, "ChangeVal")
            check.eq(fix.delayTimel, 2, "delayTimel")
            local freeze = holder.transform:Find("Freeze").gameObject
            check.truthy(nearV(freeze.transform.eulerAngles, 0, 0, 0), "FreezenRotation holds identity")
            holder.transform.eulerAngles = E.Vector3(0, 80, 0)
            freeze:GetComponent("EffectFixSet"):Update()
            check.truthy(nearV(freeze.transform.eulerAngles, 0, 0, 0), "and Update from a script holds it at once")
            fix:ClearUpObjList()

            local set = points:GetComponent("EffectPointSet")
            set:InitSet(points.transform:Find("End"))
        end,
        function()
            check.truthy(G.IsGoNull(detach), "ClearUpObjList destroys the detached object")
            local line = points:GetComponent("LineRenderer")
            check.truthy(nearV(line:GetPosition(0), 0, 0, 0) and nearV(line:GetPosition(1), 0, 3, 0), "from itself to the end")
            local set = points:GetComponent("EffectPointSet")
            set:InitSet(points.transform:Find("Start"), points.transform:Find("End"))
        end,
        function()
            local line = points:GetComponent("LineRenderer")
            check.truthy(nearV(line:GetPosition(0), 0, 0, 5) and nearV(line:GetPosition(1), 0, 3, 0), "between two transforms")
            local bare = E.GameObject("bare points")
            G.AddComponent(bare, "LineRenderer")
            local lone = G.AddComponent(bare, "EffectPointSet")
            lone:InitSet(E.Vector3(4, 4, 4), E.Vector3(6, 6, 6))
            local drawn = bare:GetComponent("LineRenderer")
            check.eq(drawn.positionCount, 2, "the point form sets two points")
            check.truthy(nearV(drawn:GetPosition(1), 6, 6, 6), "the end less the object's place")

            local shaking = points.transform:Find("Shaking")
            local shark = shaking.gameObject:GetComponent("RandomShark")
            check.eq(shaking.localPosition.y, 2, "the jitter never moves the height")
            shaking.localPosition = E.Vector3(shaking.localPosition.x, 5, shaking.localPosition.z)
            shark:EndShake()
            check.truthy(nearV(shaking.localPosition, 0, 5, 0), "EndShake settles at the rest place with the current height")
            shark:StartShake()
            points.transform:Find("Back").gameObject:GetComponent("EffectForBack"):SetPlayAnimation()
        end,
        function()
            local shaking = points.transform:Find("Shaking")
            check.eq(shaking.localPosition.y, 5, "shaking again keeps that height")
            check.eq(points.transform:Find("Timed/Later").gameObject.activeSelf, false, "a timed child is off before its window")
            check.eq(points.transform:Find("Wide").localScale.x, 2, "a design aspect of 0 shrinks nothing")
            for _, name in ipairs({ "EffectForPost", "EffectFixSet", "EffectForBack", "EffectPointSet", "RandomShark" }) do
                check.addable(name, _G[name])
            end
            check.done()
        end,
    })
end
