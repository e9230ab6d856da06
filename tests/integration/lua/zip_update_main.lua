-- A whole zip package update against the content server: Init, the file-list sync and the run,
-- heard through the callbacks; the expected end comes from update_config.
local check = require("check")
local zip = require("zip_driver")
local config = require("update_config")
local Z = Qolibs.ZipDownLoadManager.Instance

function main()
    zip.run(config.cdn, config.modules, function(kind, code)
        if config.expectFail then
            check.eq(kind, "fail", "the run failed")
            local seen = false
            for _, c in ipairs(zip.fails) do if c == config.expectFail then seen = true end end
            check.truthy(seen, "the scripts heard " .. config.expectFail .. " (heard " .. table.concat(zip.fails, ",") .. ")")
            check.eq(code, config.finalFail or config.expectFail, "the run ended with the last pipeline error")
        else
            check.eq(kind .. ":" .. code, "success:0", "the run succeeded")
            check.eq(zip.init, 0, "Init reported 0")
            check.eq(zip.rsync, 0, "the file-list sync reported 0")
            -- The unzip stage is heard only through the pipeline's progress reports, at most one
            -- per 20 ms of the clock: on a loaded machine its whole stretch can fall between two
            -- reports, so stage 6 may be missing; every other stage must show, in order.
            local stages = zip.stages()
            check.truthy(stages == "4,5,6,7" or stages == "4,5,7", "stages 4 to 7 were reported (got " .. stages .. ")")
            check.eq(#zip.fails, 0, "no failure was reported")
        end
        check.eq(Z:GetState(), Qolibs.ZipDownLoadManager.ZipDownloadState.Finished, "the state is Finished")
        print("ZIP-RESULT " .. kind .. " " .. code)
        check.done()
    end)
end
