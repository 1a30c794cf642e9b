#include "engine/audio/AudioClip.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Storage.h"

namespace engine {

namespace {

// Silences samples that are not finite: a float WAV or a hostile Vorbis stream can hold them,
// and one NaN in a voice would poison the whole mix.
void MakeFinite(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(samples[i])) samples[i] = 0.f;
}

// Decides both which WAVs may stay encoded in FindPlainPcm16 and which data takes the short path
// in ConvertToMix; the two must agree, as Widen relies on that path.
bool IsPlainPcm16(SDL_AudioFormat format, int channels, int rate) {
    return format == AUDIO_S16LSB && rate == AudioClip::kSampleRate &&
           (channels == 1 || channels == 2);
}

// Samples in any format SDL converts, to the mix format; false (logged) if it cannot.
bool ConvertToMix(SDL_AudioFormat format, int channels, int rate, const Uint8* data,
                  std::size_t len, const std::string& name, std::vector<float>& samples) {
    if (len > static_cast<std::size_t>(INT32_MAX) / 8) {
        Log::Error("audio: " + name + " is too large");
        return false;
    }
    // What the shipped clips are, 16-bit at the mix rate, widened here: the same samples as
    // SDL's converter, several times faster.
    if (IsPlainPcm16(format, channels, rate)) {
        const std::size_t count = len / 2;
        samples.resize(count / static_cast<std::size_t>(channels) * AudioClip::kChannels);
        for (std::size_t i = 0, o = 0; i + static_cast<std::size_t>(channels) <= count;) {
            for (int c = 0; c < AudioClip::kChannels; ++c) {
                const std::size_t k = i + static_cast<std::size_t>(channels == 2 ? c : 0);
                const auto v = static_cast<int16_t>(data[2 * k] | (data[2 * k + 1] << 8));
                samples[o++] = static_cast<float>(v) * (1.f / 32768.f);
            }
            i += static_cast<std::size_t>(channels);
        }
        return true;
    }
    SDL_AudioCVT cvt;
    int need = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                 AudioClip::kChannels, AudioClip::kSampleRate);
    if (need < 0) {
        Log::Error("audio: " + name +
                   " has a sample format that cannot be converted: " + SDL_GetError());
        return false;
    }
    std::vector<Uint8> work;
    std::size_t outBytes = len;
    if (need == 0) {
        work.assign(data, data + len);
    } else {
        cvt.len = static_cast<int>(len);
        work.resize(len * static_cast<std::size_t>(cvt.len_mult));
        std::memcpy(work.data(), data, len);
        cvt.buf = work.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("audio: converting " + name + " failed: " + SDL_GetError());
            return false;
        }
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    samples.resize(outBytes / sizeof(float));
    if (!samples.empty()) std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    MakeFinite(samples.data(), samples.size());
    return true;
}

// Whether a stream of this layout and length can be played and stays within maxSeconds;
// logs why not. Checked before anything is decoded or converted.
bool Playable(const std::string& name, int channels, long long rate, long long frames,
              int maxSeconds) {
    if (channels < 1 || channels > 8 || rate < 8000 || rate > 192000) {
        Log::Error("audio: " + name + " has " + std::to_string(channels) + " channels at " +
                   std::to_string(rate) + " Hz, which cannot be played; it is left out");
        return false;
    }
    if (frames <= 0) {
        Log::Error("audio: " + name + " holds no samples; it is left out");
        return false;
    }
    if (frames / rate >= maxSeconds) {
        Log::Error("audio: " + name + " is longer than " + std::to_string(maxSeconds) +
                   " seconds; it is left out");
        return false;
    }
    return true;
}

uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The first `count` packets of the stream's first logical bitstream, put together from its
// pages; false when the pages are cut short or malformed before that.
bool FirstOggPackets(std::string_view b, int count, std::vector<std::string>& packets) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(b.data());
    std::size_t at = 0;
    bool first = true;
    uint32_t serial = 0;
    std::string packet;
    while (static_cast<int>(packets.size()) < count) {
        if (b.size() - at < 27 || b.substr(at, 4) != "OggS" || bytes[at + 4] != 0) return false;
        const uint32_t pageSerial = Le32(bytes + at + 14);
        if (first) serial = pageSerial;
        first = false;
        const std::size_t segments = bytes[at + 26];
        if (b.size() - at - 27 < segments) return false;
        const uint8_t* lacing = bytes + at + 27;
        std::size_t body = at + 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            if (b.size() - body < lacing[i]) return false;
            if (pageSerial == serial) {
                packet.append(b.data() + body, lacing[i]);
                if (lacing[i] < 255) {
                    packets.push_back(std::move(packet));
                    packet.clear();
                    if (static_cast<int>(packets.size()) == count) return true;
                }
            }
            body += lacing[i];
        }
        at = body;
    }
    return true;
}

// Reads a Vorbis packet's bits, least significant first; past the end every read fails.
class BitReader {
public:
    explicit BitReader(std::string_view bytes) : _bytes(bytes) {}
    bool Read(int bits, uint64_t& out) {
        out = 0;
        if (static_cast<uint64_t>(bits) > _bytes.size() * 8 - _at) return false;
        for (int i = 0; i < bits; ++i, ++_at)
            out |= static_cast<uint64_t>((static_cast<uint8_t>(_bytes[_at / 8]) >> (_at % 8)) & 1)
                   << i;
        return true;
    }
    void Skip(std::size_t bytes) { _at += 8 * bytes; }

private:
    std::string_view _bytes;
    std::size_t _at = 0;
};

int BitsOf(uint64_t v) {
    int n = 0;
    for (; v; v >>= 1)
        ++n;
    return n;
}

// The largest r with r^dimensions <= entries (the count of a lattice codebook's values).
uint64_t LatticeValues(uint64_t entries, uint64_t dimensions) {
    uint64_t r = 1;
    for (;; ++r) {
        uint64_t power = 1;
        for (uint64_t d = 0; d < dimensions && power <= entries; ++d)
            power *= r + 1;
        if (power > entries) return r;
    }
}

// The setup header's codebooks, walked as the decoder reads them: each must have entries and
// dimensions, tables the decoder can size in an int, and a lattice of few enough dimensions
// that its float arithmetic stays finite (one of 65535 made it convert an infinity to an int).
bool CodebooksSound(const std::string& setup) {
    if (setup.size() < 8 || setup.compare(0, 7, "\x05vorbis") != 0) return false;
    BitReader bits(setup);
    bits.Skip(7);
    uint64_t count = 0, v = 0;
    if (!bits.Read(8, count)) return false;
    for (uint64_t book = 0; book <= count; ++book) {
        uint64_t sync = 0, dimensions = 0, entries = 0, ordered = 0;
        if (!bits.Read(24, sync) || sync != 0x564342 || !bits.Read(16, dimensions) ||
            !bits.Read(24, entries) || !bits.Read(1, ordered))
            return false;
        if (dimensions == 0 || entries == 0 || entries * dimensions > (1u << 24)) return false;
        if (!ordered) {
            uint64_t sparse = 0;
            if (!bits.Read(1, sparse)) return false;
            for (uint64_t e = 0; e < entries; ++e) {
                uint64_t used = 1;
                if (sparse && !bits.Read(1, used)) return false;
                if (used && !bits.Read(5, v)) return false;
            }
        } else {
            uint64_t length = 0;
            if (!bits.Read(5, length)) return false;
            for (uint64_t e = 0; e < entries; ++length) {
                if (length >= 31 || !bits.Read(BitsOf(entries - e), v) || v > entries - e)
                    return false;
                e += v;
            }
        }
        uint64_t lookup = 0;
        if (!bits.Read(4, lookup) || lookup > 2) return false;
        if (lookup == 0) continue;
        // A lattice's size is found with floats raised to the dimensions: past 64 of them the
        // power overflows (a real lattice of 2^24 entries at most has 24).
        if (lookup == 1 && dimensions > 64) return false;
        uint64_t valueBits = 0;
        if (!bits.Read(32, v) || !bits.Read(32, v) || !bits.Read(4, valueBits) || !bits.Read(1, v))
            return false;
        const uint64_t values =
            lookup == 1 ? LatticeValues(entries, dimensions) : entries * dimensions;
        for (uint64_t i = 0; i < values; ++i)
            if (!bits.Read(static_cast<int>(valueBits) + 1, v)) return false;
    }
    return true;
}

