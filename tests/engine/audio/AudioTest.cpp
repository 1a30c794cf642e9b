#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {

// A PCM WAV file in memory: 16-bit, the given rate and channels, interleaved samples.
std::string MakeWavOf(int rate, int channels, const std::vector<int16_t>& samples) {
    std::string w;
    // Writes the low byte first, as RIFF requires, whatever the byte order of the machine: 16
    // becomes 10 00 00 00 in hex.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            w += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        w += static_cast<char>(v & 0xff);
        w += static_cast<char>(v >> 8);
    };
    // `samples` already counts every channel, so two bytes for each entry is the whole size.
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    w += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36. With 100 mono samples the field holds 236.
    u32(36 + data);
    w += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 48 kHz stereo gives 192000 and 4.
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    w += "data";
    u32(data);
    for (int16_t v : samples)
        u16(static_cast<uint16_t>(v));
    return w;
}

// Every sample `value`.
std::string MakeWav(int rate, int channels, int frames, int16_t value) {
    return MakeWavOf(rate, channels,
                     std::vector<int16_t>(static_cast<std::size_t>(frames * channels), value));
}

// A clip of `seconds` of constant level in the mix format.
std::shared_ptr<AudioClip> Tone(float seconds, float level = 0.5f) {
    // Rounded to the nearest frame, since a float product just below a whole number would
    // otherwise lose one.
    int frames = static_cast<int>(seconds * AudioClip::kSampleRate + 0.5f);
    return AudioClip::FromSamples(std::vector<float>(static_cast<std::size_t>(frames) * 2, level),
                                  "tone");
}

TEST(AudioClip, LoadsAWavIntoTheMixFormat) {
    // 0.1 s of mono 22050 Hz becomes 0.1 s of stereo 48 kHz at the same level.
    auto clip = AudioClip::LoadWav(MakeWav(22050, 1, 2205, 16384), "tiny.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.1f, 0.002f);
    // 2205 frames * 48000 / 22050 is 4800; the tolerance leaves room for the resampler's edges.
    EXPECT_NEAR(clip->frames(), 4800, 10);
    int mid = clip->frames() / 2;
    // 16384 / 32768 is 0.5. The mono level must arrive in both channels, and the middle of the
    // clip is clear of any resampling effects at its ends.
    EXPECT_NEAR(clip->samples()[mid * 2], 0.5f, 0.01f);
    EXPECT_NEAR(clip->samples()[mid * 2 + 1], 0.5f, 0.01f);

    auto same = AudioClip::LoadWav(MakeWav(48000, 2, 480, -8192), "native.wav");
    ASSERT_NE(same, nullptr);
    // Rate and channels already fit, so the frame count must be exact here.
    EXPECT_EQ(same->frames(), 480);
    EXPECT_NEAR(same->samples()[10], -0.25f, 1e-4);
}

TEST(AudioClip, WavsAtTheMixRateGiveSdlsConvertedSamples) {
    // 16-bit clips at 48 kHz are widened by our own loop: it must agree with SDL's converter
    // sample for sample, channels kept apart, the extremes included.
    std::vector<int16_t> ramp;
    // Climbs from -32768 to 32523 in steps of 109. With the two extremes added there are 602
    // samples, an even number, so they also split into 301 whole stereo frames.
    for (int i = 0; i < 600; ++i)
        ramp.push_back(static_cast<int16_t>(i * 109 - 32768));
    ramp.push_back(32767);
    ramp.push_back(-32768);
    for (int channels : {1, 2})
        for (bool extraChunk : {false, true}) {
            SCOPED_TRACE(channels);
            SCOPED_TRACE(extraChunk);
            // Offset 36 is where the data chunk starts. The inserted text needs its explicit
            // length of 12 because it contains zero bytes. It states a length of 3 but takes up 4,
            // so a loader that ignores the padding looks for the next chunk one byte too early.
            std::string wav = MakeWavOf(48000, channels, ramp);
            // A chunk of odd length between the format and the samples, padded to an even one.
            if (extraChunk) wav.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));
            auto clip = AudioClip::LoadWav(wav, "ramp.wav");
            ASSERT_NE(clip, nullptr);
            SDL_AudioCVT cvt;
            // SDL returns 1 when a conversion is needed, 0 when none is and a negative value on
            // error, so only a positive result will do.
            ASSERT_GT(SDL_BuildAudioCVT(&cvt, AUDIO_S16LSB, static_cast<Uint8>(channels), 48000,
                                        AUDIO_F32SYS, 2, 48000),
                      0);
            // SDL converts in place, so the buffer must hold the input size times len_mult and not
            // just the input.
            std::vector<Uint8> work(ramp.size() * 2 * static_cast<std::size_t>(cvt.len_mult));
            std::memcpy(work.data(), ramp.data(), ramp.size() * 2);
            cvt.buf = work.data();
            cvt.len = static_cast<int>(ramp.size() * 2);
            ASSERT_EQ(SDL_ConvertAudio(&cvt), 0);
            // len_cvt is the converted size in bytes. Mono gives 1204 floats, as each sample is
            // doubled to stereo, and stereo gives 602.
            const std::size_t count = static_cast<std::size_t>(cvt.len_cvt) / sizeof(float);
            ASSERT_EQ(static_cast<std::size_t>(clip->frames()) * 2, count);
            std::vector<float> expected(count);
            std::memcpy(expected.data(), work.data(), count * sizeof(float));
            for (std::size_t i = 0; i < count; ++i)
                ASSERT_EQ(clip->samples()[i], expected[i]) << "sample " << i;
        }
}

