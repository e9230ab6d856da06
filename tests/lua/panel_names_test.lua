-- frames: 5
-- The panel stack, blur, toast and camera registry members the scripts reach by name, in the
-- launch's own scene (its panel manager, event system and "[UI_ROOT]/MSG" container).
-- expect-error: 请检查继承view后是否设置正确的nodeName
-- expect-error: 获取失败：arts/prefabs/ui/compent/MessageItem2.prefab
local check = require("check")

function main()
    local M = Qolibs.PopPanelManager
    check.eq(M.AllPanelIsClose(), true, "no panel open at the start")
    local panel = { panelName = "Hello", panelType = 2, escapeClose = 1, destroyTime = 5, m_uicode = 4 }
    check.eq(M.Open(panel, { 1, 2 }), true, "Open")
    check.eq(panel.isPop, 1, "Open writes isPop")
    check.eq(panel.panelCloseTime, -1, "Open writes the close time -1")
    check.eq(M.openUICode, 4, "openUICode")
    check.eq(M.HasSubPopActive(), true, "HasSubPopActive")
    check.eq(M.GetAllPanelCount(2), 1, "GetAllPanelCount")
    local record = M.GetLuaPanelCache("Hello")
    check.eq(record.panelType, 2, "the record's type")
    check.eq(record.destroyTime, 5, "the record's destroy time")
    check.eq(record.luaPanel, panel, "the record holds the table")
    check.eq(record.args[2], 2, "and the arguments")
    check.eq(M.Close(panel), true, "Close")
    check.eq(panel.isPop, 0, "Close writes isPop")
    check.eq(M.IsPauseDestroyPanel(), false, "IsPauseDestroyPanel")
    M.SetPauseDestroyPanel(true)
    check.eq(M.IsPauseDestroyPanel(), true, "SetPauseDestroyPanel")
    M.SetPauseDestroyPanel(false)
    check.eq(M.GetWillReShowCount(), 0, "GetWillReShowCount")
    M.SetActiveArgs("Hello", "new")
    check.eq(record.args, "new", "SetActiveArgs")
    M.CloseAll(true)
    M.DestroyAllPanel()
    check.eq(M.HideOnePanel({ panelName = "none" }), false, "HideOnePanel without a record")

    local cameras = Qolibs.CameraMgr.Ins
    check.eq(cameras, Qolibs.CameraMgr.Ins, "one registry")
    check.eq(cameras:GetUICamera(), nil, "no UI camera yet")
    check.eq(cameras:GetSceneCamera(), nil, "no scene camera yet")
    check.eq(cameras:GetSceneCameraTrans(), nil, "no scene camera transform yet")
    cameras:SetSceneCamera(nil)
    cameras:SetDefSceneCamera(nil)
    check.eq(cameras:GetDefSceneCamera(), nil, "no default scene camera")

    Qolibs.UIBlurManager.SetBlurEffect(true, nil, "")

    -- The client's content has no toast templates: the flying toast reports its template.
    Qolibs.MessageUtil.Show2("hello")
    check.eq(#Qolibs.MessageUtil.mFlyItemList, 0, "nothing flies without a template")
    check.eq(Qolibs.MessageUtil.mItemName3, "arts/prefabs/ui/compent/MessageItem3.prefab", "template paths")
    check.done()
end
