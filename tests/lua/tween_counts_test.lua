-- frames: 12
-- Loop counts a script may pass to a tween: 0 plays once, a negative count loops without end, a
-- huge count plays on; one advance over many loops runs a bounded number of step callbacks.
-- Counts that are no whole number (tiny, not a number, infinite, beyond an int) are refused with
-- an error and the tween keeps the loops it had.
local check = require("check")
local frames = require("frames")

-- A loop of two microseconds: a frame of 1/60 s ends 8,333 of them.
local kLoop = 2e-6
local accepted = {
    { name = "zero", loops = 0, complete = true, steps = 1 },
    { name = "one", loops = 1, complete = true, steps = 1 },
    { name = "negative", loops = -5, complete = false, steps = 100 },
    { name = "endless", loops = -1, complete = false, steps = 100 },
    { name = "huge", loops = math.maxinteger >> 33, complete = false, steps = 100 },
}
local refused = {
    { name = "tiny", loops = 1e-20 },
    { name = "not a number", loops = 0 / 0 },
    { name = "infinite", loops = math.huge },
    { name = "beyond an int", loops = 1 << 40 },
}

local played = {}

function main()
    frames.run({
        [1] = function()
            for _, case in ipairs(accepted) do
                local entry = { case = case, steps = 0, value = 0 }
                entry.tween = Engine.Tween.To(function() return entry.value end, function(v) entry.value = v end, 1, kLoop)
                entry.tween:SetLoops(case.loops):OnStepComplete(function() entry.steps = entry.steps + 1 end)
                played[#played + 1] = entry
            end
            for _, case in ipairs(refused) do
                local value = 0
                local tween = Engine.Tween.To(function() return value end, function(v) value = v end, 1, 1)
                check.fails(function() tween:SetLoops(case.loops) end, "integer expected", case.name .. " is refused")
                check.eq(tween:IsActive(), true, case.name .. ": the tween plays on")
                tween:Kill()
            end
        end,
        [2] = function()
            for _, entry in ipairs(played) do entry.stepsBefore, entry.loopsBefore = entry.steps, entry.tween:CompletedLoops() end
        end,
        [3] = function()
            for _, entry in ipairs(played) do
                local case = entry.case
                check.eq(entry.tween:IsComplete(), case.complete, case.name .. ": completed")
                if case.complete then
                    check.eq(entry.steps, case.steps, case.name .. ": one step callback")
                else
                    check.eq(entry.steps - entry.stepsBefore, case.steps, case.name .. ": step callbacks of one frame")
                    local loops = entry.tween:CompletedLoops() - entry.loopsBefore
                    check.truthy(loops > 8000, case.name .. ": every loop of the frame is counted (" .. loops .. ")")
                    entry.tween:Kill()
                end
            end
            check.done()
        end,
    })
end