TEST(AudioClip, RejectsWhatIsNotAWav) {
    LogCapture log;
    std::string wav = MakeWav(22050, 1, 100, 0);
    EXPECT_EQ(AudioClip::LoadWav("", "empty.wav"), nullptr);
    EXPECT_EQ(AudioClip::LoadWav("RIFF\x10\0\0\0WAVEjunk", "junk.wav"), nullptr);
    // Thirty bytes end inside the format chunk, before any data header.
    EXPECT_EQ(AudioClip::LoadWav(wav.substr(0, 30), "cut.wav"), nullptr);
    EXPECT_EQ(AudioClip::LoadFile("/nonexistent/clip.wav"), nullptr);
    // The refusal is logged by name, and just once.
    EXPECT_EQ(log.Count("junk.wav"), 1);
}

// The game's music: a real Ogg Vorbis stream of 38.4 s, 48 kHz stereo.
std::string MusicBytes() {
    std::string bytes, error;
    // EXPECT is used because ASSERT cannot leave a function that returns a value. The read is
    // capped at 16 MiB.
    EXPECT_TRUE(Storage::ReadFile(TWOFOLD_TEST_DATA_DIR "/../../content/audio/music_loop.ogg",
                                  bytes, 16u << 20, error))
        << error;
    return bytes;
}

