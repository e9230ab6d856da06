-- The demo game's entry: the framework runs this module, then calls main().
local counter = require("game.counter")
local login = require("demo.login")
local list = require("game.list")
local panels = require("game.panels")

local Debuger = Qolibs.Debuger
local LogLevel = Qolibs.LogLevel

local tick = {}
local greeted = false
-- Required at the first tick, once the content update has put the new scripts in place.
local hero, ui

-- Called once per frame through the framework's tick list; the frame time is not passed.
function tick:update()
    local frames = counter.step()
    list.step()
    if not hero then
        hero = require("game.hero")
        ui = require("game.ui")
    end
    hero.step()
    ui.step()
    if not greeted then
        greeted = true
        panels.run()
        ui.run()
        require("game.cameras").run()
        require("game.story").run()
        -- Hot-updated scripts are found in the persistent folder before the package.
        local ok, greeting = pcall(require, "game.greeting")
        Debuger.Log("demo: " .. (ok and greeting.text or "no greeting in the packaged content"))
    end
    if frames == 2 then panels.after() end
    if frames % 60 == 0 then
        Debuger.LogLua("demo: " .. frames .. " frames, " .. counter.seconds() .. " s of game time", LogLevel.Info)
    end
end

function main()
    Debuger.Log("demo: main() is running")
    Debuger.Log("demo: persistent resources live in " .. Qolibs.PathUtil.GetPersistentAssetsWPath(""))
    -- The content is brought up to date first; then the game loop, the assets and the server.
    require("game.update").run(os.getenv("QOLIBS_DEMO_CDN"), function()
        Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
        require("game.assets").run()
        require("game.audio").run()
        login.start()
    end)
end
