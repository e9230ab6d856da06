-- Tiny check helpers for the Lua tests: every failed check prints "not ok ..." and the runner
-- fails the test; done() prints the line the runner waits for.
local check = { failures = 0 }

local function report(ok, what)
    if ok then
        print("ok - " .. what)
    else
        check.failures = check.failures + 1
        print("not ok - " .. what .. "\n" .. debug.traceback("", 2))
    end
end

function check.eq(actual, expected, what)
    report(actual == expected, string.format("%s (got %s, expected %s)", what, tostring(actual), tostring(expected)))
end

function check.truthy(value, what)
    report(value and true or false, what)
end

-- The call must raise an error whose text contains `fragment`.
function check.fails(fn, fragment, what)
    local ok, err = pcall(fn)
    report(not ok and tostring(err):find(fragment, 1, true) ~= nil,
        string.format("%s (error: %s)", what, tostring(err)))
end

-- A component type a script adds with Qolibs.GoUtil.AddComponent, by its type name and by its
-- class table (Engine.X or Qolibs.X unless given), each on a fresh object that then finds it.
function check.addable(name, class)
    class = class or Engine[name] or Qolibs[name]
    check.truthy(class ~= nil, name .. " has a class")
    for _, way in ipairs({ { "name", name }, { "class", class } }) do
        local holder = Engine.GameObject(name .. " by " .. way[1])
        local added = Qolibs.GoUtil.AddComponent(holder, way[2])
        check.truthy(added ~= nil and holder:GetComponent(name) ~= nil, name .. " is added by its " .. way[1])
    end
end

function check.done()
    print("LUA-TEST-DONE")
end

return check