// The Vorbis headers (identification, comment, the setup's codebooks), checked where the
// decoder trusts them: block sizes it allocates by, string lengths and counts that must lie
// inside their packet (a length near 2^31 made it ask for a negative allocation), and the
// codebooks' sizes. Logs the fault.
bool VorbisHeadersSound(std::string_view bytes, const std::string& name) {
    std::vector<std::string> packets;
    const char* fault = nullptr;
    if (!FirstOggPackets(bytes, 3, packets)) {
        fault = "its first pages are cut short or malformed";
    } else {
        const std::string& id = packets[0];
        const auto* p = reinterpret_cast<const uint8_t*>(id.data());
        const int small = id.size() >= 30 ? p[28] & 15 : 0,
                  large = id.size() >= 30 ? p[28] >> 4 : 0;
        if (id.size() < 30 || id.compare(0, 7, "\x01vorbis") != 0 || Le32(p + 7) != 0 ||
            small < 6 || large > 13 || small > large || (p[29] & 1) == 0) {
            fault = "its identification header is malformed";
        } else {
            const std::string& c = packets[1];
            const auto* q = reinterpret_cast<const uint8_t*>(c.data());
            std::size_t at = 7;
            auto take = [&](std::size_t n) {
                if (c.size() - at < n) return false;
                at += n;
                return true;
            };
            bool ok = c.size() >= 7 && c.compare(0, 7, "\x03vorbis") == 0 && take(4) &&
                      take(Le32(q + at - 4)) && take(4);
            if (ok) {
                const uint32_t comments = Le32(q + at - 4);
                ok = comments <= (c.size() - at) / 4;
                for (uint32_t i = 0; ok && i < comments; ++i)
                    ok = take(4) && take(Le32(q + at - 4));
            }
            if (!ok)
                fault = "its comment header is malformed";
            else if (!CodebooksSound(packets[2]))
                fault = "its codebooks are malformed";
        }
    }
    if (!fault) return true;
    Log::Error("audio: " + name + " is not a readable Ogg Vorbis stream: " + fault +
               "; it is left out");
    return false;
}

// Where the samples of a plain WAV file lie (PCM, 16-bit, at the mix rate, mono or stereo),
// found by walking its chunks; false for anything else, which SDL's reader then decides on.
bool FindPlainPcm16(std::string_view b, std::size_t& offset, std::size_t& size, int& channels) {
    // These readers do not check bounds; the length tests in the loop below must come before each
    // use.
    auto u16 = [&b](std::size_t at) {
        return static_cast<unsigned>(static_cast<uint8_t>(b[at])) |
               static_cast<unsigned>(static_cast<uint8_t>(b[at + 1])) << 8;
    };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return false;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::size_t length = u32(at + 4), body = at + 8;
        // Written as a subtraction because body + length could wrap with a huge length. The loop
        // condition guarantees that body is not past the end.
        if (length > b.size() - body) return false;  // cut short
        if (id == "fmt ") {
            // The last field read here is the two bytes at offset 14, so 16 bytes are the least
            // that will do.
            if (length < 16) return false;
            channels = static_cast<int>(u16(body + 2));
            format = u16(body) == 1 && u16(body + 14) == 16 &&
                     IsPlainPcm16(AUDIO_S16LSB, channels, static_cast<int>(u32(body + 4)));
            if (!format) return false;
        } else if (id == "data") {
            // An accepted format chunk must have come first, which also makes the channel count 1
            // or 2 and the remainder below well defined. A stereo length of 1003 is cut to 1000,
            // whole frames of four bytes.
            const std::size_t frame = 2u * static_cast<std::size_t>(channels);
            if (!format || length < frame) return false;
            offset = body;
            size = length - length % frame;
            return true;
        }
        // RIFF chunks are padded to an even length: one of 5 bytes is followed by a padding byte,
        // so 6 are skipped.
        at = body + length + (length & 1);
    }
    return false;
}

