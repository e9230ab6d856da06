-- frames: 3
-- The preference store and the memory collector, as the scripts reach them.
local check = require("check")

function main()
    local S = Qolibs.StorageUtil
    S.DeleteAll()
    check.eq(S.HasKey("k"), false, "a fresh store has no key")
    check.eq(S.GetInt("k"), 0, "a missing int reads 0")
    check.eq(S.GetString("k"), "", "a missing string reads empty")
    S.SaveInt("two", 2)
    check.eq(S.GetBool("two"), false, "GetBool is true only for 1")
    S.SaveBool("flag", true)
    check.eq(S.GetBool("flag"), true, "SaveBool stores 1")
    check.eq(S.GetInt("flag"), 1, "as the integer 1")
    S.SaveFloat("f", 0.5)
    check.eq(S.GetFloat("f"), 0.5, "floats round-trip")
    S.SaveString("s", "text")
    check.eq(S.GetString("s"), "text", "strings round-trip")
    S.DeleteKey("s")
    check.eq(S.HasKey("s"), false, "DeleteKey removes one key")

    local G = Qolibs.GarbageCollectorUtil
    G.ListenForGCModeChange()
    G.DisableGC()
    G.LogMode()
    G.EnableGC()
    check.truthy(G.GetTotalMemoryMB() >= 0, "GetTotalMemoryMB")
    G.ForceCollect()
    check.done()
end
