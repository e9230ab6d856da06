-- frames: 5
-- prefabs: ui_input
-- The interface's input, stepper, image, button, behaviour, decor and tween player components
-- from a template in a bundle: each found by its type name with the fields the template gives,
-- references pointing into the object made; and each added to a fresh object by its name and
-- by its class.
local check = require("check")

local function near(a, b) return math.abs(a - b) < 1e-6 end
local function same(a, b) return a ~= nil and b ~= nil and a:GetInstanceID() == b:GetInstanceID() end

local types = {
    "EventClick", "LongPressOrClickEventTrigger", "LongTimeComponent", "DragUI", "QoNumberStepper",
    "QoNumberStepperLongPress", "BtnEx", "AutoRefImage", "AutoRefRawImage", "ImageFrame", "LanText",
    "GyroscopeTool", "EffectBtn", "EffectScript", "RichLabelLink", "RaycastEmptyEvent", "DebugRaycastTarget",
    "TextToolsComponent", "UIDrawLineComponent", "UITweenPlayer",
}

local function checkInput(go, part)
    local click = part("Click")
    local c = click:GetComponent("EventClick")
    check.eq(c.m_bePierce, true, "EventClick.m_bePierce")
    check.eq(c.m_isOnlyPenetrateEventClick, true, "EventClick.m_isOnlyPenetrateEventClick")
    check.truthy(c.m_passGraphic ~= nil and same(c.m_passGraphic.gameObject, click), "EventClick.m_passGraphic points at its image")
    check.eq(click:GetComponent("LongPressOrClickEventTrigger").durationThreshold, 2.5, "the trigger's threshold")
    local timer = click:GetComponent("LongTimeComponent")
    check.eq(timer.mMaxDistance, 4, "LongTimeComponent.mMaxDistance")
    check.eq(timer.mEndTime, 0.5, "LongTimeComponent.mEndTime")
    local drag = go:GetComponent("DragUI")
    check.eq(drag.isHasLimit, false, "DragUI.isHasLimit")
    check.eq(drag.mLazyTime, 0.25, "DragUI.mLazyTime")
end

local function checkSteppers(part)
    local plain = part("Stepper"):GetComponent("QoNumberStepper")
    check.eq(plain.MaxCount .. " " .. plain.MinCount .. " " .. plain.CurrCount, "9 2 4", "the plain stepper's bounds and value")
    local field = part("Stepper").transform:Find("mTxtInput").gameObject:GetComponent("InputField")
    check.eq(field.text, "4", "the plain stepper shows its value in its field")
    local reported
    plain:SetLuaCall(function(_, value) reported = value end, {})
    part("Stepper").transform:Find("mBtnRR").gameObject:GetComponent("Button"):Click()
    check.eq(reported, 7, "its outer button goes up by the super step")

    local hold = part("Hold"):GetComponent("QoNumberStepperLongPress")
    check.eq(hold.MaxCount .. " " .. hold.MinCount .. " " .. hold.CurrCount, "20 -5 6", "the long-press stepper's bounds and value")
    check.eq(hold.SuperStep, 15, "QoNumberStepperLongPress.SuperStep")
    check.eq(hold.spanTime, 0.5, "QoNumberStepperLongPress.spanTime")
    hold:SetLuaCall(function(_, value) reported = value end, {})
    part("Hold").transform:Find("mBtnR").gameObject:GetComponent("LongPressOrClickEventTrigger"):OnPointerClick(nil)
    check.eq(reported, 8, "its plus trigger steps by the normal step")
end

local function checkButtonAndPictures(part)
    local b = part("Btn"):GetComponent("BtnEx")
    check.eq(b.LongPressEnable and b.GrayedEnable and b.IsGrayed and b.TweenEnable and b.SoundEnable, true, "BtnEx's flags")
    check.eq(b.LongPressStandardTime, 1.5, "BtnEx.LongPressStandardTime")
    check.truthy(near(b.TextGrayedColor.r, 0.25) and near(b.TextGrayedColor.b, 0.75), "BtnEx.TextGrayedColor")
    check.truthy(near(b.pressColor.r, 0.5) and near(b.pressColor.g, 0.25), "BtnEx.pressColor")
    check.eq(b.tweenType, Qolibs.BtnTweenType.Darken, "BtnEx.tweenType")
    check.eq(b.scaleSize, 0.75, "BtnEx.scaleSize")
    check.eq(b.soundID .. " " .. b.soundVolume, "17 80", "BtnEx's sound")

    check.truthy(part("Pictures"):GetComponent("AutoRefImage") ~= nil, "the key-loaded image is made")
    check.truthy(part("Raw"):GetComponent("AutoRefRawImage") ~= nil, "the key-loaded raw image is made")
    local frames = part("Pictures"):GetComponent("ImageFrame")
    check.eq(frames.Foward, false, "ImageFrame.Foward")
    check.eq(frames.Loop, false, "ImageFrame.Loop")
    check.eq(frames.AutoPlay, true, "ImageFrame.AutoPlay")
    check.eq(frames.FPS, 12, "ImageFrame.FPS")
    check.eq(part("Lan"):GetComponent("LanText").text, "text 7", "the label shows the text of its key")
