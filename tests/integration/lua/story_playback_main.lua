-- A story section from a bundle played only through the story view's script names: the view
-- and a character come from templates, the script sets the five callbacks, stores the character
-- at its stage position and plays paragraph 1 of section 1011, then the paragraph of length 0,
-- a long one that it skips, one past the end, and a section whose file does not read.
local Q = Qolibs
local H = Engine.Animator.StringToHash
local frame = 0
local started = 0
local function tick() return (frame - started) // 6 end
local function say(text) print("story " .. text) end

local steps = {}
local function at(n, step) steps[n] = step end

function main()
    Q.Game.Instance:OtherSetting("Cn", function(ok) print("OtherSetting " .. tostring(ok)) end)
    local viewGo = Q.ResMgr.Ins:LoadGO("arts/story/view.prefab")
    local hero = Q.ResMgr.Ins:LoadGO("arts/story/hero.prefab")
    local bg = viewGo:GetComponent("StoryBGComponent")
    local mouth = function() return hero:GetComponent("AnimatCtrl"):GetAnimation():GetCurrentAnimatorStateInfo(2).shortNameHash end
    say(string.format("fitted at %.2f", bg.originPosition.y))
    for _, name in ipairs({"StoryBGComponent", "StoryModelComponent", "StoryEditorListenerManager"}) do
        for _, way in ipairs({name, Q[name]}) do
            local holder = Engine.GameObject(name)
            holder:SetActive(false)
            say(string.format("added %s %s", name, tostring(Q.GoUtil.AddComponent(holder, way) ~= nil and holder:GetComponent(name) ~= nil)))
        end
    end
    bg:SetSartEvent(function(t, path, cycle) say(string.format("start %d %s %d tick %d", t, path, cycle, tick())) end)
    bg:SetEndEvnet(function(t, path) say(string.format("end %d %s tick %d", t, path, tick())) end)
    bg:SetPlayAniEvent(function(pos, name) say(string.format("ani %d %s tick %d", pos, name, tick())) end)
    bg:SetSartListEvent(function(list) say(string.format("list start %s tick %d", table.concat(list, ","), tick())) end)
    bg:SetEndListEvnet(function(list) say(string.format("list end %s tick %d", table.concat(list, ","), tick())) end)
    bg:SetObjectDic(2, hero)
    say("dic " .. bg:GetObjectDic()[2].name)

    local loop = { update = function()
        frame = frame + 1
        if steps[frame] then steps[frame]() end
    end }
    Q.LuaLoopTick.Instance:SetLuaTable(loop)
    say("calling")
    started = frame
    bg:StartPlayTimeLine(1011, 1)
    say("called")

    at(60, function() say("mouth talking " .. tostring(mouth() == H("talk_mouth"))) end)
    at(130, function()
        say("mouth closed " .. tostring(mouth() == H("0_mouth")))
        started = frame
        bg:StartPlayTimeLine(1011, 2)
        say("length 0 called")
        bg:StartPlayTimeLine(1011, 3)
    end)
    at(150, function()
        bg:ClickedTheSkipButton_LuaCall(1011, 2)
        say("skipped")
    end)
    at(200, function()
        bg:StartPlayTimeLine(1011, 4)
        local ok, err = pcall(function() bg:StartPlayTimeLine(1013, 1) end)
        say("malformed " .. tostring(ok) .. " " .. tostring(string.find(tostring(err), "BGInfos expects an integral number", 1, true) ~= nil))
        say("done")
    end)
end
