-- frames: 12
-- Tween durations a script may pass, through the engine's tweens and the interface tweens: no
-- length, a negative, a tiny, a not-a-number and an infinite one complete on the first update
-- (an endless one too, and the frame ends); a huge one plays on, bounded.
local check = require("check")
local frames = require("frames")

local cases = {
    { name = "zero", seconds = 0, completes = true },
    { name = "negative", seconds = -1, completes = true },
    { name = "tiny", seconds = 1e-20, completes = true },
    { name = "not a number", seconds = 0 / 0, completes = true },
    { name = "infinite", seconds = math.huge, completes = true },
    { name = "huge", seconds = 1e30, completes = false },
}

local played = {}

local function start(case)
    local entry = { case = case, value = 0, steps = 0, completes = 0, ui = nil }
    entry.tween = Engine.Tween.To(function() return entry.value end, function(v) entry.value = v end, 10, case.seconds)
    entry.tween:SetLoops(-1)
        :OnStepComplete(function() entry.steps = entry.steps + 1 end)
        :OnComplete(function() entry.completes = entry.completes + 1 end)
    entry.ui = Qolibs.TweenKit.DOProgressFloatVal(0, 10, case.seconds, function(v) entry.uiValue = v end)
    entry.ui:SetLoops(-1)
    played[#played + 1] = entry
end

function main()
    frames.run({
        [1] = function()
            for _, case in ipairs(cases) do start(case) end
        end,
        [3] = function()
            for _, entry in ipairs(played) do
                local case = entry.case
                check.eq(entry.tween:IsComplete(), case.completes, case.name .. ": completed")
                check.eq(entry.ui:IsComplete(), case.completes, case.name .. ": the interface tween completed")
                if case.completes then
                    check.eq(entry.value, 10, case.name .. ": at the end")
                    check.eq(entry.uiValue, 10, case.name .. ": the interface tween at the end")
                    check.eq(entry.completes, 1, case.name .. ": one completion")
                    check.eq(entry.steps, 1, case.name .. ": one step")
                else
                    check.truthy(entry.value < 1e-20, case.name .. ": barely moved (" .. entry.value .. ")")
                    check.eq(entry.steps, 0, case.name .. ": no loop ended")
                    entry.tween:Kill()
                    entry.ui:Kill()
                end
            end
            check.eq(Engine.Tween.Kill(nil), 0, "nothing to kill without a target")
            check.done()
        end,
    })
end
