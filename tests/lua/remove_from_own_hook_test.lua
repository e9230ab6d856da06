-- frames: 6
-- A script hung on the solver's hooks removes, from inside the hook, the solver itself or the
-- IKSolverUtil that called it: the removal is at once, the client goes on, and a dead solver
-- raises no further hook.
local check = require("check")
local frames = require("frames")

local G = Qolibs.GoUtil

-- A solver with its util, every hook noting its name; `onPreUpdate` runs first in OnPreUpdate.
local function rig(name, onPreUpdate)
    local body = Engine.GameObject(name)
    local ik = G.AddComponent(body, "FullBodyBipedIK")
    local util = G.AddComponent(body, "IKSolverUtil")
    local seen = {}
    for _, hook in ipairs({ "OnStoreDefaultLocalState", "OnPreUpdate", "OnFixTransforms", "OnPostUpdate" }) do
        util[hook] = function()
            seen[#seen + 1] = hook
            if hook == "OnPreUpdate" then onPreUpdate(body) end
        end
    end
    util:Initiate()
    return { body = body, ik = ik, util = util, seen = seen }
end

local solverGone, utilGone

function main()
    frames.run({
        function()
            solverGone = rig("solverGone", function(body) G.RemoveComponent(body, "FullBodyBipedIK") end)
            utilGone = rig("utilGone", function(body) G.RemoveComponent(body, "IKSolverUtil") end)
        end,
        nil,
        function()
            check.eq(table.concat(solverGone.seen, ","), "OnStoreDefaultLocalState,OnPreUpdate",
                "no hook of a solver removed by its own OnPreUpdate")
            check.truthy(G.IsCompNull(solverGone.ik), "the solver is gone at once")
            check.eq(table.concat(utilGone.seen, ","), "OnStoreDefaultLocalState,OnPreUpdate",
                "no forwarder of a util removed from inside its own call")
            check.truthy(G.IsCompNull(utilGone.util), "the util is gone at once")
            check.truthy(not G.IsCompNull(utilGone.ik), "its solver lives on")
        end,
        nil,
        function()
            check.eq(#solverGone.seen + #utilGone.seen, 4, "later frames raise nothing more")
            check.done()
        end,
    })
end
