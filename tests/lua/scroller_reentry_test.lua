-- frames: 20
-- A recycling scroller whose cell scripts change the list while the scroller calls them, by the
-- names the scripts use: a cell that clears the list when shown again, and cells whose scripts
-- raise. Every cell made stays shown or free, and the list keeps working.
local check = require("check")

local G = Qolibs.GoUtil

local made = 0
local Item = { __cname = "Item" }
Item.__index = Item
function Item.new()
    made = made + 1
    return setmetatable({ id = made }, Item)
end
function Item.onInit() end
function Item.setData() end
function Item.onStart() end
function Item.active() end
function Item.deActive() end
function Item.onDelete() end

local function range(n)
    local t = {}
    for i = 1, n do t[i] = i end
    return t
end

-- A vertical scroller over a 500 x 400 view with 100 x 50 cells.
local function makeScroller(name)
    local root = Engine.GameObject(name)
    local content = Engine.GameObject("Content")
    content.transform:SetParent(root.transform)
    G.AddComponent(content, "Image")
    G.AddComponent(root, "Image")
    root.transform.sizeDelta = Engine.Vector2(500, 400)
    local scroll = G.AddComponent(root, "ScrollRect")
    scroll.vertical = true
    scroll.horizontal = false
    scroll.content = content.transform
    local cell = Engine.GameObject("Cell")
    G.AddComponent(cell, "Image")
    cell.transform.sizeDelta = Engine.Vector2(100, 50)
    G.AddComponent(cell, "ItemRender")
    cell:SetActive(false)
    local scroller = G.AddComponent(root, "QoScroller")
    scroller:SetItemSceneObject(cell)
    scroller:SetItemRender(Item)
    return root, scroller, content
end

-- Cells under the content, and how many of them are switched on.
local function cellsUnder(content)
    local all, on = 0, 0
    local t = content.transform
    for i = 0, t.childCount - 1 do
        local child = t:GetChild(i).gameObject
        if child:GetComponent("ItemRender") then
            all = all + 1
            if child.activeSelf then on = on + 1 end
        end
    end
    return all, on
end

local function clearedWhenShownAgain()
    for _, clean in ipairs({ false, true }) do
        local what = clean and "destroying" or "pooling"
        local root, scroller = makeScroller("clearing " .. what)
        local armed = false
        Item.active = function()
            if armed then
                armed = false
                scroller:CleanAllItem(clean)
            end
        end
        scroller.DataProvider = range(40)
        root:SetActive(false)
        armed = true
        root:SetActive(true)
        check.eq(armed, false, "a cell cleared the list when shown again, " .. what)
        check.eq(scroller:GetItemListCount(), 0, "nothing is shown after the clear, " .. what)
        Item.active = function() end
        scroller:ReplaceAllDataProvider(range(30))
        check.truthy(scroller:GetItemListCount() > 0, "the cleared list binds again, " .. what)
        root:SetActive(false)
    end
end

local function raisingCell()
    local root, scroller, content = makeScroller("raising")
    made = 0
    Item.active = function(t)
        if t.id % 3 == 0 then error("cell broke") end
    end
    check.fails(function() scroller.DataProvider = range(40) end, "cell broke", "the cell's error reaches the script")
    local all, on = cellsUnder(content)
    check.eq(all, made, "every cell made is under the content")
    check.eq(on, scroller:GetItemListCount(), "the shown cells are on, the free ones off")
    check.truthy(scroller:GetItemListCount() > 0 and scroller:GetItemListCount() < made, "the raising cells are free")
    Item.active = function() end
    scroller:ReplaceAllDataProvider(range(100))
    scroller:ScrollToImmediately(40)
    all, on = cellsUnder(content)
    check.eq(on, scroller:GetItemListCount(), "a later refresh shows whole cells")
    check.truthy(scroller:GetItemListCount() >= 8, "the refreshed view is full")
    root:SetActive(false)
end

local steps = {
    [1] = function()
        clearedWhenShownAgain()
        raisingCell()
    end,
    [5] = function() check.done() end,
}

function main()
    require("frames").run(steps)
end
