-- The whole update, loose files then packages, printed at its end for the full-disk test, which
-- judges the end from the files. A script value set first reaches the preference file at quit,
-- after the framework's own signs were saved during the update, all on the full disk.
local check = require("check")
local driver = require("update_driver")
local zip = require("zip_driver")
local config = require("update_config")

function main()
    Qolibs.StorageUtil.SaveString("full_disk_sign", config.sign)
    zip.run(config.cdn, config.modules, function(kind, code)
        print("FULL-DISK-END " .. kind .. " " .. tostring(code))
        check.done()
    end)
end