TEST(AudioClip, OggKnowsItsLengthAndDecodesOnFirstUse) {
    const std::string bytes = MusicBytes();
    auto clip = AudioClip::Load(bytes, "music_loop.ogg");
    ASSERT_NE(clip, nullptr);
    // 38.4 s * 48000, asked for before any sample is.
    EXPECT_EQ(clip->frames(), 1843200);
    const float* s = clip->samples();
    // A double, because millions of small squares added up in a float would lose precision.
    double sum = 0;
    for (int i = 0; i < clip->frames() * AudioClip::kChannels; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    EXPECT_GT(sum / (clip->frames() * 2.0), 1e-4);  // sound, not silence

    // A stream cut short plays what it holds, with a length to match.
    auto cut = AudioClip::LoadOgg(std::string_view(bytes).substr(0, bytes.size() / 2), "cut.ogg");
    ASSERT_NE(cut, nullptr);
    EXPECT_GT(cut->frames(), 0);
    EXPECT_LT(cut->frames(), clip->frames());
    EXPECT_NE(cut->samples(), nullptr);
}

TEST(AudioClip, RejectsWhatIsNotOggVorbis) {
    LogCapture log;
    const std::string bytes = MusicBytes();
    EXPECT_EQ(AudioClip::LoadOgg("", "empty.ogg"), nullptr);
    EXPECT_EQ(AudioClip::LoadOgg("OggS not really a stream", "junk.ogg"), nullptr);
    // A genuine beginning, but too little of it to play.
    EXPECT_EQ(AudioClip::LoadOgg(std::string_view(bytes).substr(0, 200), "header.ogg"), nullptr);
    // The bytes are a good WAV, so null shows that Load does not fall back to the WAV reader under
    // an .ogg name.
    EXPECT_EQ(AudioClip::Load(MakeWav(48000, 1, 100, 0), "wav-named.ogg"), nullptr);
    EXPECT_EQ(log.Count("junk.ogg"), 1);
}

// Clips the decoders would choke on, or that would take far too long or much memory, are
// refused before anything is decoded, with the name logged, and the game plays without them.
TEST(AudioClip, WavsWithNoSamplesOrTooLongAreLeftOut) {
    std::string noChannels = MakeWav(22050, 1, 100, 0);
    noChannels[22] = 0;
    // Marked as ADPCM: SDL would size its output by what the header claims.
    std::string compressed = MakeWav(22050, 1, 100, 0);
    compressed[20] = 2;
    const struct {
        const char* what;
        std::string wav;
        int maxSeconds;
        bool loads;
    } cases[] = {
        {"no samples at another rate", MakeWavOf(22050, 1, {}), 30, false},
        {"half a frame at the mix rate", MakeWavOf(48000, 2, {7}), 30, false},
        {"one frame at another rate", MakeWavOf(11025, 2, {1, 2}), 30, true},
        {"an effect past its bound", MakeWav(8000, 1, 8000 * 31, 0), 30, false},
        {"the same as music", MakeWav(8000, 1, 8000 * 31, 0), 600, true},
        {"an effect at the mix rate past its bound", MakeWav(48000, 1, 48000 * 31, 0), 30, false},
        {"no channels", noChannels, 30, false},
        {"compressed samples", compressed, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto clip = AudioClip::LoadWav(c.wav, "clip.wav", c.maxSeconds);
        EXPECT_EQ(clip != nullptr, c.loads);
        if (clip) {
            EXPECT_GT(clip->frames(), 0);
            EXPECT_NE(clip->samples(), nullptr);
        } else {
            EXPECT_EQ(log.Count("clip.wav"), 1);
        }
    }
}

// The music with one header field changed; the pages' checksums are not what the decoder
// looks at.
std::string MusicWith(std::size_t packet, std::size_t offset, const std::string& bytes) {
    std::string ogg = MusicBytes();
    // The identification header fills the first page; the comment header starts the second.
    std::size_t page = 0;
    if (packet == 1) page = ogg.find("OggS", 4);
    const std::size_t body = page + 27 + static_cast<uint8_t>(ogg[page + 26]);
    ogg.replace(body + offset, bytes.size(), bytes);
    return ogg;
}

// The music's first lattice codebook (its 25th, of 8 dimensions) given 65535: the decoder
// would raise a float to that power and convert the infinity to an int.
std::string LatticeCodebookOfEveryDimension(std::string ogg) {
    // Its dimensions are the 16 bits from bit 10252 of the setup packet, which lies whole in
    // the second page.
    const std::size_t setup = ogg.find("\x05vorbis");
    constexpr std::size_t kBit = 10252;
    unsigned dimensions = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        char& byte = ogg[setup + (kBit + i) / 8];
        const unsigned bit = 1u << ((kBit + i) % 8);
        dimensions |= (static_cast<uint8_t>(byte) & bit ? 1u : 0u) << i;
        byte = static_cast<char>(static_cast<uint8_t>(byte) | bit);
    }
    EXPECT_EQ(dimensions, 8u) << "the music changed: find its first lattice codebook again";
    return ogg;
}

TEST(AudioClip, OggsWithHeadersTheDecoderWouldTrustAreLeftOut) {
    const std::string music = MusicBytes();
    const std::size_t comments =
        music.find("OggS", 4) + 27 + static_cast<uint8_t>(music[music.find("OggS", 4) + 26]);
    const std::size_t vendor = static_cast<uint8_t>(music[comments + 7]);
    const struct {
        const char* what;
        std::string ogg;
    } cases[] = {
        {"no channels", MusicWith(0, 11, std::string(1, '\0'))},
        {"a rate of 0", MusicWith(0, 12, std::string(4, '\0'))},
        {"block sizes past the format's", MusicWith(0, 28, "\xff")},
        {"a vendor string of 2 GiB", MusicWith(1, 7, "\xff\xff\xff\x7f")},
        {"two billion comments", MusicWith(1, 7 + 4 + vendor, "\xff\xff\xff\x7f")},
        {"a lattice codebook of 65535 dimensions", LatticeCodebookOfEveryDimension(music)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(AudioClip::LoadOgg(c.ogg, "hostile.ogg"), nullptr);
        EXPECT_EQ(log.Count("hostile.ogg"), 1);
    }
    // Past the music's bound, and an effect's.
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadOgg(MusicBytes(), "long.ogg", 30), nullptr);
    EXPECT_TRUE(log.Contains("longer than 30 seconds"));
}

// Files found by fuzzing, both refused: an Ogg stream that takes the decoder down an error
// path of its own, which left its scratch memory behind (the leak checker fails the test
// should it come back), and a WAV whose data chunk claims 3.7 GB in a file of 991 bytes, which
// SDL's reader would allocate and then play truncated.
TEST(AudioClip, FilesTheDecodersWouldLeakOrOverspendOnAreHandledInBounds) {
    for (const char* file : {"sparse_codebook_error.ogg", "data_chunk_claims_gigabytes.wav"}) {
        SCOPED_TRACE(file);
        std::string bytes, error;
        ASSERT_TRUE(Storage::ReadFile(std::string(TWOFOLD_TEST_DATA_DIR "/audio/") + file, bytes,
                                      1u << 20, error))
            << error;
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(bytes, file), nullptr);
        EXPECT_EQ(log.Count(file), 1);
    }
}

