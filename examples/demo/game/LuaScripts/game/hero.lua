-- The demo's hero: a character template from the demo bundle that plays "Idle", cross-fades to
-- "Attack" once Idle has started, and logs the state events it hears.
local hero = {}

local Debuger = Qolibs.Debuger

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
end

return hero
