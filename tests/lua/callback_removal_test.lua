-- frames: 40
-- A component whose own callback removes it, and a handle a script keeps past what it points at,
-- by the names the scripts use: the client goes on, and nothing reaches what is gone.
local check = require("check")

local G = Qolibs.GoUtil
local V3 = Engine.Vector3

local function uiObject(name)
    local go = Engine.GameObject(name)
    G.AddComponent(go, "Image")
    return go
end

local moverGo
local waypoints = 0

-- The mover's way-point callback removes the mover at once, on a looping path.
local function pathMover()
    local path = Engine.GameObject("route")
    for i = 0, 2 do
        local point = Engine.GameObject("p" .. i)
        point.transform:SetParent(path.transform)
        point.transform.position = V3(4 * i, 0, 0)
    end
    local manager = G.AddComponent(path, "PathManager")
    manager:Create()
    moverGo = Engine.GameObject("mover")
    local mover = G.AddComponent(moverGo, "PathMoveComponent")
    mover:SetPathManager(manager)
    mover.PathType = 0
    mover.Speed = 240
    mover.LoopType = PathLibTools.LoopType.Loop
    mover.ToPointCall = function()
        waypoints = waypoints + 1
        G.RemoveComponent(moverGo, "PathMoveComponent")
    end
    mover:StartMove()
end

-- A widget's event handle outlives its widget; new widgets of the same kind come after it.
local function staleHandle()
    local go = uiObject("buttons")
    local reached = 0
    for _ = 1, 5 do
        local stale = G.AddComponent(go, "Button").onClick
        G.RemoveComponent(go, "Button")
        local fresh = G.AddComponent(go, "Button")
        check.fails(function() stale:AddListener(function() reached = reached + 1 end) end, "",
            "a stale event handle is refused")
        fresh:Click()
        G.RemoveComponent(go, "Button")
    end
    check.eq(reached, 0, "no listener reached a new button through a stale handle")
end

local steps = {
    [1] = function()
        pathMover()
        staleHandle()
    end,
    [30] = function()
        check.eq(waypoints, 1, "the way-point callback ran once")
        check.truthy(G.IsCompNull(moverGo:GetComponent("PathMoveComponent")), "the mover removed itself")
        check.done()
    end,
}

function main()
    require("frames").run(steps)
end
