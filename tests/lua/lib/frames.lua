-- Runs a test's steps one per frame: steps[n] runs on the n-th frame of the loop tick.
local frames = {}

function frames.run(steps)
    local tick = { frame = 0 }
    function tick:update()
        self.frame = self.frame + 1
        local step = steps[self.frame]
        if step then step() end
    end
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end

return frames