// Samples that are not finite (a float WAV can hold them, and fuzzing found a Vorbis stream
// that decodes to them) are silenced: one NaN in a voice would poison the whole mix.
TEST(AudioClip, SamplesThatAreNotFiniteAreSilenced) {
    // Four 32-bit float samples at 22050 Hz, mono: the 16-bit file's header, its fields
    // rewritten.
    std::string wav = MakeWav(22050, 1, 4, 0);
    const float values[] = {0.5f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -0.25f};
    wav.replace(44, 8, reinterpret_cast<const char*>(values), sizeof values);
    const auto put32 = [&wav](std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    put32(4, 36 + sizeof values);
    wav[20] = 3;  // IEEE float
    put32(28, 22050 * 4);
    wav[32] = 4;
    wav[34] = 32;
    put32(40, sizeof values);
    std::string ogg, error;
    ASSERT_TRUE(Storage::ReadFile(TWOFOLD_TEST_DATA_DIR "/audio/nonfinite_samples.ogg", ogg,
                                  1u << 20, error))
        << error;
    LogCapture log;
    for (const auto& [name, bytes] :
         {std::pair<const char*, std::string>{"float.wav", wav}, {"nonfinite.ogg", ogg}}) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(bytes, name);
        ASSERT_NE(clip, nullptr);
        const float* s = clip->samples();
        int finite = 0;
        for (int i = 0; i < clip->frames() * AudioClip::kChannels; ++i)
            finite += std::isfinite(s[i]) ? 1 : 0;
        EXPECT_EQ(finite, clip->frames() * AudioClip::kChannels);
    }
}

