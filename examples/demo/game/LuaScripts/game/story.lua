-- The demo's story: a story view from the demo bundle, a second hero at stage position 2, and
-- paragraph 1 of section 1011 played through the view's script names, printing the voice, the
-- animation and the 2D texture events it hears, in the order they arrive.
local story = {}

local Debuger = Qolibs.Debuger

local function say(text)
    Debuger.Log("demo story: " .. text)
end

function story.run()
    local view = Qolibs.ResMgr.Ins:LoadGO("arts/story/view.prefab"):GetComponent("StoryBGComponent")
    local hero = Qolibs.ResMgr.Ins:LoadGO("arts/hero/hero.prefab")
    view:SetSartEvent(function(kind, clip, cycle) say("voice " .. clip .. " starts") end)
    view:SetEndEvnet(function(kind, clip) say("voice " .. clip .. " ends") end)
    view:SetPlayAniEvent(function(position, clip) say("position " .. position .. " plays " .. clip) end)
    view:SetSartListEvent(function(list) say("2D texture starts: " .. table.concat(list, ", ")) end)
    view:SetEndListEvnet(function(list) say("2D texture ends: " .. table.concat(list, ", ")) end)
    view:SetObjectDic(2, hero)
    view:StartPlayTimeLine(1011, 1)
end

return story
