-- frames: 40
-- Colliders parked under an inactive root come back into the collision world: casts hit them and
-- their trigger and collision contacts with a script's hero begin, stay and end again. A sphere
-- walked through a trigger box hears the exit on the first physics step it is clear of the box.
-- Each step below runs in one physics step's FixedUpdate, before that step's contacts.
local check = require("check")

local E = Engine
local P = Qolibs.PhysicsInputUtil
local Util = Qolibs.GoUtil
local V3 = E.Vector3
local heard = {}
local s = {}

local kEvents = { "TriggerEnter", "TriggerStay", "TriggerExit", "CollisionEnter", "CollisionStay", "CollisionExit" }

-- Every event an object's ColliderCall reports, as "<own tag> <event> <other tag>".
local function listener(name, tag, listens, x, y, z)
    local go = E.GameObject(name)
    go.transform.position = V3(x, y, z)
    local call = Util.AddComponent(go, "ColliderCall")
    call.SelfColliderTag = tag
    call:AddColliderTags(listens)
    for _, event in ipairs(kEvents) do
        call["on" .. event .. "Call"] = function(other) heard[#heard + 1] = tag .. " " .. event .. " " .. other end
    end
    return call
end

-- What was heard since the last look, in a fixed order: both sides of one pair may come either way.
local function take()
    local taken = heard
    heard = {}
    table.sort(taken)
    return table.concat(taken, ",")
end

-- The name of what a ray straight down at (x, z) hits first, or "nothing".
local function castAt(x, z)
    local hit = P.RaycastByPoint(V3(x, 5, z), V3(0, -1, 0), "Default", 50)
    return hit.collider and hit.collider.gameObject.name or "nothing"
end

local function moveHero(x, y, z) s.hero.transform.position = V3(x, y, z) end

local function park(what)
    s.root:SetActive(false)
    check.eq(castAt(0.4, 0), "nothing", what .. ": the parked trigger is not hit")
    check.eq(castAt(0, 5), "nothing", what .. ": the parked box is not hit")
end

local function bringBack(what)
    s.root:SetActive(true)
    check.eq(castAt(0.4, 0), "zone", what .. ": the trigger is hit again")
    check.eq(castAt(0, 5), "crate", what .. ": the box is hit again")
end

local steps = {
    function()
        s.root = E.GameObject("pool")
        local zone = listener("zone", "zone", { "hero" }, 0, 0, 0)
        zone:InitBoxCollider(1, 1, 1, V3(0, 0, 0))
        zone.IsTrigger = true
        local crate = listener("crate", "crate", { "hero" }, 0, 0, 5)
        crate:InitBoxCollider(1, 1, 1, V3(0, 0, 0))
        zone.gameObject.transform:SetParent(s.root.transform)
        crate.gameObject.transform:SetParent(s.root.transform)
        local hero = listener("hero", "hero", { "zone", "crate" }, 0, 0, 0)
        P.InitSphereCollider(Util.AddComponent(hero.gameObject, "SphereCollider"), 0.25, 0, 0, 0)
        hero:OpenColliderCheck()
        s.hero = hero.gameObject
    end,
    function()
        check.eq(take(), "hero TriggerEnter zone,zone TriggerEnter hero", "the hero enters the zone")
        park("parked in the zone")
        check.eq(take(), "hero TriggerExit zone", "parking ends the trigger contact")
    end,
    function()
        check.eq(take(), "", "nothing stays with a parked trigger")
        bringBack("back in the zone")
    end,
    function()
        check.eq(take(), "hero TriggerEnter zone,zone TriggerEnter hero", "the trigger contact begins again")
    end,
    function()
        check.eq(take(), "hero TriggerStay zone,zone TriggerStay hero", "the trigger contact stays")
        moveHero(0, 0, 4.3)  -- into the box's near face, clear of the zone
    end,
    function()
        check.eq(take(), "crate CollisionEnter hero,hero CollisionEnter crate,hero TriggerExit zone,zone TriggerExit hero",
            "the hero leaves the zone for the box")
        park("parked against the box")
        check.eq(take(), "hero CollisionExit crate", "parking ends the collision")
    end,
    function()
        check.eq(take(), "", "nothing stays with a parked box")
        bringBack("back against the box")
    end,
    function()
        check.eq(take(), "crate CollisionEnter hero,hero CollisionEnter crate", "the collision begins again")
    end,
    function()
        check.eq(take(), "crate CollisionStay hero,hero CollisionStay crate", "the collision stays")
        moveHero(-0.76, 0, 0)  -- just short of the zone
    end,
}

-- The walk through the zone along X: the sphere's position at each step and what that step's
-- contacts are.
local walk = {
    { -0.5, "hero TriggerEnter zone,zone TriggerEnter hero" },
    { 0, "hero TriggerStay zone,zone TriggerStay hero" },
    { 0.5, "hero TriggerStay zone,zone TriggerStay hero" },
    { 0.76, "hero TriggerExit zone,zone TriggerExit hero" },
    { 0.76, "" },
    { 0.76, "" },
}
steps[#steps + 1] = function()
    check.eq(take(), "crate CollisionExit hero,hero CollisionExit crate", "the hero leaves the box")
    moveHero(walk[1][1], 0, 0)
end
for i, point in ipairs(walk) do
    steps[#steps + 1] = function()
        check.eq(take(), point[2], "walking through the zone at x = " .. point[1])
        if walk[i + 1] then
            moveHero(walk[i + 1][1], 0, 0)
        else
            check.done()
        end
    end
end

function main()
    local frame = Util.AddComponent(E.GameObject("stepper"), "PhysicsFrame")
    local step = 0
    frame:SetUpdateCall({}, function()
        step = step + 1
        if steps[step] then steps[step]() end
    end)
end
