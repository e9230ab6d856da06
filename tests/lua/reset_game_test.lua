-- frames: 150
-- Game.ResetGame: one second later the scripts run again in a new environment.
local check = require("check")
local marker = Qolibs.PathUtil.PersistentWPath .. "/reset_marker.txt"

local function readMarker()
    local file = io.open(marker, "r")
    if not file then return nil end
    local text = file:read("a")
    file:close()
    return text
end

local function writeMarker(text)
    local file = assert(io.open(marker, "w"))
    file:write(text)
    file:close()
end

local first = { frames = 0 }
function first:update()
    self.frames = self.frames + 1
    if self.frames == 3 then
        leftover = "from the first environment"
        Qolibs.Game.Instance:ResetGame()
    end
    if self.frames > 3 then writeMarker("first update still running") end
end

local second = { frames = 0 }
function second:update()
    self.frames = self.frames + 1
    if self.frames == 3 then
        check.eq(readMarker(), "reset", "the old environment's update no longer runs")
        check.done()
    end
end

function main()
    if readMarker() == nil then
        writeMarker("first")
        Qolibs.LuaLoopTick.Instance:SetLuaTable(first)
    else
        check.eq(leftover, nil, "globals of the old environment are gone")
        writeMarker("reset")
        Qolibs.LuaLoopTick.Instance:SetLuaTable(second)
    end
end
