-- frames: 120
-- prefabs: homing
-- expect-error: effect Broken copyobj Spark fail 
-- expect-error: Spark3 has no EffectRandomSet
-- Homing volleys from a template in a bundle, started by their script names on a seeded random
-- source: the copy counts and names, a copy's flight in the XZ plane and its speed once the wobble
-- stops, arrival, the manager's targets, the multi controller's volleys and area points, and a
-- copy that cannot be steered.
local check = require("check")
local frames = require("frames")

local PATH = "arts/prefabs/homing/volley.prefab"

local function part(volley, name, type)
    return volley.transform:Find(name).gameObject:GetComponent(type)
end

-- The copies under a controller's object, in creation order (its first child is the template).
local function copies(controller)
    local t = controller.gameObject.transform
    local list = {}
    for i = 1, t.childCount - 1 do list[#list + 1] = t:GetChild(i) end
    return list
end

local function distance(a, b)
    local dx, dy, dz = a.x - b.x, a.y - b.y, a.z - b.z
    return math.sqrt(dx * dx + dy * dy + dz * dz)
end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    Engine.Random.InitState(45)
    check.addable("EffectRandomController", QoEffect.EffectRandomController)
    check.addable("EffectRandomSet", QoEffect.EffectRandomSet)
    check.addable("EffectRandomMananger", QoEffect.EffectRandomMananger)

    local counted = {}  -- controllers of one volley each, Min 1 and Max 3, then (2, 2)
    for i = 1, 12 do
        local c = part(Qolibs.ResMgr.Ins:LoadGO(PATH), "Single", "EffectRandomController")
        c.DelayTime = 0
        if i > 9 then c.Min, c.Max = 2, 2 end
        counted[i] = c
    end

    local named = Qolibs.ResMgr.Ins:LoadGO(PATH)
    local single = part(named, "Single", "EffectRandomController")
    local target = named.transform:Find("Target")
    check.eq(single.Min, 1, "Min comes from the template")
    check.eq(single.Max, 3, "Max comes from the template")
    check.eq(single.CopyObj.name, "Missile", "CopyObj is the template's child")
    check.eq(single.TargetTran.gameObject.name, "Target", "TargetTran is the template's target")
    local steering = single.CopyObj:GetComponent("EffectRandomSet")
    check.eq(steering.RandomMoveCoordinates, QoEffect.RandomMoveCoordinates.XZ, "the wobble plane")
    check.eq(steering.Acceleration[2][2], 2, "the acceleration curve's keys")
    check.eq(steering.FixSpeed, 6, "FixSpeed")
    single.Min, single.Max, single.DelayTime = 3, 4, 0

    local managed = Qolibs.ResMgr.Ins:LoadGO(PATH)
    local manager = managed:GetComponent("EffectRandomMananger")
    local multi = manager.RandomList[2]
    local area = part(managed, "Area", "EffectRandomController")
    local root = managed.transform:Find("RootTarget")
    check.eq(multi.gameObject.name, "Multi", "the manager's list holds the multi controller")
    check.eq(manager.RandomListRoot[1].gameObject.name, "Area", "and its root list the area controller")

    local another = Qolibs.ResMgr.Ins:LoadGO(PATH)
    local direct = part(another, "Multi", "EffectRandomController")
    direct.TargetTran = another.transform:Find("Target")
    local broken = part(Qolibs.ResMgr.Ins:LoadGO(PATH), "Broken", "EffectRandomController")

    -- Lone copies placed by the script: one within 0.01 of its aim, one past its time, one in flight.
    local holder = Engine.GameObject("Holder")
    local function lone(name, offset, allTime)
        local go = Engine.GameObject(name)
        go.transform:SetParent(holder.transform)
        local p = target.position
        go.transform.position = Engine.Vector3(p.x + offset, p.y, p.z)
        local set = Qolibs.GoUtil.AddComponent(go, QoEffect.EffectRandomSet)
        set.allTime = allTime
        set:InitSet(target, false)
        return set
    end
    local still  -- wobbling without a speed: nothing to rescale, so it stays 0 and nothing turns NaN

    -- The named volley's flight, watched each frame while its copies live: the XZ wobble never
    -- leaves the height, and the frame the wobble stops (past BeginFixTime 0.3 s) sets the speed
    -- from FixSpeed 6 and the distance then (10 d / allTime, as d is below FixSpeed * allTime),
    -- which stays.
    local flights, stopped = {}, 0
    local function watch()
        for _, copy in ipairs(copies(single)) do
            local name = copy.gameObject.name
            local f = flights[name]
            if not f then
                f = { set = copy.gameObject:GetComponent("EffectRandomSet") }
                flights[name] = f
            end
            local here = copy.position
            if here.y ~= 0 then check.eq(here.y, 0, name .. " keeps its height in the XZ plane") end
            local wobbling = f.set.RandomMoveCoordinates ~= QoEffect.RandomMoveCoordinates.None
            if f.wobbling and not wobbling then
                local expected = 10 * f.distance / 3
                check.truthy(math.abs(f.set.MoveSpeed - expected) < 1e-3 * expected,
                    string.format("%s: the speed once the wobble stops (got %f, expected %f)", name,
                        f.set.MoveSpeed, expected))
                f.fixed = f.set.MoveSpeed
                stopped = stopped + 1
            elseif f.fixed and f.set.MoveSpeed ~= f.fixed then
                check.eq(f.set.MoveSpeed, f.fixed, name .. ": the speed stays once the wobble stopped")
            end
            f.wobbling = wobbling
            f.distance = distance(here, target.position)
        end
    end

    local steps = {
        function()
            for _, c in ipairs(counted) do c:OnInit() end
            single:OnInit()
            manager:InitSet(target, root)
            direct:OnInit()
            broken:OnInit()
            lone("Near", 0.005, 5)
            lone("Late", -20, 0.001)
            lone("Far", -20, 5)
            still = lone("Still", -30, 5)
            still.RandomMoveCoordinates = QoEffect.RandomMoveCoordinates.XY
        end,
        function() end,
        function()
            local seen = {}
            for i, c in ipairs(counted) do
                local n = #copies(c)
                if i > 9 then
                    check.eq(n, 2, "Min 2 and Max 2 give two copies")
                else
                    check.truthy(n == 1 or n == 2, "Min 1 and Max 3 give one or two copies (got " .. n .. ")")
                    seen[n] = true
                end
            end
            check.truthy(seen[1] and seen[2], "both counts come up")

            local made = copies(single)
            check.eq(#made, 3, "Min 3 and Max 4 give three copies")
            for i, name in ipairs({ "Missile3", "Missile2", "Missile1" }) do
                check.eq(made[i] and made[i].gameObject.name, name, "copy " .. i .. " in creation order")
            end

            check.eq(holder.transform.childCount, 2, "the copy at its aim and the one past its time are gone")
            check.eq(holder.transform:GetChild(0).gameObject.name, "Far", "the one in flight stays")
            check.eq(still.MoveSpeed, 0, "a wobbling copy's speed of 0 is not rescaled")
            local p = still.gameObject.transform.position
            check.truthy(p.x == p.x and p.y == p.y and p.z == p.z, "and its position stays a number")

            check.eq(#copies(multi), 6, "a multi step fires both entries of three missiles")
            check.eq(#copies(direct), 6, "OnInit by the controller's name runs the multi controller's own step")
            check.eq(#copies(area), 4, "the root list's area controller fires at the root target")
            local last = root.position
            check.eq(last.y, 3, "without UseYArea the area point keeps the target's height")
            check.truthy(math.abs(last.x - 20) <= 2 and math.abs(last.z) <= 2, "the area point lies in the scatter cube")
            check.truthy(last.x ~= 20 or last.z ~= 0, "the target is left at the last scattered point")

            local b = broken.gameObject.transform
            check.eq(b.childCount, 2, "the failing copy ends the volley")
            check.eq(b:GetChild(1).gameObject.activeSelf, false, "the failing copy is never started")
            watch()
        end,
    }
    for i = 4, 44 do steps[i] = watch end
    steps[45] = function()
        check.eq(stopped, 3, "every copy stopped wobbling once")
        check.eq(#copies(multi), 12, "the second entry's step fires both entries again")
        check.done()
    end
    frames.run(steps)
end
