-- frames: 5
-- The interface utilities and records the scripts reach without a scene object, by their names.
local check = require("check")

function main()
    local C = Qolibs.ColorUtil
    local red = C.GetColor(0xFF000080)
    check.eq(red.r, 0.99609375, "GetColor of a packed value: red byte over 256")
    check.eq(red.a, 0.5, "GetColor of a packed value: alpha")
    local green = C.GetColor("00FF0040")
    check.eq(green.g, 0.99609375, "GetColor of a text: green pair over 256")
    check.eq(green.a, 0.25, "GetColor of a text: alpha")
    check.eq(C.mTmp.a, 0.25, "mTmp keeps the last conversion")
    check.fails(function() C.GetColor("00FF004") end, "eight", "a short colour text is an error")
    check.fails(function() C.SetColorA(nil, 0) end, "missing", "a missing graphic is an error")
    check.eq(Qolibs.BtnTweenType.Darken, 2, "BtnTweenType")
    Qolibs.UIComponentProxy.RemoveAllListeners()
    Qolibs.UIComponentProxy.RemoveListener(nil)
    local data = Engine.PointerEventData()
    data.position = Engine.Vector2(3, 4)
    check.eq(data.position.y, 4, "PointerEventData position")
    check.eq(data.pointerPress, nil, "nothing pressed")
    check.done()
end
