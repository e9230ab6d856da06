-- The demo's recycling list: 1,000 entries shown through the few cells the view needs, made
-- from one cell template and driven by a Lua item class; scrolled to the middle over a second.
local list = {}

local Debuger = Qolibs.Debuger

local scroller
local frames = 0

local Item = {__cname = "DemoItem"}
Item.__index = Item
function Item.new() return setmetatable({}, Item) end
function Item.setData(t, data) t.data = data end
function Item.onStart(t) end

local function report(what)
    Debuger.Log(string.format("demo list: %s: entries %d to %d of %d shown by %d cells", what,
        scroller.mStartIndex + 1, scroller.mEndIndex + 1, scroller.Count, scroller:GetItemListCount()))
end

function list.run()
    local root = Qolibs.ResMgr.Ins:LoadGO("arts/demo/list.prefab")
    if not root then
        Debuger.Log("demo list: no list template")
        return
    end
    -- The template wires the scroll view's content and the cell; each cell carries a toggle and a
    -- key-loaded image.
    scroller = root:GetComponent("QoScroller")
    scroller:SetItemRender(Item)
    local data = {}
    for i = 1, 1000 do data[i] = "entry " .. i end
    scroller.DataProvider = data
    report("bound")
    scroller:SetItemIndex(500, 0, 0, 1)
end

-- Called every frame; reports the visible range once the timed scroll has ended.
function list.step()
    if not scroller then return end
    frames = frames + 1
    if frames == 90 then
        report("scrolled")
        local content = scroller.gameObject.transform:Find("Content")
        local kept = 0
        for i = 0, content.childCount - 1 do
            local cell = content:GetChild(i).gameObject
            if cell:GetComponent("Toggle") and cell:GetComponent("AutoRefImage") then kept = kept + 1 end
        end
        Debuger.Log(string.format("demo list: %d of %d cells carry their toggle and image", kept, content.childCount))
    end
end

return list
