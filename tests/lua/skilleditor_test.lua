-- frames: 100
-- prefabs: tools
-- game: tools
-- expect-error: ins is setup already
-- The skill editor's tool scene from its template, run by the client: the host prepares the scene,
-- the main panel starts the tool script a second later, and a skill edited in the title bar and
-- the base panel is saved through the script and read back. The tool scene normally runs alone;
-- here the launch scene stands beside it, so the tool scene is made the first root (its
-- "[UI_ROOT]" is the one found by name), and the launch's tick dispatcher, installed already,
-- refuses the host's own with an error line.
local check = require("check")
local frames = require("frames")

local scene

local function find(path)
    local node = scene.transform:Find(path)
    return node and node.gameObject or nil
end

local function component(path, name)
    return find(path):GetComponent(name)
end

-- Clicks a button of the template as a player would; its click names the panel's handler.
local function click(path)
    check.truthy(component(path, "Button"):Click(), "the click on " .. path .. " is taken")
end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    scene = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/tools/SkillEditorScene.prefab")
    check.truthy(scene ~= nil, "the tool scene loads")
    scene.transform:SetAsFirstSibling()
    -- Each type is added by name and by class to an inactive object, which does not wake it.
    for _, name in ipairs({ "SkillEditor", "SkillEditorCameraMove", "SkillEditorMainUI", "SkillEditorRootBGUI",
                            "SkillEditorBaseUI", "SkillEditorTimeUI", "SkillEditorSelHeroUI", "SkillEditorIDListUI",
                            "SkillEditorFunctCell", "SkillEditorIDCell", "SkillEditorSelHeroCell", "STDropdown",
                            "STInput" }) do
        for _, way in ipairs({ name, SkillEditor[name] }) do
            local holder = Engine.GameObject(name .. " holder")
            holder:SetActive(false)
            Qolibs.GoUtil.AddComponent(holder, way)
            check.truthy(holder:GetComponent(name) ~= nil, name .. " is added by " .. type(way))
        end
    end

    local steps = {}
    steps[3] = function()
        check.eq(find("[UI_ROOT]/POP").activeSelf, false, "the host hides the pop-up node")
        local host = component("[SKILL_EDITOR]", "SkillEditor")
        check.eq(host:GetSceneCameraTrans().gameObject:GetInstanceID(),
            find("[CAMERAs]/[SCENE_CAMERA]"):GetInstanceID(), "the host found the scene camera")
        find("[UI_ROOT]/POP"):SetActive(true)
    end
    steps[75] = function()
        check.eq(find("[UI_ROOT]/POP").activeSelf, false, "the main panel hid the pop-up node again")
        local ctrl = SkillEditor.SkillEditorCtrl.Instance
        ctrl:ReadAllData()
        local keys = ctrl:GetAllKeys()
        check.eq(#keys, 2, "two skills in the reference data")
        check.eq(keys[1], 1001, "ids in ascending order")
        check.eq(SkillEditor.SkillEditorDef.HitHash2Type(Engine.Animator.StringToHash("die")), 4, "the reaction of 'die'")

        click("[UI_ROOT]/MAIN_UI/RootBG/AddSkill")
        component("[UI_ROOT]/MAIN_UI/RootBG/IdInput", "STInput"):SetInputTxt("3003")
        click("[UI_ROOT]/MAIN_UI/RootBG/Finish")
        check.eq(ctrl:GetSeletedSkillId(), 3003, "the title bar added and selected the skill")
        local base = component("[UI_ROOT]/MAIN_UI/Content/BaseUI", "SkillEditorBaseUI")
        base.mEndTimeInput:SetInputTxt("1.5")
        base.mCameraType:SetSelIdx(2)
        click("[UI_ROOT]/MAIN_UI/RootBG/RightGroup/Save")

        local tool = ctrl:Require("SkillEditor/SkillEditorUI.lua")
        local saved = tool.skills[3003]
        check.eq(saved.endTime, 1.5, "the script got the end time")
        check.eq(saved.cameraType, 2, "the script got the camera")
        local count = 0
        for _ in pairs(saved) do count = count + 1 end
        check.eq(count, 5, "an empty skill is five scalar keys")

        click("[UI_ROOT]/MAIN_UI/Tabs/Time")
        check.eq(component("[UI_ROOT]/MAIN_UI/RootBG/Title", "Text").text, "时间序列数据", "the time panel's title")
        ctrl:ReReadAllData()
        check.eq(ctrl:GetSeletedSkillData().EndTime, 1.5, "the saved skill reads back")
        ctrl:RemoveSkill(3003)
        check.eq(tool.updates[#tool.updates].count, 1, "a removal sends the id alone")

        ctrl:Play()
        check.eq(tool.preview.calls[#tool.preview.calls].name, "play", "preview commands reach setup's table")
        check.done()
    end
    frames.run(steps)
end
