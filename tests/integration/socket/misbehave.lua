-- Reconnects after the peer drops the connection and prints every message it receives.
local Socket = Qolibs.SocketProxy

local function connect()
  Socket.Connect("127.0.0.1", tonumber(os.getenv("QO_PEER_PORT")), function() print("socket: event connected") end,
                 function(reason)
                   print("socket: event disconnected")
                   print("socket: reason " .. reason)
                   connect()
                 end)
end

function main()
  Socket.AddMsgListener({2100, {"text", "string"}}, function(m)
    local text = m.text
    if #text > 40 then text = text:sub(1, 4) .. " of " .. #text .. " bytes" end
    print("socket: event got " .. text)
    if text == "again" then Socket.CloseSocket() end
  end)
  connect()
end