end

local function checkBehaviours(part)
    check.eq(part("Gyro"):GetComponent("GyroscopeTool").Speed, 2.5, "GyroscopeTool.Speed")
    local effect = part("Effect"):GetComponent("EffectBtn")
    check.eq(effect.curIndex, 3, "EffectBtn.curIndex")
    check.truthy(same(effect.curShowEffect, part("Effect/Shown")), "EffectBtn.curShowEffect")
    check.truthy(same(effect.childCilkObject, part("Effect/ClickFx")), "EffectBtn.childCilkObject")
    local tint = part("Tint"):GetComponent("EffectScript")
    check.truthy(same(tint.ReferenceImage.gameObject, part("Tint")), "EffectScript.ReferenceImage")
    check.eq(#tint.ImageList, 2, "EffectScript.ImageList's length")
    check.truthy(same(tint.ImageList[2], part("Tint/B")), "EffectScript.ImageList points at the images made")
    check.eq(tint.isSeted and tint.setNum, 2, "EffectScript.isSeted and setNum")
    check.truthy(part("Marks"):GetComponent("RichLabelLink") ~= nil, "the link reporter is made")
    check.truthy(part("Marks"):GetComponent("RaycastEmptyEvent") ~= nil, "the click catcher is made")
    check.eq(part("Marks"):GetComponent("DebugRaycastTarget").mSwitch, true, "DebugRaycastTarget.mSwitch")
end

local function checkDecorAndTweens(part)
    local tips = part("Tips"):GetComponent("TextToolsComponent")
    check.truthy(same(tips.DefText.gameObject, part("Tips/Label")), "TextToolsComponent.DefText")
    check.truthy(same(tips.TipsText, part("Tips/Tip")), "TextToolsComponent.TipsText")
    local lines = part("Lines"):GetComponent("UIDrawLineComponent")
    check.truthy(same(lines.lineTemplate, part("Lines/Line")), "UIDrawLineComponent.lineTemplate")
    check.truthy(same(lines.brokeLineTemplate, part("Lines/Elbow")), "UIDrawLineComponent.brokeLineTemplate")
    check.eq(lines.lineEnum, Qolibs.LineEnum.BrokenLine, "UIDrawLineComponent.lineEnum")
    check.eq(table.concat(lines.mLineStates, ","), "1,3", "UIDrawLineComponent.mLineStates")
    lines:Draw()
    check.eq(#lines.mInsLines, 2, "the lines go from its start to both its ends")

    local player = part("Tween"):GetComponent("UITweenPlayer")
    check.eq(player.RunFinish, true, "UITweenPlayer.RunFinish")
    check.eq(player.triggerType, 0, "UITweenPlayer.triggerType")
    local entry = player:GetDataArray(0)
    check.truthy(entry.Time == 2 and entry.Loops == 3 and entry.Delay == 0.5, "the first entry's timing")
    check.eq(entry.TweenType .. " " .. entry.EaseType .. " " .. entry.LoopType, "1 2 1", "the first entry's kind, ease and loops")
    check.truthy(entry.EndValue.x == 2 and entry.StartColor.g == 0 and entry.EndFillAmount == 0.5, "the first entry's values")
    check.truthy(same(entry.TweenObj.gameObject, part("Tween/Body")), "the first entry's target is below the player")
    local second = player:GetDataArray(1)
    check.truthy(second.TweenObj == nil and second.StartAlpha == 0.25 and second.EndAlpha == 0.75, "the second entry")
end

function main()
    _TT = function(key) return "text " .. key end
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/ui_input/inputs.prefab")
    check.truthy(go ~= nil, "the template loads")
    local function part(path) return go.transform:Find(path).gameObject end
    checkInput(go, part)
    checkSteppers(part)
    checkButtonAndPictures(part)
    checkBehaviours(part)
    checkDecorAndTweens(part)
    for _, name in ipairs(types) do check.addable(name, Qolibs[name]) end
    check.done()
end
