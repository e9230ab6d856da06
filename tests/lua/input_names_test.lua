-- frames: 30
-- The input state and UI events by the names the scripts use: what is set in one frame arrives
-- with the next, edges last that frame, touches age after it.
local check = require("check")

local E = Engine
local steps = {}

steps[1] = function()
    E.Input.mousePosition = E.Vector3(12, 34, 9)
    E.Input.SetMouseButton(0, true)
    E.Input.SetKey("Escape", true)
    E.Input.SetKey(E.KeyCode.Space, true)
    E.Input.mouseScrollDelta = E.Vector2(0, 2)
    local touch = E.Touch()
    touch.fingerId = 5
    touch.position = E.Vector2(3, 4)
    touch.deltaPosition = E.Vector2(1, 0)
    touch.phase = E.TouchPhase.Moved
    touch.tapCount = 2
    E.Input.SetTouch(touch)
    local gyro = E.Input.gyro
    gyro.enabled = true
    gyro.attitude = E.Quaternion(0, 0.5, 0, 0.5)
    gyro.updateInterval = 0.25
    gyro.rotationRateUnbiased = E.Vector3(0, 1, 0)
    check.eq(gyro.updateInterval, 0.25, "the gyroscope changes at once")
    check.eq(E.Input.GetMouseButton(0), false, "the press waits for the next frame")
end

steps[2] = function()
    check.eq(E.Input.mousePosition.x, 12, "mousePosition x")
    check.eq(E.Input.mousePosition.z, 0, "mousePosition keeps z at 0")
    check.eq(E.Input.GetMouseButtonDown(0), true, "the button went down this frame")
    check.eq(E.Input.GetKey(E.KeyCode.Mouse0), true, "the left button is the key Mouse0")
    check.eq(E.Input.GetKeyDown("Escape"), true, "a key by name")
    check.eq(E.Input.anyKey, true, "anyKey")
    check.eq(E.Input.anyKeyDown, true, "anyKeyDown")
    check.eq(E.Input.touchCount, 1, "one touch")
    local read = E.Input.GetTouch(0)
    check.eq(read.fingerId, 5, "fingerId")
    check.eq(read.position.y, 4, "position")
    check.eq(read.phase, E.TouchPhase.Moved, "phase")
    check.eq(read.tapCount, 2, "tapCount")
    check.fails(function() return E.Input.GetTouch(1) end, "Index out of bounds", "a touch that is not there")
    check.fails(function() return E.Input.GetMouseButton(9) end, "Invalid mouse button index", "a button that is not there")
    check.fails(function() E.Input.SetTouch(nil) end, "touch is nil", "a nil touch")
end

steps[3] = function()
    check.eq(E.Input.GetMouseButton(0), true, "still held")
    check.eq(E.Input.GetMouseButtonDown(0), false, "the down edge is gone")
    check.eq(E.Input.anyKeyDown, false, "no key went down this frame")
    check.eq(E.Input.mouseScrollDelta.y, 0, "the scroll lasted one frame")
    local touch = E.Input.GetTouch(0)
    check.eq(touch.phase, E.TouchPhase.Stationary, "the touch stands still")
    check.eq(touch.deltaPosition.x, 0, "without a delta")
    local gyro = E.Input.gyro
    check.eq(gyro.enabled, true, "gyro enabled")
    check.eq(gyro.attitude.y, 0.5, "attitude")
    check.eq(gyro.updateInterval, 0.25, "updateInterval")
    check.eq(gyro.rotationRateUnbiased.y, 1, "rotationRateUnbiased")
    E.Input.SetMouseButton(0, false)
    E.Input.SetKey("Escape", false)
    E.Input.SetKey("Space", false)
    E.Input.ClearTouches()
end

steps[4] = function()
    check.eq(E.Input.GetMouseButtonUp(0), true, "the button came up")
    check.eq(E.Input.GetKeyUp(E.KeyCode.Escape), true, "the key came up")
    check.eq(E.Input.anyKey, false, "nothing held")
    check.eq(E.Input.touchCount, 0, "touches cleared")
end

steps[5] = function()
    check.eq(E.Input.GetMouseButtonUp(0), false, "the up edge is gone")
    local log = {}
    local event = E.UIEvent()
    local listener = function() log[#log + 1] = "x" end
    event:AddListener(listener)
    event:AddListener(function() log[#log + 1] = "y" end)
    event:Invoke()
    event:RemoveListener(listener)
    event:Invoke()
    event:RemoveAllListeners()
    event:Invoke()
    check.eq(table.concat(log), "xyy", "UIEvent add, remove by identity, remove all")
    check.done()
end

function main()
    require("frames").run(steps)
end
