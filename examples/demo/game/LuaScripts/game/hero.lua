-- The demo's hero: a character template from the demo bundle that plays "Idle", cross-fades to
-- "Attack" once Idle has started, and logs the state events it hears. Then, in the yard scene of
-- the same bundle, it walks the navigation path across the yard's L-shaped floor and patrols the
-- yard's authored path, logging each way point it reaches.
local hero = {}

local Debuger = Qolibs.Debuger
local P = Qolibs.PhysicsInputUtil
local mover, reached, patrolling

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

-- Called each frame: logs the way point the hero reached last when it changes.
function hero.step()
    if mover and mover.CurrentPoint ~= reached then
        reached = mover.CurrentPoint
        Debuger.Log("demo hero: reached way point " .. reached)
    end
end

function hero.run()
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
        end
    end, function(hash)
        Debuger.Log("demo hero: " .. names[hash] .. " ended")
    end)
    ctrl:AddNeedCallHash(H("Idle"))
    ctrl:AddNeedCallHash(H("Attack"))
    ctrl:Play("Idle")
    local walking = false
    Qolibs.ResMgr.Ins:LoadSceneAsync("yard", "arts/walk/yard.unity", function(progress)
        if progress >= 100 and not walking then
            walking = true
            walk(go)
        end
    end, 1)
end

return hero
