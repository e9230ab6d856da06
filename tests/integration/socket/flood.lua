-- Connects to a peer that floods the connection and handles every message until the client quits.
local Socket = Qolibs.SocketProxy
local count = 0

function main()
  Socket.AddMsgListener({2100, {"text", "string"}}, function(m)
    count = count + 1
    if count == 1 then print("socket: got " .. m.text) end
  end)
  Socket.Connect("127.0.0.1", tonumber(os.getenv("QO_PEER_PORT")), function() print("socket: connected") end,
                 function(reason) print("socket: disconnected " .. reason) end)
end
