-- Sends every field kind with SendCmd and SendCmdID and prints each answer in the peer's
-- canonical form, so the test can compare what each side saw.
local Socket = Qolibs.SocketProxy
local item = {{"id", "int16"}, {"tag", "string"}}
local pos = {{"x", "int32"}, {"y", "int32"}}

local function layout(id)
  return {id, {"b", "int8"}, {"s", "int16"}, {"i", "int32"}, {"big", "int64str"}, {"name", "string"},
          {"nums", "int32", nil, true}, {"pos", pos}, {"items", item, nil, true}}
end

local function canonical(m)
  local items = {}
  for k, it in ipairs(m.items) do items[k] = it.id .. ":" .. it.tag end
  return string.format("b=%d s=%d i=%d big=%s name=%s nums=%s pos=%d,%d items=%s", m.b, m.s, m.i, m.big,
                       m.name, table.concat(m.nums, ","), m.pos.x, m.pos.y, table.concat(items, ";"))
end

local first = {b = 200, s = -300, i = -70000, big = "-9007199254740993", name = "名字", nums = {1, 2, 3},
               pos = {x = -1, y = 2}, items = {{id = 3, tag = "c"}, {id = -4, tag = "dé"}}}
local second = {b = 0, s = 0, i = 0, big = "9223372036854775807", name = "", nums = {}, pos = {x = 0, y = 0},
                items = {}}
local replies = 0

function main()
  Qolibs.Protocol.Ins:RegisterProtocol(1101, layout(1101))
  Socket.AddMsgListener({2100, {"text", "string"}}, function(m) print("socket: event greet " .. m.text) end)
  Socket.AddMsgListener(layout(2101), function(m)
    replies = replies + 1
    print("socket: event got 2101 " .. canonical(m))
    if replies == 1 then
      print("socket: SendCmdID = " .. Socket.SendCmdID(1101, second))
    elseif replies == 3 then
      Socket.CloseSocket()
      print("socket: closed")
    end
  end)
  Socket.Connect("127.0.0.1", tonumber(os.getenv("QO_PEER_PORT")), function()
    print("socket: event connected")
    print("socket: SendCmd = " .. tostring(Socket.SendCmd(layout(1101), first)))
  end, function(reason) print("socket: disconnected " .. reason) end)
end
