-- The whole update, loose files and packages, as a restarted client runs it again and again:
-- the file lists are compared even at the server's version, and the end is printed for the
-- test that kills and restarts the client.
local check = require("check")
local driver = require("update_driver")
local zip = require("zip_driver")
local config = require("update_config")

function main()
    driver.alwaysReadLists = true
    zip.run(config.cdn, config.modules, function(kind, code)
        print("KILL-RUN-END " .. kind .. " " .. tostring(code))
        check.done()
    end)
end