// The scene is declared first because the driver and the source are both built on it.
struct SilentAudioTest : ::testing::Test {
    Scene scene;
    HeadlessDriver driver{scene};  // 1/60 s frames
    AudioSource& source = scene.CreateObject("speaker").AddComponent<AudioSource>();

    // Frames until the source stops (at most 1000).
    int FramesUntilStopped() {
        int n = 0;
        // The cap turns a source that never stops into a wrong count instead of a hang.
        while (source.isPlaying() && n < 1000) {
            driver.RunFrame();
            ++n;
        }
        return n;
    }
};

TEST_F(SilentAudioTest, SourceStopsAfterItsClipLengthDividedByPitch) {
    ASSERT_TRUE(scene.GetOrAddSystem<AudioSystem>().silent());
    struct Case {
        float seconds, pitch;
        int frames;
    };
    // The expected count is seconds / pitch * 60: 0.1 s at pitch 0.5 lasts 0.2 s, which is 12
    // frames.
    for (Case c :
         {Case{0.5f, 1.f, 30}, Case{0.5f, 2.f, 15}, Case{0.1f, 0.5f, 12}, Case{1.f, 1.f, 60}}) {
        source.SetClip(Tone(c.seconds));
        source.SetPitch(c.pitch);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(FramesUntilStopped(), c.frames) << c.seconds << " s at pitch " << c.pitch;
    }
}

TEST_F(SilentAudioTest, LoopStopDisableAndTimeScale) {
    source.SetClip(Tone(0.1f));
    source.SetLoop(true);
    source.Play();
    // A full second, ten times the length of the clip, so only looping can keep it playing.
    driver.RunFrames(60);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    // A paused game (time scale 0) does not hold sounds: they run in unscaled time.
    source.SetLoop(false);
    source.Play();
    Time::SetTimeScale(0);
    EXPECT_EQ(FramesUntilStopped(), 6);
    // The time scale is static and outlives this scene, so it has to be put back.
    Time::SetTimeScale(1);

    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    {
        LogCapture log;
        source.Play();  // inactive sources do not play
        EXPECT_FALSE(source.isPlaying());
        EXPECT_TRUE(log.Contains("disabled audio source"));
    }
    source.gameObject().SetActive(true);
    source.Play();
    scene.Destroy(&source.gameObject());
    driver.RunFrame();
    // The system is asked, as `source` must not be used once its object is destroyed.
    EXPECT_EQ(scene.GetSystem<AudioSystem>()->PlayingVoices(), 0);
}

TEST(AudioMixer, MixesVoicesWithVolumeAndPitch) {
    AudioSystem mixer;
    auto clip = Tone(0.01f, 0.5f);  // 480 frames
    auto a = mixer.CreateVoice(), b = mixer.CreateVoice();
    mixer.Play(a, clip, 1.f, 1.f, false);
    mixer.Play(b, clip, 0.5f, 2.f, false);
    std::vector<float> out(2 * 300, 0.f);
    mixer.Mix(out.data(), 300);
    // 0.5 * 1 from the first voice plus 0.5 * 0.5 from the second.
    EXPECT_NEAR(out[0], 0.75f, 1e-5);       // both voices
    EXPECT_NEAR(out[2 * 250], 0.5f, 1e-5);  // b at double speed ended after 240 frames
    EXPECT_TRUE(mixer.IsPlaying(a));
    EXPECT_FALSE(mixer.IsPlaying(b));
    // Cleared so that nothing left from the first buffer can pass for new output.
    std::fill(out.begin(), out.end(), 0.f);
    mixer.Mix(out.data(), 300);
    EXPECT_NEAR(out[2 * 100], 0.5f, 1e-5);
    // 480 frames less the 300 already mixed leave 180, so frame 200 must be silent.
    EXPECT_EQ(out[2 * 200], 0.f);  // a ended at frame 180 of this buffer
    EXPECT_FALSE(mixer.IsPlaying(a));
    mixer.ReleaseVoice(a);
    EXPECT_EQ(mixer.CreateVoice(), a);  // slots are reused
}

