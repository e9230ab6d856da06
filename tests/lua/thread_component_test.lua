-- frames: 5
-- Qolibs.ThreadComponent by name: made through the component factory, found on its object, and
-- without the update function, which would run a Lua function on the background thread.
local check = require("check")

function main()
    local go = Engine.GameObject("Worker")
    check.truthy(Qolibs.GoUtil.AddComponent(go, "ThreadComponent") ~= nil, "GoUtil.AddComponent makes it by name")
    local found = go:GetComponent("ThreadComponent")
    check.truthy(found ~= nil, "GetComponent finds it by name")
    check.eq(found.gameObject.name, "Worker", "it is on its object")
    found:ClearUpdateFun()
    check.fails(function() return found.SetUpdateFun end, "has no member 'SetUpdateFun'",
        "SetUpdateFun is not offered to scripts")
    check.eq(type(Qolibs.ThreadComponent.DestroyThread), "function", "DestroyThread is reachable")
    check.done()
end
