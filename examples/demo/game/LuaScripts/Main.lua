-- The demo game's entry: the framework runs this module, then calls main().
local counter = require("game.counter")
local login = require("demo.login")

local Debuger = Qolibs.Debuger
local LogLevel = Qolibs.LogLevel

local tick = {}

-- Called once per frame through the framework's tick list; the frame time is not passed.
function tick:update()
    local frames = counter.step()
    if frames % 60 == 0 then
        Debuger.LogLua("demo: " .. frames .. " frames, " .. counter.seconds() .. " s of game time", LogLevel.Info)
    end
end

function main()
    Debuger.Log("demo: main() is running")
    Debuger.Log("demo: persistent resources live in " .. Qolibs.PathUtil.GetPersistentAssetsWPath(""))
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
    require("game.assets").run()
    login.start()
end
