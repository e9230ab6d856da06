-- frames: 12
-- The physics and input helpers, collider events, pointer, contact, step and life-cycle forwarders
-- and the turntable by the names the scripts use: every member called once; a click on a box in
-- front of the camera arrives as press, click, release.
local check = require("check")

local E = Engine
local P = Qolibs.PhysicsInputUtil
local Util = Qolibs.GoUtil
local V3 = E.Vector3
local heard = {}
local steps = {}
local s = {}

local function note(what) heard[#heard + 1] = what end

local function add(name, typeName, x, y, z)
    local go = E.GameObject(name)
    go.transform.position = V3(x or 0, y or 0, z or 0)
    return Util.AddComponent(go, typeName)
end

local function casts()
    local box = add("target", "BoxCollider", 0, 0, 10)
    Util.ChangeLayer02(box.gameObject, 0)
    s.box = box
    local cam = add("eye", "Camera")
    cam.depth = 100
    s.cam = cam
    local centre = cam:WorldToScreenPoint(V3(0, 0, 10))
    s.centre = centre
    check.eq(P.RaycastByUICamera(cam, centre, "", 50).collider.gameObject.name, "target", "RaycastByUICamera at a point")
    check.eq(P.RaycastByUICamera(cam, "Default", 50).collider ~= nil, false, "RaycastByUICamera at the mouse (off target)")
    check.truthy(math.abs(P.RaycastByPoint(V3(0, 0, 0), V3(0, 0, 1), "Default", 50).distance - 9.5) < 1e-3, "RaycastByPoint")
    check.eq(#P.RaycastAllByPoint(V3(0, 0, 0), V3(0, 0, 1), "Default", 50), 1, "RaycastAllByPoint")
    check.truthy(P.PhysicsCapsuleCast(V3(0, 0.2, 0), V3(0, -0.2, 0), 0.2, V3(0, 0, 1), 50).collider ~= nil,
        "PhysicsCapsuleCast without a layer name")
    check.truthy(P.RaycastSphereCast(V3(0, 0, 0), 0.2, V3(0, 0, 1), 50, "").collider ~= nil, "RaycastSphereCast")
    check.eq(#P.RaycastSphereCastAll(V3(0, 0, 0), 0.2, V3(0, 0, 1), 50, "Default", "Ground"), 1, "RaycastSphereCastAll")
    check.eq(type(P.GetRaycastUIResults(E.Vector2(1, 1))), "table", "GetRaycastUIResults")
end

local function input()
    check.eq(P.GetMouseButtonDown(0), 0, "GetMouseButtonDown is a number")
    check.eq(P.GetMouseButton(0), 0, "GetMouseButton")
    check.eq(type(P.GetMousePosX()), "number", "GetMousePosX")
    check.eq(type(P.GetMousePosY()), "number", "GetMousePosY")
    check.eq(P.HasTouchScreen(), false, "HasTouchScreen")
    P.SetGyro(true)
    P.SetGyroUpdate(0.5)
    check.eq(E.Input.gyro.updateInterval, 0.5, "SetGyroUpdate")
    check.eq(#P.GetGyroAttrbute(), 3, "GetGyroAttrbute")
    check.eq(#P.GetGyroRotationRateUnbiased(), 3, "GetGyroRotationRateUnbiased")
    local q = P.Quaternion_Slerp(s.box.gameObject.transform, E.Quaternion(0, 0, 0, 1), 0.5)
    check.eq(q.w, 1, "Quaternion_Slerp")
    local audio = add("audio", "AudioSource")
    P.PauseAudio(audio)
    P.UnPauseAudio(audio)
end

local function setUps()
    local go = E.GameObject("shapes")
    P.AddCapsuleColliderInfo(go, 0.5, 2, 0, 1, 0)
    P.AddCapsuleColliderInfo(go, 0.5, 2, 0, 1, 0)
    local capsule = go:GetComponent("CapsuleCollider")
    P.InitCapsuleCollider(capsule, 0.4, 3, 2, V3(0, 0, 0))
    check.eq(capsule.direction, 2, "InitCapsuleCollider")
    P.InitSphereCollider(Util.AddComponent(go, "SphereCollider"), 1, 0, 0, 0)
    P.InitBoxCollider(Util.AddComponent(go, "BoxCollider"), 1, 2, 3, 0, 0, 0)
    local body = Util.AddComponent(go, "Rigidbody")
    P.InitRigidbody(body, false, true, 0.5)
    check.eq(body.constraints, 4 + 16 + 32 + 64, "InitRigidbody")
    local cc = add("walker", "CharacterController", 0, 50, 0)
    P.InitCharacterController(cc, 45, 0.3, 0.5, 2, V3(0, 1, 0))
    P.CharacterControllerMove(cc, V3(1, 0, 0))
    P.CharacterControllerSimpleMove(cc, V3(1, 0, 0))
    P.IgnoreLayerCollision2D("Ground", "AirWall", true)
    P.IgnoreLayerCollision2D("Ground", "AirWall", false)
    local body2d = add("body2d", "Rigidbody2D", 100, 0, 0)
    P.SetRigidbody2DVelocity(body2d, E.Vector2(1, 2))
    check.eq(P.GetRigidbody2DVelocity(body2d).y, 2, "GetRigidbody2DVelocity")
    P.Rigidbody2DAddForce(body2d, E.Vector2(0, 1))
end

local function forwarders()
    local events = Util.AddComponent(s.box.gameObject, "GoMouseEvent")
    events:SetCallFun({ id = "box" }, function(t) note(t.id .. " click") end, function(t) note(t.id .. " press") end,
        function(t) note(t.id .. " release") end, function(t) note(t.id .. " exit") end)
    check.eq(events:IsPointerOverObject(E.Vector2(1, 1)), false, "IsPointerOverObject")

    local call = add("caller", "ColliderCall", 0, 0, 30)
    call.SelfColliderTag = "hero"
    call.ColliderTagID = 3
    call.onTriggerEnterCall = function(tag, id) note("trigger " .. tag) end
    call.onTriggerStayCall = function(tag, id) end
    call.onTriggerExitCall = function(tag, id) end
    call.onCollisionEnterCall = function(tag, id) end
    call.onCollisionStayCall = function(tag, id) end
    call.onCollisionExitCall = function(tag, id) end
    call:AddColliderTags({ "enemy" })
    call:InitCapsuleCollider(0.5, 2, V3(0, 0, 0))
    call:InitBoxCollider(1, 1, 1, V3(0, 0, 0))
    call:InitSelfCollider()
    call:InitSectorCollider(2, 90, 1, 4)
    call.IsTrigger = true
    call:OpenColliderCheck()
    check.eq(call.ColliderTagID, 3, "ColliderTagID")

    local c2 = add("c2", "PhysicsCollision2D", 200, 0, 0)
    c2:SetCollisionCallFun({}, function() end, function() end, function() end)
    local t2 = add("t2", "PhysicsTrigger2D", 300, 0, 0)
    t2:SetCollisionCallFun({}, function() end, function() end, function() end)
    local frame = add("frame", "PhysicsFrame")
    s.steps = 0
    frame:SetUpdateCall({}, function(t, dt) s.steps = s.steps + 1 end)

    local M = Qolibs.LifeCyclelManager.Instance
    M:AddRegister("Hero", function(t, name) note("Hero " .. name) end, {})
    Util.AddComponent(E.GameObject("Hero(Clone)"), "LifeCycleCompoment")
    M:CheckTrigger("Hero", "Manual")
    M:RemoveRegister("Hero")
    local vo = Qolibs.LifeCycleVo("Hero", function() end, {})
    check.eq(vo.SourceName, "Hero", "LifeCycleVo")

    local drag = add("turntable", "RecruitDrag")
    drag:SetRaycastCamera(s.cam)
    drag.CanDrag = false
    drag.ResetEvent = function() end
    drag.StartEvent = function() end
    drag.DragEvent = function(i) end
    check.eq(drag.dragState, -1, "CanDrag false locks")
end

steps[1] = function()
    casts()
    input()
    setUps()
    forwarders()
    E.Input.mousePosition = s.centre
    E.Input.SetMouseButton(0, true)
end

steps[3] = function()
    E.Input.SetMouseButton(0, false)
end

steps[5] = function()
    check.eq(table.concat(heard, ","), "Hero Awake,Hero Manual,box press,box click,box release", "press, click, release")
    check.truthy(s.steps > 0, "PhysicsFrame steps")
    local caster = add("caster", "RaycastMouseEvent")
    caster.camera = s.cam
    check.eq(caster.clickMouseEvent, nil, "RaycastMouseEvent")
    check.done()
end

function main()
    require("frames").run(steps)
end
