-- frames: 5
-- prefabs: ui_lists
-- expect-error: 表情配置加载不到
-- expect-error: Shader : Vornek/UI/OutlineExShader not found
-- expect-error: 没有获取的Scroll Rect
-- The interface's lists, bars, layouts, raycaster, images, mesh effects, panel manager and toast
-- from a template in a bundle: each found by its type name with the fields the template gives,
-- references pointing into the object made; each added by GoUtil.AddComponent by name and by
-- class; and the toast utility's lists and start values by their names.
local check = require("check")

local function near(a, b) return math.abs(a - b) < 1e-5 end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/ui_lists/lists.prefab")
    check.truthy(go ~= nil, "the template loads")
    local function at(path) return path == "" and go or go.transform:Find(path).gameObject end
    local function on(path, type) return at(path):GetComponent(type) end
    -- A reference to a scene object or to a component, pointing at the object at path.
    local function points(ref, path, what)
        check.truthy(ref ~= nil, what .. " is set")
        if ref ~= nil then
            local isComponent, owner = pcall(function() return ref.gameObject end)
            local object = isComponent and owner or ref
            check.eq(object:GetInstanceID(), at(path):GetInstanceID(), what .. " points at the object made")
        end
    end

    local arc = on("Arc", "ArcScrollListView")
    check.eq(arc.space, 12, "arc list: space")
    check.eq(arc.radius, 300, "arc list: radius")
    check.truthy(near(arc.factor, 0.002), "arc list: factor")
    check.eq(arc.tweenTime, 0.5, "arc list: snap time")
    points(arc.content, "Arc/Content", "arc list: content")
    points(arc.itemTemplate, "Arc/Item", "arc list: item template")
    check.eq(on("Arc/Item", "ArcScrollItem").tweenSpeed, 150, "arc item: speed")

    local carousel = on("Carousel", "ScrollEffect")
    check.truthy(near(carousel.scaleRegion, 0.3), "carousel: scale region")
    check.eq(carousel.isSlide, true, "carousel: slide")
    check.truthy(near(carousel.minScale, 0.8) and near(carousel.maxScale, 1.2), "carousel: scales")
    points(carousel.Viewport, "Carousel", "carousel: viewport")
    points(carousel.LeftArrow, "Carousel/Left", "carousel: left arrow")
    points(carousel.RightArrow, "Carousel/Right", "carousel: right arrow")
    points(carousel.content, "Carousel/Content", "carousel: content")
    check.truthy(near(on("Carousel/Content/Inner", "ScrollEffectItem").curScale, 0.9), "carousel item: scale")
    check.truthy(on("Carousel/Content/Inner", "PenetrateScrollRect") ~= nil, "nested scroll view")

    local scroller = on("Scroller", "QoScroller")
    points(scroller.m_item, "Scroller/Cell", "scroller: item template")
    check.eq(scroller.m_gap.x, 2, "scroller: column gap")
    check.eq(scroller.m_gap.y, 3, "scroller: row gap")
    local p = scroller.m_padding
    check.eq(table.concat({p.left, p.right, p.top, p.bottom}, ","), "1.0,2.0,3.0,4.0", "scroller: insets")
    check.eq(scroller.m_hLayout, false, "scroller: columns switch")
    check.eq(scroller.m_isControlWidth, true, "scroller: width switch")
    points(scroller.LeftArrow, "Scroller/Left", "scroller: left arrow")
    points(scroller.RightArrow, "Scroller/Right", "scroller: right arrow")
    check.truthy(at("Scroller/Cell"):GetComponent("ItemRender") ~= nil, "scroller cell")

    local hp = on("Bars/Hp", "ProgressBarHp")
    points(hp.barBg, "Bars/Hp/Bg", "hit-point bar: background")
    points(hp.bar, "Bars/Hp/Fill", "hit-point bar: fill")
    points(hp.barIng, "Bars/Hp/Trail", "hit-point bar: trail")
    points(hp.showTxt, "Bars/Hp/Label", "hit-point bar: text")
    local mp = on("Bars/Mp", "ProgressBar")
    points(mp.barBg, "Bars/Mp/Bg", "bar: background")
    points(mp.bar, "Bars/Mp/Fill", "bar: fill")
    points(mp.mask, "Bars/Mp/Mask", "bar: mask")
    points(mp.showTxt, "Bars/Mp/Label", "bar: text")
    local layers = on("Bars/Layers", "ProgressBarLayers")
    points(layers.bar, "Bars/Layers/Fill", "layered bar: fill")
    points(layers.barIng, "Bars/Layers/Trail", "layered bar: trail")
    check.eq(layers.barBg, nil, "layered bar: no background")
    local colors = layers.BarColors
    check.eq(#colors, 2, "layered bar: colours")
    check.eq(table.concat(colors[2], ","), "0.0,0.0,1.0,0.5", "layered bar: second colour")
    local role = on("Bars", "ProgressBarRole")
    points(role.m_barHp, "Bars/Hp", "bar group: hit points")
    points(role.m_barMp, "Bars/Mp", "bar group: mana")
    points(role.m_barShield, "Bars/Shield", "bar group: shield")

    local adapt = on("Adapt", "QoHorizontalAdapt")
    check.eq(adapt.m_gap, 20, "edge adapter: gap")
    check.eq(adapt.m_layout, 3, "edge adapter: layout")
    local layout = on("Layout", "QoHorizontalLayout")
    check.eq(table.concat({layout.m_maxX, layout.m_maxWidth, layout.m_minX, layout.m_minWidth}, ","),
        "10.0,500.0,5.0,300.0", "width layout: values")

    check.eq(on("Rich", "RichText").text, "hello", "rich text: text")

    local raycaster = on("", "QoUIGraphicRaycaster")
    points(raycaster.m_targetCamera, "Cam", "raycaster: target camera")
    points(on("Raw", "QoRawImage").mPreviewCamera, "Cam", "raw image: preview camera")
    check.truthy(on("Hole", "QoHoleImage") ~= nil, "hole image")
    check.truthy(on("", "PopPanelManager") ~= nil, "panel manager")

    local radar = on("Radar", "RadarProperty")
    check.eq(radar.Sum, 5, "radar: sides")
    check.eq(radar.IsShowBg, false, "radar: background")
    check.eq(radar.Sizes.x, 40, "radar: size")
    check.eq(radar.TypeProperty, Qolibs.PropertyAndLine.LineOnTop, "radar: order")
    check.eq(radar.IsProperty, true, "radar: values shown")
    check.truthy(near(radar.PropertyColor.r, 1 / 255) and near(radar.PropertyColor.a, 4 / 255), "radar: value colour")
    check.eq(radar.MaxValues, 8, "radar: maximum")
    check.eq(table.concat(radar.CurrValue, ","), "1.0,2.0", "radar: values")
    check.eq(radar.IsDrawLine, true, "radar: rings shown")
    check.truthy(near(radar.LineColor.b, 7 / 255), "radar: ring colour")
    check.eq(radar.LineSize, 1.5, "radar: ring width")
    check.eq(radar.LineSum, 2, "radar: rings")
    local outline = on("Glow", "OutlineComponent")
    check.eq(outline.OutlineColor.g, 0.5, "outline: colour")
    check.eq(outline.OutlineWidth, 2, "outline: width")
    check.eq(outline.m_IsImg, true, "outline: image flag")
    check.eq(outline.InCline, 3, "outline: shear")
    check.eq(outline.GlowIntensity, 1.5, "outline: glow")
    local spacing = on("Outlined", "TextSpacing")
    check.eq(spacing.m_spacingX, 2.5, "spacing: letters")
    check.eq(spacing.m_spacingY, 1, "spacing: lines")
    local cylinder = on("Cylinder", "CylinderComponent")
    check.eq(cylinder.Speed, 45, "cylinder: speed")
    check.eq(cylinder.Radius, 80, "cylinder: radius")

    local toast = on("Toast", "MessageItem")
    points(toast.ImgToucher, "Toast/Touch", "toast: touch area")
    points(toast.text, "Toast/Label", "toast: text")
    points(toast.image, "Toast", "toast: background")
    check.eq(toast.firstFlyPosY, 12, "toast: first fly height")
    check.eq(toast.lastFlyPosY, -8, "toast: last fly height")

    -- Each script type is added by its name and by its class table, on an object of its own.
    for _, name in ipairs({"ArcScrollListView", "ArcScrollItem", "ScrollEffect", "ScrollEffectItem",
                           "PenetrateScrollRect", "QoScroller", "ItemRender", "ProgressBar", "ProgressBarHp",
                           "ProgressBarLayers", "ProgressBarRole", "QoHorizontalAdapt", "QoHorizontalLayout",
                           "RichText", "QoHoleImage", "QoRawImage", "QoUIGraphicRaycaster", "PopPanelManager",
                           "MessageItem", "RadarProperty", "OutlineComponent", "CylinderComponent", "TextSpacing"}) do
        check.addable(name, name == "PopPanelManager" and Qolibs.PopPanelManagerComponent or Qolibs[name])
    end

    -- The toast utility's fields by their names: the start place, the container, both lists and
    -- the spare fade.
    local U = Qolibs.MessageUtil
    check.eq(U.mStartPos.y, 30, "toast start place")
    U.mStartPos = Engine.Vector2(0, 50)
    check.eq(U.mStartPos.y, 50, "the toast start place is written")
    check.eq(#U.mFlyItemList, 0, "no flying toast")
    check.eq(#U.msg3List, 0, "no stacked toast")
    check.eq(U.tweenAlpha, nil, "no spare fade")
    check.eq(U.mContent, nil, "no container before the first toast")
    check.done()
end
