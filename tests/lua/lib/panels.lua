-- Panel tables for the panel stack's tests: every panel function notes "name:function" (with
-- the arguments of "open") and ends in the manager call the manager expects of it.
local panels = { notes = {} }
local M = Qolibs.PopPanelManager

function panels.Note(entry)
    panels.notes[#panels.notes + 1] = entry
end

function panels.Panel(name, type, escape, destroy)
    local p = { panelName = name, panelType = type, escapeClose = escape, destroyTime = destroy, m_uicode = 0 }
    function p:open(args, again) panels.Note(name .. ":open:" .. tostring(args) .. ":" .. tostring(again)); M.Open(self, args) end
    function p:close() panels.Note(name .. ":close"); M.Close(self) end
    function p:destroyPanel() panels.Note(name .. ":destroy") end
    function p:onCloseAllCall() panels.Note(name .. ":closeAll"); M.Close(self) end
    function p:onClickClose() panels.Note(name .. ":escape"); M.Close(self) end
    return p
end

-- The notes so far, joined with commas; the next call starts afresh.
function panels.Log()
    local text = table.concat(panels.notes, ",")
    panels.notes = {}
    return text
end

return panels
