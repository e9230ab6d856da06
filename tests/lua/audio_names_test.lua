-- frames: 60
-- The audio manager, its channels, finish timers, the mixer switch and the engine's audio source
-- by their script-facing names, in a game without sound content: every member called once; a PCM
-- file the script writes plays through to its finish callback.
-- expect-error: ins is setup already !
-- expect-error: music file [arts/audio/none.wav] is null
-- expect-error: effect file [arts/audio/none.wav] is null
-- expect-error: effect file [arts/audio/cv.wav] is null
local check = require("check")

local A = Qolibs.AudioManager
local m = A.Instance
local pcmPath = Qolibs.PathUtil.PersistentWPath .. "/voice.pcm"
local finished = {}
local tick = { frames = 0 }

local function near(a, b) return math.abs(a - b) < 1e-4 end

local function channels()
    for _, name in ipairs({ "mBgmChannel", "mPcmChannel", "mEffectChannel", "mCvChannel" }) do
        local c = m[name]
        check.eq(c.Enable, true, name .. ".Enable starts true")
        check.eq(c.mVolume, 1, name .. ".mVolume starts at 1")
        check.eq(c.Source, nil, name .. ".Source until first use")
        check.eq(c.mMgr.gameObject.name, "[LAUNCH]", name .. ".mMgr")
    end
    local c = m.mCvChannel
    c.Volume = 0.5
    check.eq(c.Volume, 0.5, "AudioChannel.Volume")
    c.mVolume = 1
    c:Close() check.eq(c.Enable, false, "AudioChannel.Close")
    c:Play("arts/audio/cv.wav", nil) check.eq(c.Path, "", "a closed channel takes nothing")
    c:Open() check.eq(c.Enable, true, "AudioChannel.Open")
    c:Play("arts/audio/cv.wav", nil)
    check.eq(c.Path, "arts/audio/cv.wav", "AudioChannel.Play sets Path")
    c:Stop() c:Pause() c:UnPause()
    c:PlayPCM("", nil, 8000)
    c:PlayMusic("")
    c.Path = "set by script" check.eq(c.Path, "set by script", "AudioChannel.Path writes")
end

local function source(src)
    check.eq(src.enabled, true, "AudioSource.enabled")
    check.eq(src.gameObject.name, "[LAUNCH]", "sources sit on the launch object")
    check.eq(src.clip, nil, "AudioSource.clip of a missing track")
    src.loop = true check.eq(src.loop, true, "AudioSource.loop")
    src.volume = 2 check.eq(src.volume, 1, "AudioSource.volume is clamped")
    src.time = 5 check.eq(src.time, 0, "AudioSource.time without a clip")
    src:Play() check.eq(src.isPlaying, false, "nothing plays without a clip")
    src:PlayOneShot(nil, 0.5) src:Pause() src:UnPause() src:Stop()
    src.clip = nil
end

function tick:update()
    self.frames = self.frames + 1
    if self.frames == 40 then
        check.eq(finished[1], pcmPath, "the PCM finish callback receives its path")
        check.eq(#finished, 1, "one callback")
        check.eq(#m.mReleaseEffectList, 0, "the timer is gone")
        check.eq(m.mPcmChannel.Source.isPlaying, false, "the PCM one-shot ended")
        check.done()
    end
end

function main()
    check.truthy(m ~= nil, "AudioManager.Instance is installed by the launch")
    check.eq(A.mInstance.gameObject.name, "[LAUNCH]", "AudioManager.mInstance")
    A.SetupInstance(m)
    check.eq(A.FadeTime, 2, "AudioManager.FadeTime")
    A.FadeTime = 2
    check.eq(m.mReleaseEffectList, nil, "no timer list before first use")
    check.eq(m.mMusicFadeOutList, nil, "no fade-out list before first use")

    local mono = m.mMixerMono
    check.eq(mono.gameObject.name, "GameLaunch", "the mixer switch of GameLaunch was handed over")
    check.eq(mono.Mixer, "GameLaunch", "AudioMixerMono.Mixer")
    check.eq(table.concat(mono.SnapshotLst, ","), "Snapshot", "the default snapshot list")
    mono.IsOn = true mono.LastIsOn = true
    check.eq(mono.IsOn and mono.LastIsOn, true, "AudioMixerMono flags")
    mono:ChangeSnapshot(0)
    m:ChangeMixerSnapshot(0)
    m:ChangeMixerSnapshot(1)
    m:SetMixerMono(mono)

    channels()

    for _, v in ipairs({ "MusicVolume", "EffcetVolume", "CvVolume", "PcmVolume" }) do
        m[v] = 0.25
        check.eq(m[v], 0.25, v)
        m[v] = 1
    end

    m:PlayMusic("arts/audio/none.wav")
    local music = m.mBgmChannel.Source
    check.truthy(music ~= nil, "a missing track leaves its new, empty source")
    source(music)
    m:PauseMusic() m:UnPauseMusic()
    m:FadeIn(music)
    m:FadeOutAndRemove(music)
    m:FadeOutAndRemove(music)
    check.eq(#m.mMusicFadeOutList, 1, "FadeOutAndRemove lists a source once")
    m:StopMusic()
    check.eq(#m.mMusicFadeOutList, 0, "StopMusic empties the fade-out list")
    check.eq(m.mBgmChannel.Enable, false, "StopMusic disables the channel")

    m:PlayEffect("arts/audio/none.wav", function() end)
    m:PlayEffect("arts/audio/none.wav")
    m:StopEffect()
    m:PlayCv("arts/audio/none.wav", nil)
    m:StopCv()

    local file = assert(io.open(pcmPath, "wb"))
    file:write(string.rep("\0\0", 4000))  -- half a second at 8000 Hz
    file:close()
    check.fails(function() m:PlayPcm(pcmPath, "8k", nil) end, "correct format", "PlayPcm of 8k raises")
    check.eq(m.mPcmChannel.Enable, true, "the PCM channel stays enabled")
    m:PlayPcm(pcmPath, "0", nil)
    check.eq(m.mReleaseEffectList, nil, "a frequency of 0 starts no timer")
    m:PlayPcm(pcmPath)
    m:StopPcm()
    m:ClearAll()
    m:PlayPcm(pcmPath, "8000", function(path) finished[#finished + 1] = path end)
    local timer = m.mReleaseEffectList[1]
    check.truthy(near(timer.Time, 0.5), "AudioFinishInfo.Time is the clip's length")
    check.eq(timer.Path, pcmPath, "AudioFinishInfo.Path")
    check.eq(timer.FinishCall, true, "AudioFinishInfo.FinishCall is set")
    check.eq(timer.IsNeedUnLoad, false, "AudioFinishInfo.IsNeedUnLoad")
    timer.IsNeedUnLoad = false
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
