-- frames: 5
-- ZmTools.TimeTool lands on the main camera's object when there is one.
local check = require("check")

function main()
    local eye = Engine.GameObject("SceneCamera")
    eye.tag = "MainCamera"
    Qolibs.GoUtil.AddComponent(eye, "Camera")
    check.eq(eye.tag, "MainCamera", "a script sets the tag")
    check.eq(ZmTools.TimeTool.Instance.gameObject.name, "SceneCamera", "the tool is on the main camera's object")
    check.done()
end
