-- frames: 5
-- prefabs: engine_ui
-- The toolkit's widgets from a template in a bundle: each found by its type name with the fields
-- the template gives, references pointing into the object made.
local check = require("check")

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/engine_ui/widgets.prefab")
    check.truthy(go ~= nil, "the template loads")
    local face = go.transform:Find("Face").gameObject:GetComponent("Image")
    check.eq(face.fillAmount, 0.25, "the image's fill amount")
    check.eq(face.raycastTarget, false, "the image's raycast flag")
    check.eq(go.transform:Find("Press").gameObject:GetComponent("Button").interactable, false, "the button's flag")
    local scroll = go.transform:Find("View").gameObject:GetComponent("ScrollRect")
    check.eq(scroll.horizontal, false, "the scroll view's axis")
    check.truthy(math.abs(scroll.elasticity - 0.3) < 1e-6, "the scroll view's elasticity")
    check.eq(scroll.content.gameObject:GetInstanceID(), go.transform:Find("View/Content").gameObject:GetInstanceID(),
        "the content reference points at the object made")
    check.eq(scroll.viewport.gameObject:GetInstanceID(), go.transform:Find("View").gameObject:GetInstanceID(),
        "the viewport reference points at the object made")
    check.done()
end
