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

        -- An entry a script makes joins a skill's record and is the same entry there.
        ctrl:AddSkillId(4004)
        local entry = SkillEditor.TimeBase()
        entry:SetEftData(0.25, 1, "arrow", 2, 30, 1, 0, 0)
        ctrl:AddTimeBase(4004, entry)
        entry.Speed = 45
        local held = ctrl:GetSeletedSkillData().AllTimeData[1]
        check.eq(held.TimeSn, entry.TimeSn, "the record holds the script's entry")
        check.eq(held.Speed, 45, "a change through the script's handle lands in the record")
        check.eq(held.TimeType, SkillEditor.SkillEditorDef.SKILL_TIME_EFT, "the setter set the kind")

        -- Every public member is there by name.
        local members = {
            [ctrl] = { "Require", "InitLua", "ReadAllData", "ReReadAllData", "ImportAllModel", "GetAllKeys",
                       "SetSeletedSkillID", "GetSeletedSkillId", "GetSeletedSkillData", "AddSkillId", "ReSetSkillId",
                       "SetBase", "SaveBase", "SaveForRemove", "AddTimeBase", "RemoveTimeData", "RemoveSkill", "AddHero",
                       "ClearEnemy", "ClearCompanion", "Play", "SetBackHero", "SetFocusCamera", "SetHeroFarType" },
            [entry] = { "SetAudioData", "SetEftData", "SetTargetData", "SetSkipSkillData" },
            [held] = { "SetAudioData" },
            [ctrl:GetSeletedSkillData()] = { "SrotTimeBase" },
            [component("[UI_ROOT]/MAIN_UI", "SkillEditorMainUI")] = { "Init", "ListSeletedSkillId", "SetupSkillId",
                "SaveSkillId", "RemoveSkillId", "AddTimeData", "onBaseClick", "onTimeClick", "onSeletedHeroClick",
                "LoadContentUI", "ShowRemoveAlert" },
            [component("[UI_ROOT]/MAIN_UI/RootBG", "SkillEditorRootBGUI")] = { "SetMainUI", "SetTitle",
                "OpenAddTimeBtn", "SetId", "AddSkillClick", "RenameClick", "FinishClick", "AddTimeClick",
                "RemoveClick", "SaveClick" },
            [component("[UI_ROOT]/MAIN_UI/Content/BaseUI", "SkillEditorBaseUI")] = { "InitUI", "SetDefault",
                "DisTypeChange", "AnimatTypeChange", "DisplayTypeChange", "CameraTypeChange", "DisInputValChange",
                "SetupSkillId", "SaveSkillId", "RemoveSkillId" },
            [component("[UI_ROOT]/MAIN_UI/Content/TimeUI", "SkillEditorTimeUI")] = { "InitUI", "CellStatusCall",
                "ClearAllCells", "ReLoadCell", "ShowAllCell", "ShowAudioCell", "ShowEftCell", "ShowTargetCell",
                "ShowHitCell", "AddFunctCell", "SetupSkillId", "SaveSkillId", "RemoveSkillId" },
            [component("[UI_ROOT]/MAIN_UI/Content/SelHeroUI", "SkillEditorSelHeroUI")] = { "SetUseCall",
                "LoadFileModel", "AddCell", "ClearAllCell" },
            [component("[UI_ROOT]/MAIN_UI/IDList", "SkillEditorIDListUI")] = { "Setup", "AddGroup", "AddItem",
                "ClearGroup", "ClearItem", "SetStopbyTrans", "ItemContentToStopBy", "ItemContentBack",
                "SetGroupClickCall", "SetItemClickCall", "SetMainUI", "RefreshBtnClick" },
            [component("[UI_ROOT]/MAIN_UI/Content/BaseUI/AnimatTDropdown", "STDropdown")] = { "SetOptList",
                "SetCallback", "SetSelIdx", "GetSelIdx", "DropValueChanged" },
            [component("[UI_ROOT]/MAIN_UI/Content/BaseUI/EndTimeTInput", "STInput")] = { "SetInputType",
                "SetInputTxt", "GetInputStrVal", "GetInputIntVal", "GetInputFloatVal", "ResetDirty",
                "SetInputChangeCall", "InputValueChanged" },
            [component("[SKILL_EDITOR]", "SkillEditor")] = { "GetSceneCameraTrans", "SetToMainUI", "SetToPopUI" },
            [component("[SKILL_EDITOR]", "SkillEditorCameraMove")] = { "SetCameraTrans", "AddMoveTrans",
                "SetLookTarget", "Resset" },
        }
        for object, names in pairs(members) do
            for _, name in ipairs(names) do
                check.truthy(object[name] ~= nil, name .. " is reachable by name")
            end
        end
        for _, name in ipairs({ "GetLuaScriptPath", "Instance" }) do
            check.truthy(SkillEditor.SkillEditorCtrl[name] ~= nil, "SkillEditorCtrl." .. name)
        end
        for _, name in ipairs({ "TARGET_HIT_ACT_KEYs", "HitHash2Type", "ACT_SKILLMAX", "EFT_POINT_TYPE" }) do
            check.truthy(SkillEditor.SkillEditorDef[name] ~= nil, "SkillEditorDef." .. name)
        end
        check.eq(#SkillEditor.SkillEditorDef.TIME_TYPE, 3, "the kind options")
        check.eq(SkillEditor.SkillEditorTimeUI.ShowType.HIT, 5, "the time panel's filters")
        check.eq(SkillEditor.SkillEditorSelHeroUI.SelToggle.COMPANION, 3, "the model panel's toggles")
        check.eq(SkillEditor.SkillEditorRootBGUI.EditType.ADDSKILL, 3, "the title bar's modes")
        check.eq(component("[UI_ROOT]/MAIN_UI/Content/TimeUI", "SkillEditorTimeUI").mShowType,
            SkillEditor.SkillEditorTimeUI.ShowType.ALL, "the time panel starts showing all")
        check.truthy(SkillEditor.ChildComponentUtil.GetChildren(scene)["POP"] ~= nil, "the tree by name")
        check.done()
    end
    frames.run(steps)
end
