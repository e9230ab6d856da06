-- frames: 120
-- Path movement and the navigation members by the names the scripts use: every member called,
-- with the results that show it ran. No scene brings a navigation mesh here, so the queries give
-- their answers for a missing mesh.
local check = require("check")

local P = Qolibs.PhysicsInputUtil
local G = Qolibs.GoUtil
local T = PathLibTools
local V3 = Engine.Vector3

local function near(a, b) return math.abs(a - b) < 1e-3 end

local function navigation()
    check.eq(P.GetAreaMask(""), -1, "GetAreaMask of the empty name")
    check.eq(P.GetAreaMask("Jump"), 4, "GetAreaMask of Jump")
    check.eq(P.GetAreaMask("Nowhere"), -2147483648, "GetAreaMask of an unknown name")
    local path = P.GetNavMeshPath(0, 0, 0, 5, 0, 5, -1)
    check.eq(path.status, 2, "GetNavMeshPath without a mesh is invalid")
    check.eq(#path.corners, 0, "an invalid path has no corners")
    check.eq(P.NavMeshPathToString(path, 3), "", "NavMeshPathToString of no corners")
    local hit = P.GetNavMeshHit(1, 2, 3, 5, 0, 5, -1)
    check.truthy(hit.hit and near(hit.position.x, 1) and near(hit.position.z, 3), "GetNavMeshHit hits at the start")
    check.eq(hit.distance, 0, "the hit's distance")
    check.eq(hit.mask, 0, "the hit's mask")
    check.truthy(hit.normal ~= nil, "the hit's normal")
    local p = P.GetNavMeshRandomPoint(V3(0, 0, 0), 5, 0)
    check.truthy(near(p.x, 0) and near(p.y, 0) and near(p.z, 0), "GetNavMeshRandomPoint gives the origin after its tries")
    check.fails(function() P.GetNavMeshHit(0.5, 0, 0, 1, 0, 1, -1) end, "bad argument", "a fraction is refused")
    local made = Engine.NavMeshPath()
    made:ClearCorners()
    check.eq(#made.corners, 0, "a new path has no corners")
end

local function tools()
    local points = { V3(0, 0, 0), V3(3, 4, 0), V3(3, 4, 2) }
    check.truthy(near(T.LengthTools.GetPathLength(points), 7), "LengthTools.GetPathLength")
    check.eq(#T.GizmosTools.SubdivisionCurved(points), 51, "GizmosTools.SubdivisionCurved")
    T.GizmosTools.DrawStraight(points)
    T.GizmosTools.DrawCurved(points)
    local label = T.EnumLabelAttribute("Kind", { 2, 1 })
    check.eq(label.label, "Kind", "EnumLabelAttribute.label")
    check.eq(label.order[1], 2, "EnumLabelAttribute.order")
    check.eq(T.EnumLabelAttribute("Other").label, "Other", "EnumLabelAttribute with a label only")
    check.eq(T.LoopType.PingPong, 2, "LoopType")
    check.eq(T.MovingType.Time, 0, "MovingType")
    check.eq(T.PathModifierOption.ToInt, 6, "PathModifierOption")
end

-- A path of three children along x, registered under its name.
local function makePath(name, kind)
    local go = Engine.GameObject(name)
    local children = {}
    for i = 0, 2 do
        local child = Engine.GameObject("p" .. i)
        child.transform:SetParent(go.transform)
        child.transform.position = V3(4 * i, 0, 0)
        if kind == "BezierPathManager" then
            for _, n in ipairs({ "in", "out" }) do
                local handle = Engine.GameObject(n)
                handle.transform:SetParent(child.transform)
                handle.transform.position = V3(4 * i, 1, 0)
            end
        end
        children[#children + 1] = child.transform
    end
    local manager = G.AddComponent(go, kind)
    return go, manager, children
end

local mover, moverGo
local ends = 0

local function managers()
    local go, manager, children = makePath("route", "PathManager")
    local again = makePath("route", "PathManager")
    check.eq(again.name, "route#1", "a second path of one name gets a suffix")
    manager:Create()
    check.eq(manager:GetPointCount(), 3, "Create takes the children")
    manager:Create(go.transform)
    manager:CreateChild(children)
    manager:CreateChild(children, false)
    check.eq(#manager:GetPathPoints(), 3, "GetPathPoints")
    check.truthy(near(manager:GetPathPoints(true)[3].x, 8), "GetPathPoints in local space")
    check.eq(manager:GetPointIndex(2), 2, "GetPointIndex")
    check.eq(manager:GetPoint(1).name, "p1", "GetPoint")
    check.truthy(near(manager:RepCanvasPoints({ V3(1, 0, 0) })[1].x, 100), "RepCanvasPoints")
    check.truthy(T.DrawPathManager.GetPath("route") ~= nil, "DrawPathManager.GetPath")
    check.truthy(T.DrawPathManager.GetPath("nothing") == nil, "DrawPathManager.GetPath of an unknown name")
    check.fails(function() T.DrawPathManager.AddPath(Engine.GameObject("bare")) end, "无法获取到对象身上的路径管理器:bare",
        "DrawPathManager.AddPath without a manager")

    local bgo, bezier, bchildren = makePath("curve", "BezierPathManager")
    bezier.PathDetail = 1
    bezier.CustomDetail = false
    bezier.SegmentDetail = {}
    bezier:CreateChild(bchildren, true)
    check.eq(#bezier.PathPoints, 21, "BezierPathManager.PathPoints")
    check.eq(bezier:GetPointIndex(10), 1, "BezierPathManager.GetPointIndex")
    check.eq(#bezier:GetTransforms(), 3, "BezierPathManager.GetTransforms")
    check.eq(bezier.PathDetail, 1, "PathDetail")
    check.eq(bezier.CustomDetail, false, "CustomDetail")
    check.eq(#bezier.SegmentDetail, 0, "SegmentDetail")
    check.eq(bezier:GetPointCount(), 3, "BezierPathManager.GetPointCount")
    check.eq(bezier:GetPoint(0).name, "p0", "BezierPathManager.GetPoint")
    check.eq(#bezier:GetPathPoints(false), 21, "BezierPathManager.GetPathPoints")
    bezier:Create()
    bezier:Create(bgo.transform)
    check.eq(#bezier:RepCanvasPoints({}), 0, "BezierPathManager.RepCanvasPoints")
    bezier:CreateChild(bchildren)

    moverGo = Engine.GameObject("mover")
    mover = G.AddComponent(moverGo, "PathMoveComponent")
    mover:SetPathManager(manager)
    check.truthy(mover.PathManager ~= nil, "PathManager")
    mover.PathManager = manager
    mover:SetEndCall(function() ends = ends + 1 end)
    check.truthy(mover.EndCall, "EndCall")
    mover.EndCall = function() ends = ends + 1 end
    mover.ToPointCall = function() end
    check.truthy(mover.ToPointCall, "ToPointCall")
    mover.PathType = 0
    mover.MovingType = T.MovingType.Speed
    mover.Speed = 240
    mover.LoopType = T.LoopType.Once
    for _, field in ipairs({ "CloseLoop", "Local", "MoveToPath", "OnStart", "Reversing", "UsePathInSelf" }) do
        mover[field] = false
        check.eq(mover[field], false, field)
    end
    for _, field in ipairs({ "CurrentPoint", "LockPosition", "LockRotation", "StartPoint", "PathMode" }) do
        mover[field] = 0
        check.eq(mover[field], 0, field)
    end
    mover.EaseType = 1
    check.eq(mover.EaseType, 1, "EaseType")
    mover.LookHead = 2
    check.eq(mover.LookHead, 2, "LookHead")
    check.eq(mover.PathType, 0, "PathType")
    check.eq(mover.LoopType, 0, "LoopType")
    check.eq(mover.MovingType, 1, "MovingType")
    mover:StartMove()
    check.truthy(mover.Tween, "StartMove makes a tween")
    check.eq(#mover.Points, 3, "Points")
    check.eq(#mover.pos, 3, "pos")
    check.eq(#mover.randArray, 0, "randArray")
    check.eq(mover.originSpeed, 240, "originSpeed")
    check.eq(mover.Speed, 240, "Speed")
    mover:Pause(1)
    mover:Resume()
    mover:Pause()
    mover:Resume()
    mover:SetScale(2)
end

local tick = { frame = 0 }
function tick:update()
    self.frame = self.frame + 1
    if self.frame == 1 then
        navigation()
        tools()
        managers()
    elseif self.frame == 20 then
        check.eq(ends, 1, "the path ended once, calling the end callback set last")
        check.truthy(near(moverGo.transform.position.x, 8), "the mover reached the end")
        mover:Reverse()
        mover:Stop()
        check.truthy(not mover.Tween, "Stop forgets the tween")
        mover:ResetToStart()
        check.truthy(near(moverGo.transform.localPosition.x, 0), "ResetToStart")
    elseif self.frame == 30 then
        check.done()
    end
end

function main()
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
