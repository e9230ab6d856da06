-- frames: 3
-- The message templates, as the scripts register them and encode with them.
local check = require("check")

function main()
    local protocol = Qolibs.Protocol.Ins
    protocol:RegisterProtocol(1001, { { "id", "int32" }, { "name", "string" } })
    check.eq(protocol:TryGetProtocolTemplate(1001), true, "a registered template is found")
    check.eq(protocol:TryGetProtocolTemplate(1002), false, "an unregistered id has none")
    local body = protocol:EncodeSendMessage(1001, { id = 258, name = "ab" })
    check.eq(body, "\0\0\1\2\0\2ab", "int32 big-endian, then a 16-bit length and the bytes")
    check.eq(protocol:EncodeSendMessage(1002, {}), nil, "no template, no body")
    check.fails(function() protocol:EncodeSendMessage(1001, { id = 2 ^ 40, name = "" }) end, "", "a value out of range fails")
    check.done()
end
