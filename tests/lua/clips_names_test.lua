-- frames: 10
-- The legacy clip helpers by their script-facing names in a game without clip content: the
-- instance, every member called once, the engine's clip player added by a play by
-- path, the timeline helper's table with a key that names a file of the data folder, and the
-- preview rig's references.
local check = require("check")
local E = Engine
local D = Qolibs.DynamicAnimation
local tick = { frames = 0 }

local function dynamic()
    local d = D.Instance
    check.truthy(d ~= nil and D.Instance == d, "DynamicAnimation.Instance is made once")
    local prop = E.GameObject("prop")
    check.eq(d:PlayAnimation03(prop, "arts/anim/none.anim", true), nil, "a missing clip plays nothing")
    local anim = prop:GetComponent("Animation")
    check.truthy(anim ~= nil, "PlayAnimation03 adds the clip player")
    check.eq(d:PlayAnimation02(anim, "arts/anim/none.anim", false), nil, "PlayAnimation02 of a missing clip")
    check.eq(d:PlayAnimation04(anim, "arts/anim/none.anim", false), 0, "PlayAnimation04 of a missing clip")
    check.eq(d:PlayAnimation05(prop, "arts/anim/none.anim", false), 0, "PlayAnimation05 of a missing clip")
    d:PlayAnimation00(anim, nil, "none", false)
    d:PreloadAnimation(anim, "arts/anim/none.anim")
    d:PreloadAnimation(anim, nil, "none")
    d:SetSpeed(anim, 2)
    d:Tick(0)
    check.eq(anim:GetClipCount(), 0, "nothing was added")
    check.eq(anim.isPlaying, false, "nothing plays")
    anim.wrapMode = E.WrapMode.Loop
    check.eq(anim.wrapMode, E.WrapMode.Loop, "Animation.wrapMode")
    check.eq(anim.playAutomatically, true, "a play that found no clip changes nothing")
    anim.playAutomatically = false
    check.eq(anim.playAutomatically, false, "Animation.playAutomatically")
end

local stage

local function timeline()
    stage = E.GameObject("stage")
    local t = Qolibs.GoUtil.AddComponent(stage, "TimeLineController")
    check.truthy(t ~= nil, "TimeLineController is made by name")
    t:CreatePlayerAble()
    check.truthy(stage:GetComponent("PlayableDirector") ~= nil, "CreatePlayerAble adds the director")
    t:RemovePlayerAble()
    local file = assert(io.open(Qolibs.PathUtil.PersistentWPath .. "/taken.txt", "wb"))
    file:write("x")
    file:close()
    t:SetTimeLineData("hero", "taken.txt", "v")
    check.eq(t:ReloadData("hero", "taken.txt", ""), "", "a key naming a data file is skipped")
    t:SetTimeLineData("hero", "", "empty")
    check.eq(t:ReloadData("hero", "", ""), "empty", "the empty key is stored")
    t:SetTimeLineData("hero", "../taken.txt", "up")
    check.eq(t:ReloadData("hero", "../taken.txt", ""), "up", "a key leaving the data folder is stored")
    check.eq(t:ReloadData("nobody", "pose", ""), "", "an unknown key reads empty")
    check.eq(t.m_timelineDict.Count, 1, "one object's table")
    check.eq(Qolibs.TimeLineController.DictionaryKIntVHash_TimeLine().Count, 0, "the table class")
    t:CleanUpAllData()
    check.eq(t.m_timelineDict.Count, 0, "CleanUpAllData")
end

local function preview()
    local rig = E.GameObject("rig")
    local p = Qolibs.GoUtil.AddComponent(rig, "AnimPreview")
    check.truthy(p ~= nil, "AnimPreview is made by name")
    for _, name in ipairs({ "Model", "WeaponLeft", "WeaponRight", "WeaponRoot", "warCamera", "skillCamera" }) do
        check.eq(p[name], nil, "AnimPreview." .. name .. " starts empty")
    end
    check.eq(#p.EffectList, 0, "AnimPreview.EffectList starts empty")
    p.Model = rig
    check.eq(p.Model.name, "rig", "AnimPreview.Model")
    check.eq(Qolibs.AnimatorUtil.Length(nil, "Idle"), 0, "AnimatorUtil.Length without an animator")
    Qolibs.AnimatorUtil.SetFloat(nil, "Speed", 1)
end

function tick:update()
    self.frames = self.frames + 1
    if self.frames == 3 then
        check.truthy(stage and stage:GetComponent("PlayableDirector") == nil, "RemovePlayerAble took the director")
        check.done()
    end
end

function main()
    dynamic()
    timeline()
    preview()
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
