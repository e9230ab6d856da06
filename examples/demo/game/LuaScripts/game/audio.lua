-- The demo's sound: a music track that fades in and an effect whose finish callback reports
-- back, both clips loaded from the demo bundle through the audio manager.
local audio = {}

local Debuger = Qolibs.Debuger

function audio.run()
    local manager = Qolibs.AudioManager.Instance
    manager:PlayMusic("arts/demo/audio/theme.wav")
    local music = manager.mBgmChannel.Source
    Debuger.Log("demo audio: music " .. (music and music.clip and "playing" or "missing"))
    manager:PlayEffect("arts/demo/audio/chime.wav", function(path)
        Debuger.Log("demo audio: effect " .. path .. " finished, music at volume "
            .. string.format("%.2f", manager.mBgmChannel.Source.volume))
    end)
end

return audio
