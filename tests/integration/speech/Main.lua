-- A desktop recognition through the real client: the scripts set their SDK table, take the speech
-- events, keep the recordings in QO_SPEECH_DIR and record three seconds at 8000 Hz. Every speech
-- message is printed as "SPEECH <handler>|<text>"; the client quits once the result arrived (fixed-step
-- frames take almost no real time, and the recognition worker needs some).
local check = require("check")

local names = {onLuaXunFeiBeginHandler = "begin", onLuaXunFeiVolumeHandler = "volume",
    onLuaXunFeiEndHandler = "end", onLuaXunFeiResultHandler = "result", onLuaXunFeiErrorHandler = "error",
    onLuaXunFeiEventHandler = "event"}
local watch = {}
local codes = {}

function watch:update()
    if #codes == 1 and not self.recording then
        self.recording = true
        check.eq(codes[1], 7, "an event call set by the scripts runs on the main thread, a frame later")
        local sdk = Qolibs.SDKManager.Ins
        sdk:RegisterXunfeiLuaFunc()
        sdk:SetXunFeiAudioDir(os.getenv("QO_SPEECH_DIR"))
        sdk:StartSpeechRecognizer("rec1", "3000", "zh_cn", "8000", "1", "5000", "5000")
    end
end

function main()
    local table = {}
    for handler, short in pairs(names) do
        table[handler] = function(msg)
            print("SPEECH " .. short .. "|" .. msg)
            if short == "result" or short == "error" or short == "event" then
                check.done()
                Qolibs.SDKManager.Ins:CloseApplication()
            end
        end
    end
    Qolibs.SDKManager.Ins.LuaSdkTable = table

    check.eq(XunFeiSdk.GetTTSParams(TtsVoice.XuJiu),
        "text_encoding = utf8, engine_type = cloud, sample_rate = 16000, voice_name = aisjiuxu", "GetTTSParams")
    local clip = XunFeiSdk.Tts("你好", 0)
    check.eq(clip and clip.samples, 240, "Tts(text, voice) gives a clip of the audio received")
    check.eq(clip and clip.frequency, 16000, "at the rate its header declares")
    check.eq(XunFeiSdk.Asr(""), nil, "Asr(path) refuses an empty path")
    check.eq(XunFeiSdk.GetWaveHeader(100).DataSize, 56, "GetWaveHeader")

    XunFeiSdk.SetEventCall(function(code) codes[#codes + 1] = code end)
    XunFeiSdk.OnErrorEvent(7)
    check.eq(#codes, 0, "the event call waits for the main thread")
    Qolibs.LuaLoopTick.Instance:SetLuaTable(watch)
end
