-- The demo's screens: two panels opened through the panel stack (the second, exclusive, hides the
-- first), the top one closed (the first comes back on the next frame), a toast, and what the
-- manager reports.
local panels = {}

local Debuger = Qolibs.Debuger
local PopPanelManager = Qolibs.PopPanelManager

local function Panel(name)
    local panel = { panelName = name, panelType = 1, escapeClose = 1, destroyTime = -1, m_uicode = 0 }
    function panel:open(args, again)
        Debuger.Log("demo panels: " .. name .. " shown again with " .. tostring(args) .. ", " .. tostring(again))
        PopPanelManager.Open(self, args)
    end
    function panel:close()
        Debuger.Log("demo panels: " .. name .. " closes")
        PopPanelManager.Close(self)
    end
    function panel:destroyPanel() Debuger.Log("demo panels: " .. name .. " destroyed") end
    function panel:onCloseAllCall() PopPanelManager.Close(self) end
    function panel:onClickClose() PopPanelManager.Close(self) end
    return panel
end

local function Report(when)
    Debuger.Log(string.format("demo panels: %s: %d open, %d waiting to come back, all closed: %s", when,
        PopPanelManager.GetAllPanelCount(), PopPanelManager.GetWillReShowCount(),
        tostring(PopPanelManager.AllPanelIsClose())))
end

-- Opens both panels and closes the top one; call `after` on a later frame to see the first back.
function panels.run()
    local home, bag = Panel("Home"), Panel("Bag")
    PopPanelManager.Open(home, "home arguments")
    PopPanelManager.Open(bag, "bag arguments")
    Report("two panels opened")
    PopPanelManager.Close(bag)
    Report("the top one closed")
    Qolibs.MessageUtil.Show("Welcome to the demo")
    local toast = Qolibs.MessageUtil.cusMessageItem
    Debuger.Log("demo panels: toast shows: " .. (toast and toast.text.text or "nothing"))
end

function panels.after()
    Report("the next frame")
end

return panels
