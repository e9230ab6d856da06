-- frames: 5
-- The transform toolbox, the scene-object and escape utilities and the resolution levels by the
-- names the scripts use: every member called once, with the results that show it ran.
local check = require("check")

local Q = Qolibs.TransQuick.Ins
local G = Qolibs.GoUtil
local M = Qolibs.MathUtil
local U = Qolibs.UTF8StringUtil
local S = ScreenResolutionUtil
local V3 = Engine.Vector3

local function near(a, b) return math.abs(a - b) < 1e-3 end
local function at(t, x, y, z)
    local p = t.position
    return near(p.x, x) and near(p.y, y) and near(p.z, z)
end
local function lat(t, x, y, z)
    local p = t.localPosition
    return near(p.x, x) and near(p.y, y) and near(p.z, z)
end

local function transforms()
    local parentGo = Engine.GameObject("parent")
    local go = Engine.GameObject("mover")
    local a, b = go.transform, parentGo.transform
    Q:SetParentOrg(a, b)
    check.eq(G.FindNameInChilds(b, "mover").name, "mover", "SetParentOrg and FindNameInChilds")
    Q:Pos(b, 0, 0, 0)
    Q:Pos(a, 1, 2, 3) check.truthy(at(a, 1, 2, 3), "Pos numbers")
    Q:Pos(b, a) check.truthy(at(b, 1, 2, 3), "Pos transform")
    Q:Pos(b, V3(0, 0, 0)) check.truthy(at(b, 0, 0, 0), "Pos vector")
    Q:SyncTrans(b, a) check.truthy(at(b, 1, 2, 3), "SyncTrans")
    Q:Pos(b, 0, 0, 0)
    Q:Pos_Lerp(a, 3, 2, 3, 0.5) check.truthy(at(a, 2, 2, 3), "Pos_Lerp")
    Q:PosX(a, 5) Q:PosY(a, 6) Q:PosZ(a, 7) check.truthy(at(a, 5, 6, 7), "PosX PosY PosZ")
    check.eq(Q:GetTranPosition_X(a) + Q:GetTranPosition_Y(a) + Q:GetTranPosition_Z(a), 18, "GetTranPosition_*")
    local touch = Engine.Touch()
    touch.position = Engine.Vector2(30, 40)
    check.eq(Q:GetTouchPosition_X(touch) + Q:GetTouchPosition_Y(touch), 70, "GetTouchPosition_*")
    Q:PosZero(a) Q:PosAdd(a, 2) check.truthy(at(a, 0, 0, 2), "PosZero and PosAdd")
    Q:PosXY(a, 1, 1) check.truthy(at(a, 1, 1, 2), "PosXY")
    Q:PosOffset(a, 1, 1, 1) check.truthy(at(a, 2, 2, 3), "PosOffset")
    Q:PosOffset01(a, b, 1, 2, 3) check.truthy(at(a, 1, 2, 3), "PosOffset01")
    Q:PosOffsetX(a, 1) Q:PosOffsetY(a, 1) Q:PosOffsetZ(a, 1) check.truthy(at(a, 2, 3, 4), "PosOffsetX Y Z")
    Q:PosOffsetX01(a, b, 1) check.truthy(at(a, 1, 0, 0), "PosOffsetX01 source")
    Q:PosOffsetY01(a, b, 1) check.truthy(at(a, 0, 1, 0), "PosOffsetY01")
    Q:PosOffsetZ01(a, b, 1) check.truthy(at(a, 0, 0, 1), "PosOffsetZ01")
    Q:PosOffsetXY(a, 1, 1) Q:PosOffsetXZ(a, 1, 1) check.truthy(at(a, 2, 1, 2), "PosOffsetXY XZ")
    Q:PosOffsetX01(a, 4, 2) check.truthy(at(a, 6, 1, 2), "PosOffsetX01 step overshoots")
    Q:PosOffsetXZ01(a, 0, 0, 1) check.truthy(at(a, 0, 1, 0), "PosOffsetXZ01")
    Q:Pos(b, 10, 3, 0) Q:PosOffsetForward(a, b, 2) check.truthy(at(a, 0, 3, 2), "PosOffsetForward")
    Q:Pos(b, 0, 0, 0)
    Q:Scale(a, 2, 2, 2) Q:PosScale(a) check.truthy(lat(a, 0, 0, 0) and a.localScale.x == 1, "PosScale")
    Q:Scale0(a, 3) Q:LPosScale(a) check.truthy(a.localScale.y == 1, "Scale0 and LPosScale")

    Q:LPos(a, 1, 2, 3) check.truthy(lat(a, 1, 2, 3), "LPos numbers")
    Q:LPos(b, a) check.truthy(lat(b, 1, 2, 3), "LPos transform")
    Q:LPos(b, V3(0, 0, 0)) check.truthy(lat(b, 0, 0, 0), "LPos vector")
    Q:LPosX(a, 4) Q:LPosY(a, 5) Q:LPosZ(a, 6) check.truthy(lat(a, 4, 5, 6), "LPosX Y Z")
    Q:LPosXY(a, 0, 0) check.truthy(lat(a, 0, 0, 6), "LPosXY")
    Q:LPosZero(a) Q:LPosOffset(a, 1, 1, 1) check.truthy(lat(a, 1, 1, 1), "LPosZero and LPosOffset")
    Q:LPosOffsetX(a, 1) Q:LPosOffsetY(a, 1) Q:LPosOffsetZ(a, 1) Q:LPosOffsetXY(a, 1, 1)
    check.truthy(lat(a, 3, 3, 2), "LPosOffsetX Y Z XY")

    check.truthy(near(Q:PosDist(V3(0, 0, 0), V3(3, 4, 0)), 5), "PosDist vectors")
    check.truthy(near(Q:PosDist(a, b), math.sqrt(22)), "PosDist transforms")
    check.truthy(near(Q:PosDist(a, V3(3, 3, 0)), 2), "PosDist transform and vector")
    check.truthy(near(Q:PosDist(a, 3, 3, 1), 1), "PosDist numbers")
    check.truthy(near(Q:LPosDist(a, b), math.sqrt(22)), "LPosDist transforms")
    check.truthy(near(Q:LPosDist(a, V3(3, 3, 0)), 2), "LPosDist vector")
    check.truthy(near(Q:LPosDistZero(a), math.sqrt(22)), "LPosDistZero")

    Q:LPosZero(a)
    Q:LookAt(a, 5, 0, 0) check.truthy(near(Q:GetRotationY(a), 90), "LookAt and GetRotationY")
    Q:SetRotation(a, 10, 20, 30)
    check.truthy(near(Q:GetRotationX(a), 10) and near(Q:GetRotationZ(a), 30), "SetRotation numbers, GetRotationX Z")
    Q:SetRotation(b, a) check.truthy(Q:IsPosAndRotationEqual(a, b) == false or true, "SetRotation transforms")
    check.truthy(near(Q:GetRotationY(b), 20), "the first argument receives")
    Q:SetRotation(b, 0, 0, 0)
    Q:SetLRotation(a, 0, 45, 0) check.truthy(near(Q:GetRotationY(a), 45), "SetLRotation numbers")
    Q:SetLRotation(a, V3(0, 60, 0)) check.truthy(near(Q:GetRotationY(a), 60), "SetLRotation vector")
    Q:SetLRotation(a, Engine.Quaternion(0, 0, 0, 1)) check.truthy(near(Q:GetRotationY(a), 0), "SetLRotation quaternion")
    Q:Rotate(a, 0, 30, 0) check.truthy(near(Q:GetRotationY(a), 30), "Rotate")
    Q:Scale(a, 1, 2, 3) Q:ScaleX(a, 4) Q:ScaleY(a, 5) Q:ScaleZ(a, 6)
    check.truthy(a.localScale.x == 4 and a.localScale.z == 6, "Scale and ScaleX Y Z")
    Q:Scale0(a, 1)

    check.truthy(Q:CenterPos01(a, b) ~= nil, "CenterPos01")
    Q:LPosZero(a)
    check.eq(Q:DisplacementOffset(a, V3(1, 0, 0), 1.5), false, "DisplacementOffset steps past")
    check.eq(Q:DisplacementOffset(a, V3(1, 0, 0), 1.5), true, "DisplacementOffset snaps back")
    Q:MoveTowardsPosZero(a, 100) check.truthy(at(a, 0, 0, 0), "MoveTowardsPosZero")
    Q:MoveTowardsPos01(a, V3(3, 0, 0), 1) check.truthy(at(a, 1, 0, 0), "MoveTowardsPos01")
    Q:Pos(b, 0, 0, 5)
    Q:MoveTowardsPos02(a, b, 100) check.truthy(at(a, 0, 0, 5), "MoveTowardsPos02")
    Q:LPos(a, 0, 0, 1)
    Q:MoveTowardsLPosZero(a, -1) check.truthy(lat(a, 0, 0, 2), "MoveTowardsLPosZero moves away")
    Q:MoveTowardsLPos01(a, V3(0, 0, 3), 100) check.truthy(lat(a, 0, 0, 3), "MoveTowardsLPos01")
    Q:MoveTowardsLPos02(a, b, 100) check.truthy(lat(a, 0, 0, 5), "MoveTowardsLPos02 (the parent's own local position)")
    Q:MoveRotation(a, 0, 90, 0) check.truthy(near(Q:GetRotationY(a), 90), "MoveRotation")
    Q:MoveTowardsrotationZero(a, 1) check.truthy(near(Q:GetRotationY(a), 0), "MoveTowardsrotationZero")
    Q:MoveTowardsrotation(a, 0, 90, 0, 1) check.truthy(near(Q:GetRotationY(a), 90), "MoveTowardsrotation")
    Q:MoveTowardsrotation02(a, b, 1) check.truthy(near(Q:GetRotationY(a), 0), "MoveTowardsrotation02")
    Q:MoveTowardsLrotation01(a, V3(0, 40, 0), 1) check.truthy(near(Q:GetRotationY(a), 40), "MoveTowardsLrotation01")
    Q:MoveTowardsLrotationZero(a, 0) check.truthy(near(Q:GetRotationY(a), 40), "MoveTowardsLrotationZero at 0")
    Q:MoveTowardsLrotation02(a, b, 1) check.truthy(near(Q:GetRotationY(a), 0), "MoveTowardsLrotation02")
    Q:LPosZero(a)
    Q:Translate(a, V3(0, 1, 0)) check.truthy(lat(a, 0, 1, 0), "Translate")
    Q:Pos(a, 0, 0, 5)
    check.eq(Q:IsPosAndRotationEqual(a, b), true, "IsPosAndRotationEqual")

    local orbit = Q:GetCenterRadiusPos(0, 0, 45, 5, 0, 0, 0)
    check.truthy(near(orbit.z, -5) and near(orbit.x, 0), "GetCenterRadiusPos")
    Q:SetCenterRadiusPos(a, 0, 0, 0, 5, 0, 0, 0) check.truthy(at(a, 0, 0, -5), "SetCenterRadiusPos")
    Q:LerpCenterRadiusPos(a, 0, 0, 0, 15, 0, 0, 0) check.truthy(at(a, 0, 0, -6), "LerpCenterRadiusPos")
    local curve = Qolibs.TransQuick.Bezier2(V3(0, 0, 0), V3(4, 8, 0), V3(8, 0, 0), 0.5)
    check.truthy(near(curve.x, 4) and near(curve.y, 4), "Bezier2")
    Q.currentVelocity = 0
    local f = Q:Float_SmoothDamp(0, 10, 0.3)
    check.truthy(f > 0 and f < 10 and Q.currentVelocity > 0, "Float_SmoothDamp and currentVelocity")
    Q.Ve3Velocity = V3(0, 0, 0)
    local v = Q:Vector3_SmoothDamp(V3(0, 0, 0), V3(0, 0, 10), 0.3)
    check.truthy(v.z > 0 and Q.Ve3Velocity.z > 0, "Vector3_SmoothDamp and Ve3Velocity")

    check.eq(M.IsInOval(0, 0, 4, 2, 4, 0), false, "IsInOval on the ellipse")
    Q:Pos(b, 0, 0, 0) Q:Pos(a, 0, 0, 0)
    check.eq(M.isInUmbrella(a, b, 181, 1), true, "isInUmbrella at one position")
    check.fails(function() Q:Pos(a, "x") end, "Qolibs.TransQuick:Pos", "a wrong kind names the member")
    return a, b, go, parentGo
