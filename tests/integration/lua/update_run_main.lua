-- Runs the loose-file update to its end and prints every report as "REPORT state:args", for the
-- shell tests to hold against the server's logs and the files on disk.
local check = require("check")
local driver = require("update_driver")
local config = require("update_config")

function main()
    driver.run(config.cdn, config.modules, function(state)
        for _, r in ipairs(driver.reports) do print("REPORT " .. driver.text(r)) end
        check.eq(state, config.endState or Qolibs.UpdateState.Finished, "the run ends in the expected state")
        check.done()
    end)
end
