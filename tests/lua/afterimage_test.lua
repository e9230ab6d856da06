-- frames: 30
-- prefabs: afterimage
-- expect-error: AutoRim RimDataList is Null!!!   AutoRimController by
-- The afterimage and model-copy components from a template in a bundle: an afterimage series
-- whose entries and target a script sets, its copy stripped of the "_node" subtrees and placed
-- at the scene model, gone once its fade ends; the rim pulse started and stopped by name; the
-- template-only bake, line and emission search placed beside them without a complaint.
local check = require("check")
local G = Qolibs.GoUtil
local E = Engine

local function near(a, b) return math.abs(a - b) < 1e-4 end

local function names(transform)
    local list = {}
    for i = 0, transform.childCount - 1 do list[#list + 1] = transform:GetChild(i).gameObject.name end
    return table.concat(list, ",")
end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/afterimage/effects.prefab")
    check.truthy(go ~= nil, "the template loads")
    local hero = go.transform:Find("Hero").gameObject
    local rimObject = go.transform:Find("Rim")
    local rim = rimObject.gameObject:GetComponent("AutoRimController")
    check.eq(rim.TargePath, "hero/path", "the template's TargePath")

    local entry = RimFadeData()
    entry.AutoTime = 0
    entry.FadeTime = 0
    entry.alphaVal = 0.5
    entry.RimScale = 1
    entry.OffsetPost = E.Vector3(0, 1, 0)
    rim.RimDataList = { entry }
    rim.TargetInSence = hero
    rim.EffectAnimationName = "Ghost"
    check.eq(#rim.RimDataList, 1, "RimDataList set from a script")
    check.eq(rim.RimDataList[1].alphaVal, 0.5, "its entry's alpha step")
    check.eq(rim.TargetInSence.name, "Hero", "TargetInSence set from a script")
    check.eq(rim.EffectAnimationName, "Ghost", "EffectAnimationName")

    local pulse = go.transform:Find("Pulse").gameObject:GetComponent("EffectForModelMaterial")
    pulse:InitSet(hero)
    pulse:UrgentlyStopBeforeDestory()

    local frame, seen, gone = 0, false, false
    local tick = {}
    function tick:update()
        frame = frame + 1
        local copies = rimObject.childCount
        if copies > 0 and not seen then
            seen = true
            local copy = rimObject:GetChild(0)
            check.eq(names(copy), "Root_node,Body", "the copy loses every other _node subtree")
            check.eq(names(copy:Find("Root_node")), "Hips,Shield(Clone),Hand", "Root_node stays without its first (Clone) child")
            check.eq(copy:Find("Root_node/Hips").childCount, 0, "a _node below Root_node goes too")
            local at = copy.position
            check.truthy(near(at.x, 3) and near(at.y, 1) and near(at.z, 0), "placed at the scene model, moved by OffsetPost")
        elseif seen and copies == 0 and not gone then
            gone = true
        end
        if frame == 20 then
            check.truthy(seen, "an afterimage was made")
            check.truthy(gone, "and went once its fade ended")
            for _, name in ipairs({ "AutoRimController", "EffectForModelMaterial" }) do check.addable(name, _G[name]) end
            check.done()
        end
    end
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