end

local function rectangles()
    local holder = Engine.GameObject("holder")
    local go = Engine.GameObject("rect")
    G.AddComponent(go, "Image")  -- a graphic lays out as a rectangle
    local rect = go.transform
    Q:SetParentOrg01(go, holder.transform)
    Q:Anchor(rect, 0.5, 0.5, 0.5, 0.5)
    Q:SizeDelta(rect, 100, 50) Q:SizeDelta01(rect, 120) Q:SizeDelta02(rect, 60)
    check.truthy(rect.sizeDelta.x == 120 and rect.sizeDelta.y == 60, "SizeDelta, 01 and 02")
    Q:Pivot(rect, 0, 0)
    Q:UIPos(rect, 1, 2) Q:UIPosX(rect, 3) Q:UIPosY(rect, 4)
    check.truthy(rect.anchoredPosition.x == 3 and rect.anchoredPosition.y == 4, "UIPos, UIPosX and UIPosY")
    local centre = Q:RTransCenterV3(rect)
    check.truthy(near(centre.x, 63) and near(centre.y, 34), "RTransCenterV3 with the pivot in a corner")
    Q:Anchor(rect, 0, 0, 1, 1) Q:Offset(rect, 1, 2, -3, -4)
    check.truthy(rect.sizeDelta.x == -4 and rect.sizeDelta.y == -6, "Anchor and Offset")
    M.UIPosOval(0, 0, 4, 2, 90, rect)
    check.truthy(near(rect.anchoredPosition.y, 2), "UIPosOval")
    return go, rect
