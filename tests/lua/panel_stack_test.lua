-- frames: 3800
-- The panel stack as the scripts drive it, frame by frame in fixed-step time (1/60 s a frame):
-- exclusive panels, re-show, Escape, timed destruction and nested calls from panel functions.
-- The tick table runs before the manager's step in a frame, and a key set in one frame shows its
-- edge in the next.
-- expect-error: close failed
local check = require("check")
local M = Qolibs.PopPanelManager
local Input = Engine.Input

local panels = require("panels")
local Panel, Log, Note = panels.Panel, panels.Log, panels.Note

local A = Panel("A", 1, 1, 0)
local B = Panel("B", 1, 1, -1)
local P = Panel("P", 2, 1, 999)
local C = Panel("C", 2, 1, -1)
local frame = 0
local steps = {}
local function At(f, step) steps[f] = step end

At(1, function()
    check.eq(M.Open(A, "argsA"), true, "Open returns true")
    M.Open(B)
    check.eq(Log(), "A:close", "opening B hides A")
    check.eq(M.GetWillReShowCount(), 1, "A waits to come back")
    M.Close(B)
end)
At(2, function()
    check.eq(Log(), "A:open:argsA:true", "the next frame shows A again with its arguments and true")
    check.eq(M.GetAllPanelCount(), 1, "one open type-1 panel")
    M.Open(P)
    M.Close(P)
end)
At(3, function()
    check.eq(Log(), "", "a closed type-2 panel brings nothing back")
    -- A raising close: the error reaches the caller and the manager keeps working.
    function A:close() error("close failed") end
    check.fails(function() M.Open(Panel("D", 1, 1, -1)) end, "close failed", "a raising close reaches the caller")
    check.fails(function() M.Open({ panelName = "E", panelType = 2 }) end, "escapeClose", "an absent number field is an error")
    A.close = function(self) Note("A:close"); M.Close(self) end
    M.Open(C)
    Input.SetKey(Engine.KeyCode.Escape, true)
end)
At(10, function()
    Input.SetKey(Engine.KeyCode.Escape, false)
end)
At(12, function()
    check.eq(Log(), "", "Escape within 0.5 s of the top panel's open closes nothing")
end)
At(50, function() Input.SetKey(Engine.KeyCode.Escape, true) end)
At(51, function() Input.SetKey(Engine.KeyCode.Escape, false) end)
At(53, function()
    check.eq(Log(), "C:escape", "Escape on its release closes the top panel")
    -- Panel functions that open and close panels inside the manager's passes.
    function C:destroyPanel() Note("C:destroy"); M.Open(Panel("F", 2, 1, 0)) end
    local G = Panel("G", 1, 1, -1)
    function A:close() Note("A:close"); M.Close(self) end
    function A:open(args, again) Note("A:open"); M.Open(self, args); M.Close(G) end
    M.Open(G)
    M.Close(G)
end)
At(54, function()
    check.eq(Log(), "A:close,A:open", "A comes back and closes G from inside the re-show pass")
    M.SetPauseDestroyPanel(true)
    M.Close(A)
end)
At(60, function()
    check.truthy(M.GetLuaPanelCache("A") ~= nil, "a paused manager keeps a panel with destroy time 0")
    M.SetPauseDestroyPanel(false)
end)
At(61, function()
    check.eq(M.GetLuaPanelCache("A"), nil, "resumed, A is destroyed on the first step")
    Log()
    -- Open during CloseAll returns false, yet opens.
    local H = Panel("H", 2, 1, -1)
    M.Open(H)
    function H:onCloseAllCall() M.Close(self); inside = M.Open(Panel("I", 2, 1, -1)) end
    M.CloseAll()
    check.eq(inside, false, "Open during CloseAll returns false")
    check.eq(M.GetLuaPanelCache("I").isPop, 1, "yet the panel is open")
    check.eq(M.Open(Panel("J", 2, 1, -1)), true, "after CloseAll an open returns true again")
end)
-- C closed at frame 52: its default 60 s delay runs out 3600 frames later.
At(3640, function()
    check.truthy(M.GetLuaPanelCache("C") ~= nil, "C is kept for 60 s")
end)
At(3660, function()
    check.eq(M.GetLuaPanelCache("C"), nil, "C is destroyed after 60 s")
    check.truthy(Log():find("C:destroy", 1, true) ~= nil, "its destroyPanel ran")
    check.truthy(M.GetLuaPanelCache("P") ~= nil, "a destroy time of 999 keeps P")
    check.truthy(M.GetLuaPanelCache("F") ~= nil, "destroyPanel opened F")
    check.done()
end)

local tick = {}
function tick:update()
    frame = frame + 1
    if steps[frame] then steps[frame]() end
end

function main()
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
