-- The demo's hero: a character template from the demo bundle that plays "Idle", cross-fades to
-- "Attack" once Idle has started, logs the state events it hears, and meanwhile dissolves out
-- and back in through its material states.
local hero = {}

local Debuger = Qolibs.Debuger
local delay = ZmTools.TimeTool.delayCall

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
end

return hero