// The decoder works in memory of ours: its setup and scratch come out of one block of this
// size, so a stream cannot make it ask for more, and the buffers an error path of its own
// forgets are freed with the block. Far more than our streams need (about 200 KiB).
constexpr std::size_t kVorbisMemoryBytes = 2u << 20;

// Opens the stream on `memory`, which must outlive the decoder.
stb_vorbis* OpenVorbis(std::string_view bytes, std::vector<char>& memory, int& error) {
    memory.resize(kVorbisMemoryBytes);
    const stb_vorbis_alloc alloc{memory.data(), static_cast<int>(memory.size())};
    return stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()), &error, &alloc);
}

// A WAV file for SDL's reader, checked first: uncompressed samples only (integer PCM or 32-bit
// float; SDL sizes its output for compressed ones by what the header claims, gigabytes for
// a hostile one), a layout and rate that play, and a length within maxSeconds. Logs the fault.
bool WavHeaderSound(std::string_view b, const std::string& name, int maxSeconds) {
    const auto* p = reinterpret_cast<const uint8_t*>(b.data());
    auto u16 = [p](std::size_t at) { return static_cast<unsigned>(p[at] | p[at + 1] << 8); };
    const char* fault = "it is not a RIFF WAVE file";
    int channels = 0;
    long long rate = 0, frameBytes = 0;
    bool format = false;
    if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE") {
        fault = "it has no sample format before its samples";
        for (std::size_t at = 12; at + 8 <= b.size();) {
            const std::string_view id = b.substr(at, 4);
            const std::size_t length = Le32(p + at + 4), body = at + 8;
            const std::size_t inFile = std::min(length, b.size() - body);
            if (id == "fmt ") {
                if (inFile < 16) break;
                const unsigned tag = u16(body), bits = u16(body + 14);
                channels = static_cast<int>(u16(body + 2));
                rate = Le32(p + body + 4);
                frameBytes = static_cast<long long>(channels) * (bits / 8);
                const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
                if (!pcm && !(tag == 3 && bits == 32)) {
                    fault = "its samples are compressed or of an unknown format";
                    break;
                }
                format = true;
            } else if (id == "data") {
                if (!format) break;
                // SDL takes the length the chunk claims, however much less the file holds.
                if (length > inFile) {
                    fault = "its samples are cut short";
                    break;
                }
                return Playable(name, channels, rate,
                                frameBytes > 0 ? static_cast<long long>(inFile) / frameBytes : 0,
                                maxSeconds);
            }
            if (length > b.size() - body) break;
            at = body + length + (length & 1);
        }
    }
    Log::Error("audio: " + name + " is not a readable WAV: " + fault + "; it is left out");
    return false;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Far past any clip of the game, the music loop included; a larger file is broken.
constexpr std::size_t kMaxClipBytes = 64u << 20;
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> interleaved,
                                                  std::string name) {
    // Cuts an incomplete last frame, so that the sample count stays a multiple of kChannels.
    if (interleaved.size() % kChannels != 0)
        interleaved.resize(interleaved.size() - interleaved.size() % kChannels);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(interleaved), std::move(name)));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::string_view bytes, std::string name,
                                              int maxSeconds) {
    return LoadOwnedWav(std::string(bytes), std::move(name), maxSeconds);
}

