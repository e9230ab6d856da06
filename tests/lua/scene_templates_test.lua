-- frames: 5
-- prefabs: scene
-- expect-error: GraphicBlit: copy shader not found
-- The scene library's components from a template in a bundle: each found by its type name with
-- the fields the template gives and its references pointing into the object made, and each added
-- by GoUtil.AddComponent by name and by class table.
local check = require("check")
local E = Engine

local function near(a, b) return math.abs(a - b) < 1e-5 end

local function main_checks(go)
    local function at(path) return go.transform:Find(path).gameObject end
    local function comp(path, name)
        local c = at(path):GetComponent(name)
        check.truthy(c ~= nil, name .. " at " .. path)
        return c
    end
    local function same(object, path, what)
        check.eq(object ~= nil and object:GetInstanceID(), at(path):GetInstanceID(), what)
    end
    local cam = comp("Cam", "Camera")

    local flip = comp("Cam", "FlipCameraComponent")
    check.eq(flip.flipHorizontal, true, "FlipCameraComponent.flipHorizontal")
    check.eq(flip.flipVertical, true, "FlipCameraComponent.flipVertical")
    comp("Cam", "CameraMoveComponent")
    comp("Cam", "SceneToUIComponent")
    comp("Cam", "GraphicBlit")
    local light = comp("Cam", "FixedDirection")
    check.eq(light.LightDir.z, 3, "FixedDirection.LightDir")
    check.eq(light.RotateLightDir.x, 4, "FixedDirection.RotateLightDir")
    check.eq(light.TurnState, 3, "FixedDirection.TurnState")
    check.eq(light.LightRotateOffset, 2.5, "FixedDirection.LightRotateOffset")

    local move = comp("Mover", "MoveComponent")
    same(move.camera.gameObject, "Cam", "MoveComponent.camera points at the camera made")
    check.eq(move.xSpeed, 0.5, "MoveComponent.xSpeed")
    check.eq(move.ySpeed, 0.25, "MoveComponent.ySpeed")
    check.eq(move.xRange, 3, "MoveComponent.xRange")
    check.eq(move.zRange, 4, "MoveComponent.zRange")
    check.eq(move.isLook, true, "MoveComponent.isLook")

    local shake = comp("Shaker", "ShakeObject")
    check.eq(shake.m_shakedegree.y, 2, "ShakeObject.m_shakedegree")
    check.eq(shake.m_shakeTime, 4, "ShakeObject.m_shakeTime")
    local bg = comp("Shaker", "SceneBGComponent")
    check.eq(bg.isEnable, true, "SceneBGComponent.isEnable")
    check.eq(bg.shake, 0, "SceneBGComponent.shake")

    local path = comp("Path", "PathManager")
    check.eq(path:GetPointCount(), 2, "PathManager.Points")
    same(path:GetPoint(1).gameObject, "Path/P1", "PathManager.Points point into the object made")
    local bezier = comp("Bezier", "BezierPathManager")
    check.eq(bezier:GetPointCount(), 2, "BezierPathManager.BezierPoints")
    same(bezier:GetPoint(1).gameObject, "Bezier/W1", "BezierPathManager way points")
    check.eq(bezier.CustomDetail, true, "BezierPathManager.CustomDetail")
    check.eq(bezier.PathDetail, 2, "BezierPathManager.PathDetail")
    check.eq(bezier.SegmentDetail[1], 0.5, "BezierPathManager.SegmentDetail")
    check.eq(#bezier.PathPoints, 6, "BezierPathManager samples its one segment at detail 0.5")

    local walk = comp("Walker", "PathMoveComponent")
    same(walk.PathManager.gameObject, "Path", "PathMoveComponent.PathManager points at the path made")
    check.eq(walk.Speed, 3, "PathMoveComponent.Speed")
    check.eq(walk.LoopType, PathLibTools.LoopType.PingPong, "PathMoveComponent.LoopType")
    check.eq(walk.MovingType, PathLibTools.MovingType.Time, "PathMoveComponent.MovingType")
    check.eq(walk.CloseLoop, true, "PathMoveComponent.CloseLoop")
    check.eq(walk.Local, true, "PathMoveComponent.Local")
    check.eq(walk.LookHead, 0.5, "PathMoveComponent.LookHead")
    check.eq(walk.StartPoint, 1, "PathMoveComponent.StartPoint")
    check.eq(walk.UsePathInSelf, true, "PathMoveComponent.UsePathInSelf")
    check.eq(walk.EaseType, 0, "PathMoveComponent.EaseType")
    check.eq(#walk.AnimCurve, 2, "PathMoveComponent.AnimCurve keys")
    check.eq(walk.AnimCurve[2][2], 2, "PathMoveComponent.AnimCurve values")
    check.eq(#walk.Events, 2, "PathMoveComponent.Events")
    local heard = 0
    walk.Events[2]:AddListener(function() heard = heard + 1 end)
    walk.Events[2]:Invoke()
    check.eq(heard, 1, "PathMoveComponent.Events are the component's own")
    check.eq(walk.rand:Next(5, 6), 5, "PathMoveComponent.rand draws in its range")
    walk.AnimCurve = {{0, 1}, {2, 3}, {4, 5}}
    check.eq(walk.AnimCurve[3][2], 5, "PathMoveComponent.AnimCurve is written from a script")

    local turn = comp("Turn", "RecruitDrag")
    same(turn.m_RotateTran.gameObject, "Turn/Table", "RecruitDrag.m_RotateTran")
    same(turn.m_DragTran.gameObject, "Turn/Handle", "RecruitDrag.m_DragTran")
    same(turn.m_RatcastCamera.gameObject, "Cam", "RecruitDrag.m_RatcastCamera")
    check.eq(turn.m_DragCallbackAngle, 45, "RecruitDrag.m_DragCallbackAngle")
    check.eq(turn.m_ResertSpeedCurve[2][2], 6, "RecruitDrag.m_ResertSpeedCurve")

    comp("Anim", "AnimatCtrl")
    comp("Anim", "TimeLineController")
    local attr = comp("Anim", "ModelAnimatAttr")
    check.eq(attr.m_jumpTime, 0.5, "ModelAnimatAttr.m_jumpTime")
    check.eq(attr.m_distFromTarget, 2, "ModelAnimatAttr.m_distFromTarget")

    local preview = comp("Preview", "AnimPreview")
    same(preview.Model, "Preview/Model", "AnimPreview.Model")
    same(preview.WeaponLeft, "Preview/L", "AnimPreview.WeaponLeft")
    same(preview.WeaponRight, "Preview/R", "AnimPreview.WeaponRight")
    same(preview.WeaponRoot, "Preview", "AnimPreview.WeaponRoot")
    check.eq(#preview.EffectList, 2, "AnimPreview.EffectList")
    same(preview.EffectList[2], "Preview/R", "AnimPreview.EffectList points into the object made")
    same(preview.skillCamera.gameObject, "Cam", "AnimPreview.skillCamera")

    local mono = comp("Audio", "AudioMixerMono")
    check.eq(mono.IsOn, true, "AudioMixerMono.IsOn")
    check.eq(mono.LastIsOn, true, "AudioMixerMono.LastIsOn")

    local mats = comp("Looks", "ModelMaterials")
    check.eq(mats.ModelTypeEnum, 1, "ModelMaterials.ModelTypeEnum")
    check.eq(mats.HighlightStateColor_outLine.r, 1, "ModelMaterials.HighlightStateColor_outLine")
    check.eq(mats.WeakBreathEffect_Color.g, 1, "ModelMaterials.WeakBreathEffect_Color")
    comp("Looks", "Expression")
    check.eq(comp("Looks", "SmileController").isFaceRembrandtLight, true, "SmileController.isFaceRembrandtLight")
    local smiles = comp("Looks", "SmileManager")
    check.eq(smiles.SimleDataList[1].simleName, "grin", "SmileManager.SimleDataList")
    check.eq(smiles.SimleDataList[1].simleID, 7, "SmileManager.SimleDataList ids")
    check.truthy(near(smiles.SimleDataList[1].durtionTime, 0.5), "SmileManager.SimleDataList times")
    check.eq(smiles.SimleDataList[1].simleDataFrameArray[1].mouthId, 2, "SmileManager frames")
    check.truthy(smiles.smileController ~= nil, "SmileManager takes the face controller beside it")
    local append = comp("Looks", "CharAppendEffect")
    check.eq(append.IsRotateWithParent, false, "CharAppendEffect.IsRotateWithParent")
    check.eq(append.DisableScaling, true, "CharAppendEffect.DisableScaling")
    check.eq(append.CharNodeNameList[1], "Hair", "CharAppendEffect.CharNodeNameList")
    comp("Looks", "ModelHeihgtGradient")
    check.eq(#comp("Looks", "SpringBoneController").m_BoneSet, 1, "SpringBoneController.m_BoneSet")
    check.truthy(comp("Looks", "IKSolverUtil").fbbIK ~= nil, "IKSolverUtil finds the solver beside it")

    for _, name in ipairs({"ColliderCall", "RaycastMouseEvent", "PhysicsCollision2D", "PhysicsTrigger2D",
                           "PhysicsFrame", "LifeCycleCompoment", "GoMouseEvent"}) do
        comp("Forwarders", name)
    end
end

-- Every script-facing type of the scene library, by type name and by class table.
local function added()
    local classes = {
        CameraMoveComponent = CameraMoveComponent, FlipCameraComponent = FlipCameraComponent,
        MoveComponent = MoveComponent, ShakeObject = ShakeObject, SceneBGComponent = SceneBGComponent,
        SceneToUIComponent = SceneToUIComponent, RecruitDrag = RecruitDrag, FixedDirection = FixedDirection,
        GraphicBlit = GraphicBlit, LifeCycleCompoment = LifeCycleCompoment,
        PathManager = PathLibTools.PathManager, BezierPathManager = PathLibTools.BezierPathManager,
        PathMoveComponent = PathLibTools.PathMoveComponent,
        AnimatCtrl = Qolibs.AnimatCtrl, ModelAnimatAttr = Qolibs.ModelAnimatAttr,
        TimeLineController = Qolibs.TimeLineController, AnimPreview = Qolibs.AnimPreview,
        AudioMixerMono = Qolibs.AudioMixerMono, AudioManager = Qolibs.AudioManager,
        ModelMaterials = Qolibs.ModelMaterials, Expression = Qolibs.Expression,
        SmileController = Qolibs.SmileController, SmileManager = Qolibs.SmileManager,
        CharAppendEffect = Qolibs.CharAppendEffect, ModelHeihgtGradient = Qolibs.ModelHeihgtGradient,
        SpringBoneController = Qolibs.SpringBoneController, IKSolverUtil = Qolibs.IKSolverUtil,
        FullBodyBipedIK = E.FullBodyBipedIK,
        ColliderCall = Qolibs.ColliderCall, RaycastMouseEvent = Qolibs.RaycastMouseEvent,
        PhysicsCollision2D = Qolibs.PhysicsCollision2D, PhysicsTrigger2D = Qolibs.PhysicsTrigger2D,
        PhysicsFrame = Qolibs.PhysicsFrame, GoMouseEvent = Qolibs.GoMouseEvent,
    }
    for name, class in pairs(classes) do check.addable(name, class) end
    local vo = Qolibs.LifeCycleVo("Hero", function() end, {})
    check.eq(vo.SourceName, "Hero", "Qolibs.LifeCycleVo")
end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/scene/scene.prefab")
    check.truthy(go ~= nil, "the template loads")
    main_checks(go)
    added()
    check.done()
end
