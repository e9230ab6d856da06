-- frames: 5
-- prefabs: engine
-- The engine's own components from a template in a bundle: each found by its type name with the
-- fields the template gives and its references pointing into the object made; each added by
-- GoUtil.AddComponent by name and by class; a transform re-parented under a rectangle and back.
local check = require("check")

local function near(actual, expected, what)
    check.truthy(math.abs(actual - expected) < 1e-5, what .. " (" .. tostring(actual) .. ")")
end

local function part(go, path, type)
    return go.transform:Find(path).gameObject:GetComponent(type)
end

local function checkWidgets(go)
    local label = part(go, "Label", "Text")
    check.eq(label.text, "hello", "the text's text")
    check.eq(label.fontSize, 21, "the text's size")
    check.eq(label.alignment, Engine.TextAnchor.MiddleCenter, "the text's alignment")
    near(label.lineSpacing, 1.5, "the text's line spacing")
    check.eq(label.supportRichText, false, "the text's rich text flag")
    check.eq(label.raycastTarget, false, "the text's raycast flag")
    near(label.color.g, 0, "the text's colour")

    local switch = part(go, "Switch", "Toggle")
    check.eq(switch.isOn, false, "the toggle's state")
    check.eq(switch.interactable, false, "the toggle's flag")
    check.eq(part(go, "Check", "Image").enabled, false, "the toggle's graphic shows its state")
    local other = part(go, "Other", "Toggle")
    switch.isOn = true
    check.eq(other.isOn, false, "the toggles share the group the template gives them")
    check.eq(part(go, "Check", "Image").enabled, true, "the graphic follows the toggle")

    local bar = part(go, "Bar", "Slider")
    check.eq(bar.minValue, 2, "the slider's minimum")
    check.eq(bar.maxValue, 10, "the slider's maximum")
    check.eq(bar.wholeNumbers, true, "the slider's whole numbers")
    check.eq(bar.value, 4, "the slider's value")
    near(part(go, "Bar/Fill", "RectTransform").anchorMax.x, 0.25, "the fill rectangle stands at the value")
    near(part(go, "Bar/Handle", "RectTransform").anchorMin.x, 0.25, "the handle rectangle stands at the value")
    bar.value = 10
    near(part(go, "Bar/Fill", "RectTransform").anchorMax.x, 1, "the fill rectangle follows the value")

    local entry = part(go, "Entry", "InputField")
    check.eq(entry.textComponent.gameObject:GetInstanceID(), go.transform:Find("Entry/Shown").gameObject:GetInstanceID(),
        "the input field's text component is the object made")
    check.eq(part(go, "Entry/Hint", "Text").enabled, true, "the placeholder shows while the text is empty")
    entry.text = "typed"
    check.eq(part(go, "Entry/Hint", "Text").enabled, false, "the placeholder hides once there is text")
    check.eq(part(go, "Entry/Shown", "Text").text, "typed", "the text component shows the text")

    local choice = part(go, "Choice", "Dropdown")
    check.eq(choice.optionCount, 3, "the drop-down's options")
    check.eq(choice:GetOptionText(1), "green", "the drop-down's option texts")
    check.eq(choice.value, 2, "the drop-down's value")
    check.eq(choice.captionText.text, "blue", "the caption shows the chosen option")
end

local function checkBodies(go)
    local box = part(go, "Body", "BoxCollider")
    check.eq(box.isTrigger, true, "the box's trigger flag")
    near(box.center.y, 1, "the box's centre")
    near(box.size.z, 4, "the box's size")
    local sphere = part(go, "Body", "SphereCollider")
    check.eq(sphere.enabled, false, "the sphere's enabled flag")
    near(sphere.radius, 2.5, "the sphere's radius")
    near(sphere.center.x, 1, "the sphere's centre")
    local capsule = part(go, "Body", "CapsuleCollider")
    near(capsule.radius, 0.25, "the capsule's radius")
    near(capsule.height, 3, "the capsule's height")
    check.eq(capsule.direction, 2, "the capsule's direction")
    check.eq(part(go, "Body", "MeshCollider").convex, true, "the mesh collider's convex flag")
    local body = part(go, "Body", "Rigidbody")
    check.eq(body.useGravity, false, "the body's gravity flag")
    near(body.drag, 0.5, "the body's drag")
    check.eq(body.isKinematic, true, "the body's kinematic flag")
    check.eq(body.constraints, 16, "the body's constraints")
    local walker = part(go, "Walker", "CharacterController")
    near(walker.radius, 0.4, "the controller's radius")
    near(walker.height, 1.8, "the controller's height")
    near(walker.slopeLimit, 30, "the controller's slope limit")
    near(walker.stepOffset, 0.2, "the controller's step offset")
    near(walker.center.y, 1, "the controller's centre")
    check.truthy(part(go, "Body2D", "Rigidbody2D") ~= nil, "the 2D body")

    local source = part(go, "Body", "AudioSource")
    check.eq(source.loop, true, "the source's loop")
    near(source.volume, 0.25, "the source's volume")
    local animator = part(go, "Body", "Animator")
    near(animator.speed, 2, "the animator's speed")
    check.eq(animator.cullingMode, 1, "the animator's culling mode")
    local animation = part(go, "Body", "Animation")
    check.eq(animation.playAutomatically, false, "the animation's automatic play")
    check.eq(animation.wrapMode, 2, "the animation's wrap mode")
    check.truthy(part(go, "Body", "PlayableDirector") ~= nil, "the director")
    check.truthy(part(go, "Body", "ThreadComponent") ~= nil, "the thread component")
    check.eq(part(go, "Body", "MeshRenderer").enabled, false, "the mesh renderer's flag")
    check.eq(part(go, "Walker", "SkinnedMeshRenderer").enabled, false, "the skinned renderer's flag")
    check.truthy(part(go, "Walker", "SpriteRenderer") ~= nil, "the sprite renderer")
    check.eq(part(go, "Walker", "LODGroup").enabled, false, "the level-of-detail group's flag")
end

-- Every script-facing type above, added to a fresh object by its name and by its class.
local kAdded = {"Text", "Toggle", "Slider", "InputField", "Dropdown", "BoxCollider", "SphereCollider",
    "CapsuleCollider", "MeshCollider", "CharacterController", "Rigidbody", "Rigidbody2D", "AudioSource",
    "Animator", "Animation", "PlayableDirector", "MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer",
    "LODGroup", "ThreadComponent"}

local function checkAdded()
    for _, name in ipairs(kAdded) do check.addable(name) end
end

local function checkSetParent(go)
    local label = go.transform:Find("Label")
    local body = go.transform:Find("Body")
    body:SetParent(label)
    check.eq(go.transform:Find("Label/Body") ~= nil, true, "a transform takes a rectangle as its parent")
    body:SetParent(go.transform)
    label:SetParent(body, false)
    check.eq(body:Find("Label") ~= nil, true, "a rectangle takes a transform as its parent")
    label:SetParent(go.transform)
    body:SetParent(nil)
    check.eq(body.parent == nil, true, "nil makes a root")
    check.fails(function() body:SetParent(5) end, "no live transform", "a parent of the wrong kind is refused")
end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/engine/all.prefab")
    check.truthy(go ~= nil, "the template loads")
    checkWidgets(go)
    checkBodies(go)
    checkAdded()
    checkSetParent(go)
    check.done()
end