std::shared_ptr<AudioClip> AudioClip::LoadOwnedWav(std::string bytes, std::string name,
                                                   int maxSeconds) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::Error("audio: " + name + " is too large");
        return nullptr;
    }
    // What the shipped clips are, 16-bit at the mix rate: kept as they are and widened when
    // first played, since most are never heard in a short session (and none headless).
    std::size_t offset = 0, size = 0;
    int channels = 0;
    if (FindPlainPcm16(bytes, offset, size, channels)) {
        if (!Playable(name, channels, kSampleRate, static_cast<long long>(size) / (2LL * channels),
                      maxSeconds))
            return nullptr;
        auto clip = std::shared_ptr<AudioClip>(new AudioClip({}, std::move(name)));
        clip->_encoded = std::move(bytes);
        clip->_pcmOffset = offset;
        clip->_pcmChannels = channels;
        clip->_frames =
            static_cast<int>(size / (std::size_t{2} * static_cast<std::size_t>(channels)));
        return clip;
    }
    if (!WavHeaderSound(bytes, name, maxSeconds)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        Log::Error("audio: " + name + " is not a readable WAV: " + SDL_GetError());
        return nullptr;
    }
    const long long frameBytes = static_cast<long long>(SDL_AUDIO_BITSIZE(spec.format) / 8) *
                                 std::max<int>(spec.channels, 1);
    std::vector<float> samples;
    const bool ok = Playable(name, spec.channels, spec.freq, frameBytes > 0 ? len / frameBytes : 0,
                             maxSeconds) &&
                    ConvertToMix(spec.format, spec.channels, spec.freq, buf, len, name, samples);
    SDL_FreeWAV(buf);
    return ok ? FromSamples(std::move(samples), std::move(name)) : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadOgg(std::string_view bytes, std::string name,
                                              int maxSeconds) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::Error("audio: " + name + " is too large");
        return nullptr;
    }
    if (!VorbisHeadersSound(bytes, name)) return nullptr;
    int error = 0;
    std::vector<char> memory;
    stb_vorbis* vorbis = OpenVorbis(bytes, memory, error);
    if (!vorbis) {
        Log::Error("audio: " + name + " is not a readable Ogg Vorbis stream (error " +
                   std::to_string(error) + ")");
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const unsigned length = stb_vorbis_stream_length_in_samples(vorbis);
    stb_vorbis_close(vorbis);
    const auto rate = static_cast<long long>(info.sample_rate);
    if (!Playable(name, info.channels, rate, length, maxSeconds)) return nullptr;
    const auto frames = static_cast<int>(static_cast<long long>(length) * kSampleRate / rate);
    auto clip = std::shared_ptr<AudioClip>(new AudioClip({}, std::move(name)));
    clip->_encoded.assign(bytes);
    clip->_frames = frames;
    return clip;
}

// The decoding thread uses this object, so it must end before the members go. The flag is looked
// at between blocks, which spares a wait for the rest of a long stream.
AudioClip::~AudioClip() {
    _cancel = true;
    if (_decoder.joinable()) _decoder.join();
}

// Repeated or simultaneous calls lead to one decode. A clip made from samples has no encoded bytes
// and is marked done straight away.
void AudioClip::StartDecoding() const {
    std::call_once(_decodeOnce, [this] {
        if (_encoded.empty()) {
            _done = true;
            return;
        }
        if (_pcmChannels > 0) {
            Widen();  // a plain copy: quicker than starting a thread
            return;
        }
#ifdef __EMSCRIPTEN__
        Decode();  // a page runs no threads
#else
        _decoder = std::thread([this] { Decode(); });
#endif
    });
}

// Does not start the decoding itself. The condition lets a call through at once if the work is
// already over and guards against spurious wake-ups.
void AudioClip::WaitDecoded() const {
    std::unique_lock<std::mutex> lock(_doneMutex);
    _doneChanged.wait(lock, [this] { return _done; });
}

void AudioClip::Widen() const {
    const std::size_t frame = 2u * static_cast<std::size_t>(_pcmChannels);
    if (!ConvertToMix(AUDIO_S16LSB, _pcmChannels, kSampleRate,
                      reinterpret_cast<const Uint8*>(_encoded.data() + _pcmOffset),
                      static_cast<std::size_t>(_frames) * frame, _name, _samples))
        _samples.clear();
    // Brings the buffer to the announced length in any case; after a failed conversion it is all
    // zeros, so the clip plays as silence.
    _samples.resize(static_cast<std::size_t>(_frames) * kChannels, 0.f);
    // Swapping with a temporary gives the memory back, which clear() need not do.
    std::string().swap(_encoded);
    _ready.store(_frames, std::memory_order_release);
    std::lock_guard<std::mutex> lock(_doneMutex);
    _done = true;
}