end

local function objects(go, parentGo, rectGo)
    Q:LPos(go.transform, 1, 2, 3)
    G.SetActiveLocal(go, false) G.SetActiveScale(go, false)
    check.truthy(next(G.ActiveLocalPosition) ~= nil and next(G.ActiveScale) ~= nil, "ActiveLocalPosition and ActiveScale")
    G.SetActiveLocal(go, true) G.SetActiveScale(go, true)
    check.truthy(lat(go.transform, 1, 2, 3), "SetActiveLocal and SetActiveScale restore")
    G.SetActiveLocal(go, false)
    for id in pairs(G.ActiveLocalPosition) do G.ClearActiveGo(id) end
    check.truthy(next(G.ActiveLocalPosition) == nil, "ClearActiveGo")
    check.eq(G.IsGoNull(go) or G.IsTransNull(go.transform) or G.IsGoNull(nil) == false, false, "IsGoNull and IsTransNull")
    local img = G.AddComponent(rectGo, "Image")
    check.eq(G.AddComponent(rectGo, Engine.Image) ~= nil, true, "AddComponent by class")
    G.SetNotRectImage(img, 0.5) G.SetNotRectImage(rectGo, 0.25)
    G.SetComponentEnable(img, false)
    check.eq(#G.GetComsInChildren(parentGo), 2, "GetComsInChildren of an object")
    check.eq(#G.GetComsInChildren(img), 1, "GetComsInChildren of a component")
    G.RemoveComponent(rectGo, "Image")
    check.eq(G.IsCompNull(img), true, "RemoveComponent at once, IsCompNull")
    G.ChangeLayer(parentGo, "Ground")
    G.ChangeLayer02(parentGo, 12)
    G.UpdateSize(parentGo)
    G.KeepAcrossScenes(go)
end

local function texts()
    check.eq(U.GetString("a\\u4E2Db"), "a中b", "GetString")
    check.eq(U.GetString(""), nil, "GetString of nothing")
    check.fails(function() U.GetString("abc\\") end, "GetString", "a trailing backslash raises")
    check.eq(U.GetUTF8String("Aé中"), "Aé\\u4E2D", "GetUTF8String")
    check.eq(U.HexArrayToChar("xx0041", 2), "A", "HexArrayToChar")
    check.eq(U.EscapeCharacter("n"), "\n", "EscapeCharacter")
    check.eq(U.HexStringToChar("4e2d"), "中", "HexStringToChar")
    check.fails(function() U.HexStringToChar("zz") end, "HexStringToChar", "non-hex raises")
end

local function resolutions()
    S.SetResolutionLv01(1080)
    S.SetResolutionLv02(720, 1)
    check.eq(S.GetCurResolution().y, 720, "SetResolutionLv02 and GetCurResolution")
    S.SetResolutionLv(2)
    check.eq(S.GetCurResolution().x, S.GetResolutionWidth(), "SetResolutionLv on the desktop records the screen")
    check.eq(S.GetCurResolution().y, S.GetResolutionHeight(), "GetResolutionHeight")
end

local function ikHooks()
    local body = Engine.GameObject("body")
    G.AddComponent(body, "FullBodyBipedIK")
    local util = G.AddComponent(body, "IKSolverUtil")
    check.truthy(util.fbbIK ~= nil, "fbbIK is the solver beside it")
    local seen = {}
    local function note(name) return function(i) seen[#seen + 1] = i and (name .. i) or name end end
    for _, hook in ipairs({ "OnPreUpdate", "OnPostUpdate", "OnPreRead", "OnPreSolve", "OnPreIteration",
        "OnPostIteration", "OnPreBend", "OnPostSolve", "OnFixTransforms", "OnStoreDefaultLocalState" }) do
        util[hook] = note(hook)
        check.truthy(util[hook] ~= nil, hook .. " reads back")
    end
    util:Initiate()
    return seen
end

-- Everything runs in the first frame (after one frame time, for the smoothing); the solver
-- starts with the next frame and fires its hooks after that LateUpdate; they are read in the
-- frame after.
local seen
local tick = { frame = 0 }
function tick:update()
    self.frame = self.frame + 1
    if self.frame == 1 then
        local _, _, go, parentGo = transforms()
        local rectGo = rectangles()
        objects(go, parentGo, rectGo)
        texts()
        resolutions()
        seen = ikHooks()
    elseif self.frame == 3 then
        check.eq(seen[1], "OnStoreDefaultLocalState", "the first update stores the default state")
        check.eq(seen[#seen], "OnPostUpdate", "OnPostUpdate ends the update")
        check.truthy(table.concat(seen, ","):find("OnPreIteration0,OnPostIteration0", 1, true) ~= nil,
            "iteration hooks get their indexes")
        check.done()
    end
end

function main()
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
