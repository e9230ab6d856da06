-- The demo's hero: a character template from the demo bundle that plays "Idle", cross-fades to
-- "Attack" once Idle has started, logs the state events it hears, and meanwhile dissolves out
-- and back in through its material states. It carries a collider and a pointer forwarder; a
-- scripted click on it logs the pointer events it hears, in order. Then, in the yard scene of the
-- same bundle, it walks the navigation path across the yard's L-shaped floor and patrols the
-- yard's authored path, logging each way point it reaches.
local hero = {}

local Debuger = Qolibs.Debuger
local delay = ZmTools.TimeTool.delayCall
local E = Engine
local P = Qolibs.PhysicsInputUtil
-- The scripted click's progress, from the frame the hero can be clicked.
local click = nil
local mover, reached, patrolling

-- Steps dissolve slot 0 through the values, one every 0.05 s, then calls done.
local function dissolve(model, values, done)
    local function step(i)
        if i > #values then return done() end
        model.DissolveValue0 = values[i]
        delay(0.05, function() step(i + 1) end)
    end
    step(1)
end

local function dissolveOutAndIn(model)
    local body = model.MaterialList[1]
    dissolve(model, {80, 60, 40, 20, 0}, function()
        Debuger.Log(string.format("demo hero: dissolved out (%s, %g)", tostring(body:IsKeywordEnabled("_DISSOLVE")),
                                  body:GetFloat("_DissolveValue")))
        dissolve(model, {20, 40, 60, 80, 100}, function()
            Debuger.Log("demo hero: dissolved back in (" .. tostring(body:IsKeywordEnabled("_DISSOLVE")) .. ")")
        end)
    end)
end

local function armClick(go)
    local box = Qolibs.GoUtil.AddComponent(go, "BoxCollider")
    box.size = E.Vector3(1, 2, 1)
    box.center = E.Vector3(0, 1, 0)
    local heard = {}
    local function note(what)
        return function() heard[#heard + 1] = what end
    end
    Qolibs.GoUtil.AddComponent(go, "GoMouseEvent"):SetCallFun({}, note("click"), note("press"), note("release"),
        note("exit"))
    Qolibs.GoUtil.AddComponent(E.GameObject("DemoPointer"), "RaycastMouseEvent")
    click = { go = go, heard = heard, frame = 0 }
end

-- A path made of the navigation path's corners, walked once at 6 units a second; its end starts the
-- patrol round the yard's posts.
local function walk(go)
    local path = P.GetNavMeshPath(8, 0, 2, 2, 0, 8, P.GetAreaMask(""))
    Debuger.Log("demo hero: navigation path " .. P.NavMeshPathToString(path, 1))
    local route = Engine.GameObject("hero walk")
    local corners = {}
    for i, corner in ipairs(path.corners) do
        local post = Engine.GameObject("corner" .. i)
        post.transform:SetParent(route.transform)
        post.transform.position = corner
        corners[#corners + 1] = post.transform
    end
    local walkPath = Qolibs.GoUtil.AddComponent(route, "PathManager")
    walkPath:CreateChild(corners)
    mover = Qolibs.GoUtil.AddComponent(go, "PathMoveComponent")
    mover.PathType = 0
    mover.Speed = 6
    mover:SetPathManager(walkPath)
    mover:SetEndCall(function()
        if patrolling then return end
        patrolling = true
        Debuger.Log("demo hero: walked the navigation path")
        mover.LoopType = PathLibTools.LoopType.Loop
        mover.CurrentPoint = 0
        reached = nil
        mover:SetPathManager(PathLibTools.DrawPathManager.GetPath("patrol"))
        mover:StartMove()
    end)
    mover:StartMove()
end

-- The yard scene, then the walk; after the click, so that the hero stands still while clicked.
local function toTheYard(go)
    local walking = false
    Qolibs.ResMgr.Ins:LoadSceneAsync("yard", "arts/walk/yard.unity", function(progress)
        if progress >= 100 and not walking then
            walking = true
            walk(go)
        end
    end, 1)
end

-- Called each frame: logs the way point the hero reached last when it changes.
local function logWayPoint()
    if mover and mover.CurrentPoint ~= reached then
        reached = mover.CurrentPoint
        Debuger.Log("demo hero: reached way point " .. reached)
    end
end

-- Called each frame: points at the hero's middle through the scene camera, then presses and
-- releases. What the pointer's first move raised (the engine's exit from whatever it was over) is
-- left out.
function hero.step()
    logWayPoint()
    if not click then return end
    click.frame = click.frame + 1
    if click.frame == 1 then
        local camera = Qolibs.CameraMgr.Ins:GetToScreenSceneCamera()
        if not camera then
            click.frame = 0
            return
        end
        local p = click.go.transform.position
        E.Input.mousePosition = camera:WorldToScreenPoint(E.Vector3(p.x, p.y + 1, p.z))
    elseif click.frame == 3 then
        for i = #click.heard, 1, -1 do click.heard[i] = nil end
        E.Input.SetMouseButton(0, true)
    elseif click.frame == 5 then
        E.Input.SetMouseButton(0, false)
    elseif click.frame == 7 then
        Debuger.Log("demo hero: a scripted click heard " .. table.concat(click.heard, ", "))
        hero.clicked = true
        local go = click.go
        click = nil
        toTheYard(go)
    end
end

function hero.run()
    -- Its material's shader first, as a game warms its shaders up.
    Qolibs.ResMgr.Ins:Load("arts/hero/shaders/hero.shader")
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/hero/hero.prefab")
    if not go then
        Debuger.Log("demo hero: no hero template")
        return
    end
    local ctrl = go:GetComponent("AnimatCtrl")
    local H = Engine.Animator.StringToHash
    local names = {[H("Idle")] = "Idle", [H("Attack")] = "Attack"}
    local attacked = false
    ctrl:SetStateEvent(function(hash)
        Debuger.Log("demo hero: " .. names[hash] .. " started")
        if names[hash] == "Idle" and not attacked then
            attacked = true
            ctrl:PlayFade("Attack", 0.25)
            dissolveOutAndIn(go:GetComponent("ModelMaterials"))
        end
    end, function(hash)
        Debuger.Log("demo hero: " .. names[hash] .. " ended")
    end)
    ctrl:AddNeedCallHash(H("Idle"))
    ctrl:AddNeedCallHash(H("Attack"))
    ctrl:Play("Idle")
    armClick(go)
end

return hero
