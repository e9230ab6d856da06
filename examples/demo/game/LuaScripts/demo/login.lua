-- Logs in to the game server named by QO_DEMO_SERVER ("host:port") and prints its replies.
local Debuger = Qolibs.Debuger
local Socket = Qolibs.SocketProxy

local login = {1001, {"uid", "int32"}, {"name", "string"}, {"level", "int8"}, {"token", "int64str"}}
local reply = {2001, {"code", "int32"}, {"text", "string"}}

local M = {}

function M.start()
    local server = os.getenv("QO_DEMO_SERVER")
    local host, port = (server or ""):match("^([%d%.]+):(%d+)$")
    if not host then
        Debuger.Log("demo: no game server given (QO_DEMO_SERVER=host:port), playing offline")
        return
    end
    Socket.AddMsgListener(reply, function(msg)
        Debuger.Log("demo: server replied code=" .. msg.code .. " text=" .. msg.text)
    end)
    Socket.Connect(host, tonumber(port), function()
        Debuger.Log("demo: connected to " .. server .. ", logging in")
        Socket.SendCmd(login, {uid = 42, name = "demo player", level = 3, token = "9007199254740993"})
    end, function(reason)
        Debuger.Log("demo: disconnected: " .. reason)
    end)
end

return M
