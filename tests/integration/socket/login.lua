-- Connects to the peer, sends a login by template and prints the replies.
local Socket = Qolibs.SocketProxy
local login = {1001, {"uid", "int32"}, {"name", "string"}, {"level", "int8"}, {"token", "int64str"}}

function main()
  Socket.AddMsgListener({2001, {"code", "int32"}, {"text", "string"}}, function(msg)
    print("socket: reply code=" .. msg.code .. " text=" .. msg.text)
  end)
  print("socket: send before connect = " .. Socket.SendCmdID(1001, {uid = 1, name = "x", level = 1, token = "1"}))
  Socket.Connect("127.0.0.1", tonumber(os.getenv("QO_PEER_PORT")), function()
    print("socket: connected")
    print("socket: SendCmd = " .. tostring(Socket.SendCmd(login, {uid = 42, name = "player", level = 7, token = "-5"})))
    print("socket: SendCmdID unknown = " .. Socket.SendCmdID(4242, {}))
  end, function(reason) print("socket: disconnected " .. reason) end)
end