// On the decoding thread. Frames are published through _ready as they are written, so the
// mixer can start on the first block; the buffer is sized before the first publication.
void AudioClip::Decode() const {
    _samples.assign(static_cast<std::size_t>(_frames) * kChannels, 0.f);
    bool decoded = false;
    int error = 0;
    std::vector<char> memory;
    stb_vorbis* vorbis = OpenVorbis(_encoded, memory, error);
    if (vorbis) {
        const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
        if (static_cast<int>(info.sample_rate) == kSampleRate && info.channels == kChannels) {
            // Already the mix format: straight into place, block by block, up to the length
            // announced (which is not trusted further).
            int at = 0;
            while (at < _frames && !_cancel) {
                const int want = std::min(4096, _frames - at);
                const int got = stb_vorbis_get_samples_float_interleaved(
                    vorbis, kChannels, _samples.data() + static_cast<std::size_t>(at) * kChannels,
                    want * kChannels);
                if (got <= 0) break;
                MakeFinite(_samples.data() + static_cast<std::size_t>(at) * kChannels,
                           static_cast<std::size_t>(got) * kChannels);
                at += got;
                _ready.store(at, std::memory_order_release);
            }
            decoded = at > 0;
        } else {
            // Another rate or layout: decoded whole, then converted.
            const std::size_t channels = static_cast<std::size_t>(info.channels);
            const std::size_t wanted =
                static_cast<std::size_t>(_frames) * channels * info.sample_rate / kSampleRate;
            std::vector<float> pcm;
            std::vector<float> block(4096 * channels);
            while (pcm.size() < wanted + block.size() && !_cancel) {
                int got = stb_vorbis_get_samples_float_interleaved(
                    vorbis, info.channels, block.data(), static_cast<int>(block.size()));
                if (got <= 0) break;
                pcm.insert(pcm.end(), block.begin(),
                           block.begin() + static_cast<std::ptrdiff_t>(got * channels));
            }
            std::vector<float> mix;
            if (!pcm.empty() &&
                ConvertToMix(AUDIO_F32SYS, info.channels, static_cast<int>(info.sample_rate),
                             reinterpret_cast<const Uint8*>(pcm.data()), pcm.size() * sizeof(float),
                             _name, mix)) {
                // Exactly the announced length, so a voice that started on it never runs off
                // its end.
                std::copy_n(mix.begin(), std::min(mix.size(), _samples.size()), _samples.begin());
                decoded = true;
            }
        }
        stb_vorbis_close(vorbis);
    }
    if (!decoded && !_cancel) Log::Error("audio: " + _name + " could not be decoded; it is silent");
    std::string().swap(_encoded);
    _ready.store(_frames, std::memory_order_release);
    {
        std::lock_guard<std::mutex> lock(_doneMutex);
        _done = true;
    }
    _doneChanged.notify_all();
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view bytes, std::string name,
                                           int maxSeconds) {
    if (EndsWith(name, ".ogg")) return LoadOgg(bytes, std::move(name), maxSeconds);
    return LoadWav(bytes, std::move(name), maxSeconds);
}

std::shared_ptr<AudioClip> AudioClip::LoadOwned(std::string bytes, std::string name,
                                                int maxSeconds) {
    if (EndsWith(name, ".ogg")) return LoadOgg(bytes, std::move(name), maxSeconds);
    return LoadOwnedWav(std::move(bytes), std::move(name), maxSeconds);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, int maxSeconds) {
    std::string bytes, error;
    if (!Storage::ReadFile(path, bytes, kMaxClipBytes, error)) {
        Log::Error("audio: " + error);
        return nullptr;
    }
    return LoadOwned(std::move(bytes), path, maxSeconds);
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view relativePath, int maxSeconds) {
    std::string bytes;
    if (!Resources::Read(relativePath, bytes, kMaxClipBytes)) return nullptr;
    return LoadOwned(std::move(bytes), std::string(relativePath), maxSeconds);
}

}  // namespace engine
