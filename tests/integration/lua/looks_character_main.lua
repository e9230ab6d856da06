-- A character from a bundle driven only through the look classes' script names: its template's
-- renderers bring their materials and meshes, the material states dissolve, frost and turn to
-- metal with the bundle's textures, a loaded material asset replaces a slot, the face takes a
-- cell, an effect attaches to a node, and the spring bones from the settings asset come, go
-- and come back.
local Q = Qolibs
local delay = ZmTools.TimeTool.delayCall

function main()
    Q.Game.Instance:OtherSetting("Cn", function(ok) print("OtherSetting " .. tostring(ok)) end)
    -- Shaders first, as a game warms them up before the materials that name them.
    Q.ResMgr.Ins:Load("arts/looks/shaders/char_body.shader")
    Q.ResMgr.Ins:Load("arts/looks/shaders/char_face.shader")
    print("state textures through the cache " .. tostring(Q.ModelMaterials.ResLoader ~= nil))
    local hero = Q.ResMgr.Ins:LoadGO("arts/looks/hero.prefab")
    local mm = hero:GetComponent("ModelMaterials")
    local list = mm:getMatList()
    print("materials " .. #list)
    local body = Q.GoUtil.GetRendererComsInChildren(hero)[1]
    -- The bundle's shader declares the matcap texture, so the template's material carries it.
    print("body shared " .. #body.sharedMaterials .. " " .. tostring(Q.RenenderUtil.GetSharedMaterial(body):HasProperty("_MatCap_Sampler")))

    mm.DissolveValue1 = 40
    delay(0.05, function()
        local on = {}
        for i, m in ipairs(mm.MaterialList) do
            if m:IsKeywordEnabled("_DISSOLVE") then on[#on + 1] = string.format("%d=%g", i, m:GetFloat("_DissolveValue")) end
        end
        print("dissolving " .. table.concat(on, " "))
        mm:SetIsFrostEnable(true)
        print("frost " .. mm:GetShaderValue(list[1], "_CharactorStateTex").name)
        mm:SetIsFrostEnable(false)
        mm:SetIsMetalEnable(true)
        print("matcap " .. mm:GetShaderValue(list[1], "_MatCap_Sampler").name)
        mm:OriginalNOMetaEffect()
        print("metal off " .. tostring(list[1]:IsKeywordEnabled("_CHARACTOR_STATE")))

        local cloth = Q.ResMgr.Ins:Load("arts/looks/cloth.mat")
        mm:ChangeMaterial({0}, {cloth})
        print("changed " .. mm.MaterialList[1].name .. " " .. body.materials[1].name)
        print("bad index " .. tostring(pcall(mm.ChangeMaterial, mm, {9}, {cloth})))
    end)

    local smile = hero:GetComponent("SmileController")
    smile.EyeIndex = 5
    print("eye " .. smile.EyeIndex)

    local fx = Q.GoUtil.AddComponent(Engine.GameObject("skill"), "CharAppendEffect")
    local spark = Engine.GameObject("spark")
    fx.EffectList = {spark}
    fx.CharNodeNameList = {"Hit_point"}
    fx.CharSet = hero
    print("attached " .. spark.transform.parent.gameObject.name)

    local springs = hero:GetComponent("SpringBoneController")
    local set = springs.m_BoneSet[1]
    print(string.format("setting %g", set.m_SpringBoneSetting.m_Damping))
    local loaded = Qolibs.BoneSetClass()
    loaded.m_SpringBoneSetting = Q.ResMgr.Ins:Load("arts/looks/hair.asset")
    print(string.format("loaded setting %g", loaded.m_SpringBoneSetting.m_Stiffness))
    print("bones at start " .. #springs.m_boneLst)
    delay(0.6, function()
        local bones = springs.m_boneLst
        print(string.format("bones %d %g %s", #bones, bones[1].m_Stiffness, bones[1].gameObject.name))
        springs:SetSpringBoneEnable(false)
        print("bones off " .. #springs.m_boneLst)
        springs:SetSpringBoneEnable(true)
        delay(0.6, function() print("bones back " .. #springs.m_boneLst) end)
    end)
end
