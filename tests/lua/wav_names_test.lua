-- The sound conversions by their script-facing names: PCM becomes a WAV and a clip and back, the
-- header the conversion wrote reads back field by field, and a file round trip keeps the samples.
-- expect-error: 12 bit depth is not supported.
local check = require("check")

local U = Qolibs.WavUtility
local A = Qolibs.WavAudioInit

-- Signed 16-bit little-endian samples.
local pcm = string.pack("<i2i2i2i2i2i2", 0, 16384, -16384, 32767, -32767, 100)

function main()
    check.eq(U.BlockSize_16Bit, 2, "WavUtility.BlockSize_16Bit")

    local wav = A.ConvertToWav(pcm, 16000, 16)
    check.eq(#wav, 44 + #pcm, "WavAudioInit.ConvertToWav puts 44 bytes in front")
    check.eq(wav:sub(1, 4) .. wav:sub(9, 16) .. wav:sub(37, 40), "RIFFWAVEfmt data", "the header's tags")
    check.eq(wav:sub(45), pcm, "the audio follows the header unchanged")
    local h = A.wavHeader
    check.eq(h.riff .. h.wave .. h.fmt .. h.data, "RIFFWAVEfmt data", "HeaderType tags")
    check.eq(h.frequency, 16000, "HeaderType.frequency")
    check.eq(h.trans_speed, 32000, "HeaderType.trans_speed")
    check.eq(h.Channels, 1, "HeaderType.Channels")
    check.eq(h.sample_bits, 16, "HeaderType.sample_bits")
    check.eq(h.wav_len, #pcm, "HeaderType.wav_len")
    check.eq(h.file_len, #wav - 8, "HeaderType.file_len")
    check.eq(A.buff:len(), 44, "WavAudioInit.buff")
    check.eq(A.InitHeader(string.rep("\0", 44) .. pcm), A.ConvertToWav(pcm), "InitHeader over 44 blank bytes")
    check.eq(A.InitHeader(string.rep("\0", 44), 8000, 8):byte(35), 8, "InitHeader with a rate and a depth")
    check.eq(A.fixedData("RIFX"), false, "fixedData refuses what is not RIFF")
    check.eq(A.fixedData(wav), true, "fixedData reads a header")
    check.fails(function() A.readWav(Qolibs.PathUtil.PersistentWPath .. "/none.wav") end, "1", "readWav: no file")

    local clip = U.ToAudioClip(wav)
    check.eq(clip.samples, 6, "ToAudioClip: one sample a value")
    check.eq(clip.frequency, 16000, "ToAudioClip: the header's rate")
    check.eq(clip.name, "wav", "ToAudioClip's default name")
    check.eq(U.ToAudioClip(wav, 0, "voice").name, "voice", "ToAudioClip with a name")
    check.eq(U.AudioClipToPcmByte(clip), pcm, "AudioClipToPcmByte gives the PCM back")
    check.fails(function() U.ToAudioClip(A.InitHeader(string.rep("\0", 46), 8000, 12)) end,
        "12 bit depth is not supported.", "ToAudioClip refuses a depth")

    local fromPcm = U.PcmBytesToAudioClip(pcm)
    check.eq(fromPcm.frequency, 8000, "PcmBytesToAudioClip at 8000 Hz by default")
    check.eq(U.PcmBytesToAudioClip(pcm, 22050, 16).frequency, 22050, "PcmBytesToAudioClip with a rate")
    local decoded = U.ByteToAudioClip(wav)
    check.eq(decoded.samples, 6, "ByteToAudioClip through libsndfile")
    check.eq(decoded.name, "new audio clip", "ByteToAudioClip's name")
    check.fails(function() U.ByteToAudioClip("not a sound") end, "WAV conversion", "ByteToAudioClip refuses junk")

    local path = Qolibs.PathUtil.PersistentWPath .. "/voice.pcm"
    U.SaveAudioClipToPcmFile(clip, path)
    local back = U.GetAudioClipByPcmFile(path)
    check.eq(U.AudioClipToPcmByte(back), pcm, "SaveAudioClipToPcmFile and GetAudioClipByPcmFile round trip")
    check.eq(U.GetAudioClipByPcmFile(path, 16000, 16).frequency, 16000, "GetAudioClipByPcmFile with a rate")
    check.eq(U.GetPcmLenByPcmFile(path), 1, "GetPcmLenByPcmFile rounds up to whole seconds")
    check.eq(U.GetPcmLenByPcmFile(path, 8000, 16), 1, "GetPcmLenByPcmFile with a rate")
    check.done()
end
