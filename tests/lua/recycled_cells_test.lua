-- frames: 40
-- prefabs: recycled
-- A recycling list whose cell template carries a toggle, a long-press trigger and a key-loaded
-- image: every cell the list makes or reuses while it scrolls keeps all three, with the fields
-- the template gives.
local check = require("check")
local frames = require("frames")

local Item = { __cname = "RecycledItem" }
Item.__index = Item
function Item.new() return setmetatable({}, Item) end
function Item.setData(t, data) t.data = data end
function Item.onStart() end

local root, scroller
local looked, bad = 0, {}

local function lookAtCells()
    local content = root.transform:Find("Content")
    for i = 0, content.childCount - 1 do
        local cell = content:GetChild(i).gameObject
        if cell.activeSelf then
            looked = looked + 1
            local toggle = cell:GetComponent("Toggle")
            local trigger = cell:GetComponent("LongPressOrClickEventTrigger")
            local image = cell:GetComponent("AutoRefImage")
            if not (toggle and trigger and image) then
                bad[#bad + 1] = cell.name .. " lost a component"
            elseif toggle.isOn ~= false or math.abs(trigger.durationThreshold - 0.75) > 1e-6
                or math.abs(cell:GetComponent("Image").fillAmount - 0.5) > 1e-6 then
                bad[#bad + 1] = cell.name .. " lost a field"
            end
        end
    end
end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    root = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/recycled/list.prefab")
    scroller = root:GetComponent("QoScroller")
    scroller:SetItemRender(Item)
    local data = {}
    for i = 1, 300 do data[i] = i end
    scroller.DataProvider = data
    local steps = {}
    for n = 1, 30 do
        steps[n] = function()
            lookAtCells()
            scroller:SetItemIndex(n * 9)
        end
    end
    steps[31] = function()
        lookAtCells()
        check.truthy(scroller:GetItemListCount() < 30, "the list recycles a few cells (" .. scroller:GetItemListCount() .. ")")
        check.truthy(looked > 100, "cells were looked at as the list scrolled (" .. looked .. ")")
        check.eq(table.concat(bad, "; "), "", "every cell kept its toggle, trigger and image with their fields")
        check.done()
    end
    frames.run(steps)
end
