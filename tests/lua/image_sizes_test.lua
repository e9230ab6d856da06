-- frames: 8
-- Image sizes a script may give a tiled image, directly and through a width tween: zero,
-- negative, tiny, not a number, infinite and huge sizes all let the frames run on, and the
-- rectangle holds what was given.
local check = require("check")
local frames = require("frames")

local cases = {
    { name = "zero", size = 0 },
    { name = "negative", size = -100 },
    { name = "tiny", size = 1e-20 },
    { name = "not a number", size = 0 / 0 },
    { name = "infinite", size = math.huge },
    { name = "huge", size = 1e30 },
}

local images = {}

local function same(a, b)
    return a == b or (a ~= a and b ~= b) or math.abs(a - b) <= math.abs(b) * 1e-6
end

function main()
    frames.run({
        [1] = function()
            for _, case in ipairs(cases) do
                local go = Engine.GameObject("Tiled " .. case.name)
                local image = Qolibs.GoUtil.AddComponent(go, "Image")
                image.type = 2
                local rect = go:GetComponent("RectTransform")
                rect.sizeDelta = Engine.Vector2(case.size, case.size)
                local widened = Engine.GameObject("Widened " .. case.name)
                Qolibs.GoUtil.AddComponent(widened, "Image").type = 2
                local tween = widened:GetComponent("RectTransform"):DOWidth(case.size, case.size)
                images[#images + 1] = { case = case, rect = rect, tween = tween }
            end
        end,
        [4] = function()
            for _, entry in ipairs(images) do
                local case = entry.case
                check.truthy(same(entry.rect.sizeDelta.x, case.size), case.name .. ": the size is kept ("
                    .. tostring(entry.rect.sizeDelta.x) .. ")")
                entry.tween:Kill()
            end
            check.done()
        end,
    })
end
