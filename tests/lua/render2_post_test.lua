-- frames: 5
-- prefabs: render_post
-- expect-error: PostProcessing: shader not found
-- The scene camera's post-process chain from a template in a bundle, driven by its field names:
-- art's starting values, the activity answers a table of field settings gives, the depth mode it
-- applies, and both roads of adding it. The run has no post-process shaders, so the chain copies
-- the image through (logged once).
local check = require("check")
local frames = require("frames")

local function reset(post)
    for _, name in ipairs({ "BloomToggle", "DOFToggle", "ToneMapToggle", "LUTToggle", "ChromaticAberrationToggle",
        "RadialBlurToggle", "ColorPaletteToggle", "HeightFogToggle", "DistortToggle", "RoleOcclusionOutlineToggle",
        "BlurToggle", "NoiseToggle", "FXAA3Toggle" }) do
        post[name] = false
    end
    post.PostProcessToggle = true
    post.QualityChromaticAberrationToggle = true
    post.QualityRadialBlurToggle = true
    post.ChromaticAberrationAmount = 0.1
    post.RadialAmount = 0.1
    post.DistortSpeed = 1
    post.LUTContribute = 1
end

local activity = {
    { "bloom", { BloomToggle = true }, "IsBloomActive", true },
    { "dof", { DOFToggle = true }, "IsDofActive", true },
    { "tone", { ToneMapToggle = true }, "IsToneMappingActive", true },
    { "palette", { ColorPaletteToggle = true }, "IsColorPaletteToggleActive", true },
    { "lut without texture", { LUTToggle = true }, "IsLutActive", false },
    { "aberration", { ChromaticAberrationToggle = true }, "IsChromaticAberrationActive", true },
    { "aberration at quality off", { ChromaticAberrationToggle = true, QualityChromaticAberrationToggle = false },
        "IsChromaticAberrationActive", false },
    { "aberration of amount 0", { ChromaticAberrationToggle = true, ChromaticAberrationAmount = 0 },
        "IsChromaticAberrationActive", false },
    { "radial", { RadialBlurToggle = true }, "IsRadialBlurActive", true },
    { "radial of amount 0", { RadialBlurToggle = true, RadialAmount = 0 }, "IsRadialBlurActive", false },
    { "distort without texture", { DistortToggle = true }, "IsDistortActive", false },
    { "outline", { RoleOcclusionOutlineToggle = true }, "IsRoleOcclusionOutlineActive", true },
    { "fxaa", { FXAA3Toggle = true }, "IsFXAA3Active", true },
    { "noise", { NoiseToggle = true }, "IsNoiseActive", true },
    { "blur", { BlurToggle = true }, "IsBlurActive", true },
    { "master off", { BloomToggle = true, PostProcessToggle = false }, "IsBloomActive", false },
}

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/render_post/post.prefab")
    check.truthy(go ~= nil, "the template loads")
    local post = go:GetComponent("PostProcessing")
    frames.run({
        function()
            check.truthy(post ~= nil, "the chain is found by name")
            check.eq(post.BloomRadius, 3.5, "art's bloom radius")
            check.eq(post.U_kernelSize, PostProcessing.KernelSize.Large, "art's kernel size")
            check.eq(post._Dof_tarnsitionRange, 0.25, "a stored-only field keeps art's value")
            check.eq(post.BloomColor.g, 0.5, "art's bloom colour")
            check.eq(post.RadialCenter.x, 0.25, "art's radial centre")
            check.eq(post.DOFTransform.gameObject.name, "Focus", "the focus transform the template names")
            check.eq(post.CurCamera.gameObject.name, "SceneCamera", "the processed camera is the root's")
            check.eq(post.RTFormat, Engine.RenderTextureFormat.ARGBHalf, "art's intermediate format")
            check.eq(post.iterations, 2, "a field art leaves keeps its starting value")
        end,
        function()
            for _, case in ipairs(activity) do
                reset(post)
                for name, value in pairs(case[2]) do post[name] = value end
                check.eq(post[case[3]](post), case[4], case[1])
            end
            reset(post)
            post.HeightFogToggle = true
            check.eq(post:IsBloomActive() or post:IsDofActive(), false, "height fog alone makes no feature active")
        end,
        function()
            check.eq(post.depthTextureMode, Engine.DepthTextureMode.Depth, "height fog asks for the depth texture")
            post.PostProcessToggle = false
        end,
        function()
            check.eq(post.depthTextureMode, Engine.DepthTextureMode.None, "the master switch off asks for none")
            post:SetCameraRenderMode(Engine.DepthTextureMode.Depth)
            check.eq(post.depthTextureMode, Engine.DepthTextureMode.Depth, "the mode is recorded")
            post.Hue = 190
            post.Contrast = 12.5
            check.eq(post.Hue, 190, "set by name")
            check.fails(function() post.BloomColor = nil end, "BloomColor", "a colour field refuses nil")
            check.addable("PostProcessing", PostProcessing)
            local manager = VornekFX.PostProcessingEffectManager.Instance
            check.truthy(manager ~= nil and VornekFX.PostProcessingEffectManager.Instance == manager,
                "the effect manager is made once")
            local toggle = post.DOFToggle
            manager:EnableDOF(go.transform)
            manager:EnableDOF(nil)
            manager:DisableDOF()
            check.eq(post.DOFToggle, toggle, "the manager's switches leave the chain's depth of field alone")
            check.eq(post.DOFTransform.gameObject.name, "Focus", "and its focus")
            check.done()
        end,
    })
end