TEST(AudioMixer, AVoiceOnMusicStillDecodingWaitsForItsFramesAndSkipsNone) {
    AudioSystem mixer;
    auto music = AudioClip::Load(MusicBytes(), "music_loop.ogg");
    ASSERT_NE(music, nullptr);
    music->StartDecoding();
    const auto voice = mixer.CreateVoice();
    mixer.Play(voice, music, 1.f, 1.f, false);
    // Mixed as fast as the loop goes, well ahead of the decoding: each buffer is either held
    // back (silent) or the music's next frames, in order.
    constexpr int kBlock = 480;
    std::vector<std::vector<float>> blocks;
    // At least 200 buffers, or 2 s of sound, are mixed even if decoding finishes at once, so there
    // is something to compare.
    while (music->readyFrames() < music->frames() || blocks.size() < 200) {
        blocks.emplace_back(2 * kBlock, 0.f);
        mixer.Mix(blocks.back().data(), kBlock);
    }
    const float* s = music->samples();
    std::size_t at = 0;
    for (const auto& b : blocks) {
        // `at` moves on only when a buffer matches, so a skipped or repeated stretch fails at the
        // next audible buffer. One filled only in part fails too, being neither a match nor all
        // zero.
        if (std::equal(b.begin(), b.end(), s + at)) {
            at += b.size();
            continue;
        }
        ASSERT_TRUE(std::all_of(b.begin(), b.end(), [](float v) { return v == 0.f; }))
            << "a buffer neither held back nor the next frames, at sample " << at;
    }
    // Rules out a voice that was held back throughout.
    EXPECT_GT(at, 0u);
}

TEST(AudioMixer, LimiterHoldsALoudSumUnderFullScaleAndLeavesQuietOnesAlone) {
    AudioSystem mixer;
    auto clip = Tone(0.2f, 0.5f);
    std::vector<float> out(2 * 4800);
    auto peak = [&] {
        float p = 0;
        for (float v : out)
            p = std::max(p, std::abs(v));
        return p;
    };
    // The clip lasts 9600 frames, exactly two buffers, so this voice still sounds all through the
    // second one.
    mixer.Play(mixer.CreateVoice(), clip, 1.f, 1.f, false);
    mixer.Render(out.data(), 4800);
    // Render must leave a sum below the ceiling exactly as it was.
    EXPECT_FLOAT_EQ(peak(), 0.5f);
    for (int i = 0; i < 3; ++i)  // four voices sum to 2.0
        mixer.Play(mixer.CreateVoice(), clip, 1.f, 1.f, false);
    mixer.Render(out.data(), 4800);
    EXPECT_LE(peak(), AudioSystem::kCeiling + 1e-6f);
    EXPECT_GT(out[2 * 4799], 0.85f);  // held at the ceiling, not ducked to nothing
}

TEST(AudioDevice, DummyDriverPlaysAndAMissingDriverFallsBackToSilence) {
    {
        // SDL reads the variable when the device is opened, so it is set before the system is
        // built.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        LogCapture log;
        AudioSystem failed(true);
        EXPECT_TRUE(failed.silent());
        EXPECT_TRUE(log.Contains("sound is silent"));
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Scene scene;
    AudioSystem* system;
    {
        LogCapture quiet;
        system = &scene.AddSystem<AudioSystem>(true);
    }
    // A machine without the dummy driver skips the rest, which needs a running device.
    if (system->silent()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    auto& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
    source.SetClip(Tone(0.05f));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // The device's thread plays it out in real time.
    for (int i = 0; i < 200 && source.isPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait allows about 2 s for a clip of 50 ms, so a slow machine does not fail the test.
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
