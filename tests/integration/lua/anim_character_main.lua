-- A character from a bundle driven only through AnimatCtrl's script names: it parks a play
-- before its start, hears Idle start, fades to Attack, hears the authored and the registered
-- frame events, and on Attack's end sets the Jump trigger.
function main()
    local Q = Qolibs
    Q.Game.Instance:OtherSetting("Cn", function(ok) print("OtherSetting " .. tostring(ok)) end)
    local H = Engine.Animator.StringToHash
    local names = {[H("Idle")] = "Idle", [H("Attack")] = "Attack", [H("Jump")] = "Jump"}
    local hero = Q.ResMgr.Ins:LoadGO("arts/char/hero.prefab")
    local ctrl = hero:GetComponent("AnimatCtrl")
    print("attr " .. hero:GetComponent("ModelAnimatAttr").m_jumpTime)
    print("bound " .. tostring(ctrl:HaveDynamicClipCfg()))
    local faded = false
    ctrl:SetStateEvent(function(h)
        print("start " .. names[h])
        if names[h] == "Attack" then print("fading " .. tostring(ctrl:GetAnimation():IsInTransition(0))) end
        if names[h] == "Idle" and not faded then
            faded = true
            ctrl:PlayFade("Attack", 0.2)
        end
    end, function(h)
        print("end " .. names[h])
        if names[h] == "Attack" then
            ctrl:PlayTriggerCond(H("Jump"), function(ok) print("trigger " .. tostring(ok)) end)
        end
    end)
    for _, state in ipairs({"Idle", "Attack", "Jump"}) do ctrl:AddNeedCallHash(H(state)) end
    local swings = 0
    ctrl:AddFrameCallEvent("Swing", function(name)
        swings = swings + 1
        print("frame event " .. name .. " " .. swings)
    end)
    ctrl:AddFrameCallEvent("Attack", function(name) print("frame " .. name .. " 6") end, 6)
    ctrl:PlayHash(H("Idle"), function(ok) print("play Idle " .. tostring(ok)) end)
    print("placeholder frames Attack " .. ctrl:GetTotalFrameCount("Attack"))
    ctrl:GetAniLenght("Attack", function(length)
        print(string.format("length Attack %.2f", length))
        print("frames Attack " .. ctrl:GetTotalFrameCount("Attack"))
    end)
    print("playing " .. tostring(ctrl:IsPlaying()))
end
