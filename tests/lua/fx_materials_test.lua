-- frames: 40
-- prefabs: fx_materials
-- expect-error: vertexGlitch Ctr
-- expect-error: shader.
-- The material controllers and model fading from a template in a bundle, by the names the scripts
-- use: the waterfall's markers, hiding and progress routine with its callback, shared against
-- per-renderer materials, the blend presets with a record and restore, the mosaic's routine, the
-- vertex glitch's keyword and parameters, a model faded through its mesh renderer only, and the
-- interface shader controllers writing their materials every frame.
local check = require("check")

local function near(a, b) return math.abs(a - b) < 1e-4 end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/fx_materials/controllers.prefab")
    check.truthy(go ~= nil, "the template loads")
    local function find(path) return go.transform:Find(path).gameObject end

    local fall = find("Fall"):GetComponent("WaterFallDissolveCtr")
    local mosaic = find("Mosaic"):GetComponent("QO_MosaicDissolveEffectCtr")
    local glitch = find("Glitch"):GetComponent("VertexGlitchCtr")
    local fade = find("Model"):GetComponent("FadeModelComponent")
    check.truthy(fall ~= nil and mosaic ~= nil and glitch ~= nil and fade ~= nil, "the controllers are found by name")

    fall:GetPos()
    check.eq(fall.MinPointTrans.gameObject.name, "minP", "minP below the target")
    check.eq(fall.MaxPointTrans.gameObject.name, "maxP", "maxP below the target's parent")
    check.truthy(near(fall.PosMin.y, -1) and near(fall.PosMax.y, 4) and fall.PosMax.w == 0, "the markers' positions")
    fall:Hide()
    check.eq(find("Fall/Target/A").activeSelf, false, "hidden")
    fall:Show()
    check.eq(find("Fall/Target/B").activeSelf, true, "shown")
    check.eq(#fall.AllRenders, 2, "the template's renderers")

    fall:FindShadreMats()
    check.eq(#fall:GetAllMaterails(), 1, "two renderers sharing a material: one shared entry")
    mosaic:FindMats()
    local mats = mosaic:GetAllMaterails()
    check.eq(#mats, 2, "and one instance each")

    local Blend = DissolveBaseCtr.BlendMode
    mosaic:RecordOriginalRenderStatus()
    for _, mat in ipairs(mats) do WaterFallDissolveCtr.SetupMaterialWithBlendMode(mat, Blend.Transparent) end
    check.eq(mats[1].renderQueue, 3000, "the transparent preset's queue")
    VertexGlitchCtr.PrintShaderPropertyStatus(mats[1])
    mosaic:RestoreRenderState()
    check.eq(mats[2].renderQueue, 2000, "restored")
    check.eq(mats[2]:GetInt("_DstBlend"), 0, "with its blend")
    check.eq(mosaic.mOriginalRenderStatus[1]._shaderTag, "", "an absent tag recorded as empty")
    DissolveBaseCtr.SetupMaterialWithBlendMode(mats[1], "Cutout")
    check.eq(mats[1].renderQueue, 2450, "a mode by name")
    DissolveBaseCtr.PrintAllPassName(mats[1])

    local called = 0
    fall.CurrentDissolveProgress = 0
    fall:Cycle(0.1, function() called = called + 1 end)
    mosaic._m_currentDissolveProgress = 0
    mosaic._m_dissolveSpeed = 10
    mosaic:Cycle(0.05)
    mosaic:RefreshShaderLOD()
    fade:SetMaterialFade(true)
    check.eq(#fade.materials, 1, "the mesh renderer's material only")
    check.eq(fade.curState, -1, "fading out")

    local frame = 0
    local tick = {}
    function tick:update()
        frame = frame + 1
        if frame == 3 then
            local body = find("Model/Body"):GetComponent("MeshRenderer").materials[1]
            check.truthy(body:GetFloat("_Transparency") <= 0, "the first fade lands at once")
            check.eq(body:IsKeywordEnabled("_SCREENDOOR_TRANSPARENCY"), true, "with the screen door on")
            check.eq(find("Model/Skin"):GetComponent("SkinnedMeshRenderer").sharedMaterials[1]:HasProperty("_Transparency"),
                false, "the skinned renderer is left alone")
            fade:SetMaterialFade(false)
            check.truthy(near(fade.curSpeed, 1.75), "later fades at the normal speed")
            local g = glitch.TargetMats[1]
            check.eq(g:IsKeywordEnabled("_VERTEX_GLITCH"), true, "the glitch variant on")
            check.truthy(near(g:GetFloat("_scanSpeed"), 12) and near(g:GetFloat("_GlitchPosMax"), 1.17), "its parameters")
            local panel = find("Panel"):GetComponent("MeshRenderer").sharedMaterials
            check.eq(panel[1]:IsKeywordEnabled("_USE_PROGRAM_WIPE"), true, "the default controller's wipe keyword")
            check.truthy(near(panel[1]:GetFloat("_WipesTilt"), 0), "its wipe loaded from the material")
            check.truthy(near(panel[2]:GetFloat("_DistortStr"), 0.05), "the mixed controller keeps its own distortion")
            check.eq(panel[2]:IsKeywordEnabled("FX_MASK"), false, "and its mask switch from the material")
            check.eq(panel[2]:IsKeywordEnabled("FX_DISSOLVE"), true, "its dissolve switch")
        elseif frame == 30 then
            check.eq(called, 1, "the waterfall calls back once at 1")
            check.eq(fall.CurrentDissolveProgress, 1, "its progress")
            check.eq(mosaic._m_currentDissolveProgress, 1, "the mosaic's progress")
            for _, name in ipairs({ "DissolveBaseCtr", "VertexGlitchCtr", "QO_MosaicDissolveEffectCtr", "WaterFallDissolveCtr" }) do
                check.addable(name, _G[name])
            end
            check.addable("FadeModelComponent", Qolibs.FadeModelComponent)
            check.done()
        end
    end
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
