-- frames: 20
-- The scripts' frame step: "update" of the tick table, called with the table and no frame time.
local check = require("check")

local tick = { calls = 0 }
local after = { calls = 0 }

function tick:update(dt)
    self.calls = self.calls + 1
    if self.calls == 1 then
        check.eq(self, tick, "update receives its own table")
        check.eq(dt, nil, "update receives no frame time")
    end
    if self.calls == 5 then
        -- Another table replaces this one in the same tick entry.
        Qolibs.LuaLoopTick.Instance:SetLuaTable(after)
    end
end

function after:update()
    self.calls = self.calls + 1
    if self.calls == 3 then
        check.eq(tick.calls, 5, "the replaced table is no longer called")
        local loop = Qolibs.LoopBehaviour.Instance
        local before = loop:GetUpdateCount()
        -- A table without "update" removes the step; the entry is counted until the pass ends.
        Qolibs.LuaLoopTick.Instance:SetLuaTable({})
        check.eq(loop:GetUpdateCount(), before, "a marked entry still counts during the pass")
        check.done()
    end
    check.truthy(self.calls <= 3, "a removed step is not called again")
end

function main()
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
    -- Registering the same table again keeps one entry: update still runs once per frame.
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
