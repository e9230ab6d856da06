-- Counts frames and turns them into game time at the fixed 60 frames per second.
local counter = { frames = 0 }

function counter.step()
    counter.frames = counter.frames + 1
    return counter.frames
end

function counter.seconds()
    return string.format("%.1f", counter.frames / 60)
end

return counter
