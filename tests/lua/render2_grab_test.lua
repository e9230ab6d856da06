-- frames: 4
-- expect-error: Unable to find required shader "Hidden/GaussianBlur"
-- The screen-grab blur driven by its script names on a scene camera. The run has no blur shader:
-- every try to build raises the missing-shader error and nothing is attached, so the blur stays
-- uninitialised however it is driven.
local check = require("check")
local frames = require("frames")

function main()
    local go = Engine.GameObject("grab camera")
    Qolibs.GoUtil.AddComponent(go, "Camera")
    local blur = Qolibs.GoUtil.AddComponent(go, "CommandBufferBlur")
    frames.run({
        function()
            check.truthy(blur ~= nil, "the blur is added by name")
            check.eq(blur.BlurRadius, 1, "the radius starts at 1")
            check.eq(blur.Initialized, false, "no buffer without the shader")
            blur.BlurRadius = 2.5
            check.eq(blur.BlurRadius, 2.5, "the radius is set by name")
        end,
        function()
            blur:Update()
            blur:OnEnable()
            check.eq(blur.Initialized, false, "still no buffer")
            blur:Cleanup()
            blur:OnDisable()
            check.fails(function() blur.Initialized = true end, "Initialized", "Initialized is read-only")
            check.addable("CommandBufferBlur", CommandBufferBlur)
            check.done()
        end,
    })
end
