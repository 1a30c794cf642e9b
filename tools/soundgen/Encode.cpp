/*
 * Turns finished samples into WAV or Ogg Vorbis bytes in memory, and such bytes back into
 * interleaved floats. EncodeWav writes its header field by field through Put16 and Put32, and
 * DecodeWav reads the fields back at their fixed offsets. EncodeOgg passes audio through libvorbis
 * for packets and libogg for pages, and Append collects the pages. DecodeOgg uses a different
 * library, stb_vorbis, for the way back.
 */
#include "tools/soundgen/Encode.h"

#include <vorbis/vorbisenc.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace soundgen {

namespace {

// Low byte first, as RIFF wants it, whatever the byte order of the machine.
void Put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xff);
}
// Reads what Put32 wrote, starting from the highest byte; at + 3 must lie inside s. The unsigned
// cast matters: a byte of 0x80 or more could otherwise sign-extend and fill the upper bits with
// ones.
std::uint32_t Get32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

// Copies at once, because the page points into memory the ogg stream owns and reuses.
void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header),
               static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

}  // namespace

std::string EncodeWav(const Mono& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string w;
    w.reserve(44 + dataBytes);
    w += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 48000 samples make 96000 data bytes,
    // 96036 here and 96044 in all.
    Put32(w, 36 + dataBytes);
    w += "WAVEfmt ";
    Put32(w, 16);
    Put16(w, 1);  // PCM
    Put16(w, 1);  // mono
    Put32(w, kRate);
    // Bytes per second, then below it bytes per frame and bits per sample. All three follow from
    // mono 16-bit and must change together.
    Put32(w, kRate * 2);
    Put16(w, 2);
    Put16(w, 16);
    w += "data";
    Put32(w, dataBytes);
    for (double v : samples) {
        // Clamping first keeps a sample above full scale from wrapping round to the opposite sign.
        // The range is symmetric, so -1 becomes -32767.
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767);
        Put16(w, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return w;
}

std::string EncodeOgg(const Stereo& music, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, kRate, quality) != 0) {
        // Only info has been set up at this point, so only info is cleared.
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Twofold theme");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x2F0F);

    std::string out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the three headers out on pages of their own, so the audio starts on a fresh
    // page as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        Append(out, page);

    // The left side sets the length, so the right must be at least as long.
    const std::size_t frames = music.left.size();
    constexpr std::size_t kChunk = 4096;
    bool done = false;
    for (std::size_t at = 0; !done;) {
        // 10000 frames go in as 4096, 4096 and 1808; the next round finds 0 left and marks the end
        // of the stream.
        const std::size_t n = std::min(kChunk, frames - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                buffer[0][i] = static_cast<float>(music.left[at + i]);
                buffer[1][i] = static_cast<float>(music.right[at + i]);
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // One chunk may complete several blocks or none, so each stage is drained before more
        // audio goes in. The loop ends only when the page carrying the end-of-stream flag has been
        // appended.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
    }
    // Info goes last, because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool DecodeWav(const std::string& bytes, Decoded& out) {
    // Only what EncodeWav writes: 44-byte header, 16-bit PCM.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    out.channels = static_cast<int>(static_cast<unsigned char>(bytes[22]));
    out.rate = static_cast<int>(Get32(bytes, 24));
    // An odd byte at the end is ignored.
    const std::size_t count = (bytes.size() - 44) / 2;
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::int16_t v;
        std::memcpy(&v, bytes.data() + 44 + 2 * i, 2);
        // The divisor is 32768 where EncodeWav multiplies by 32767, so a full-scale sample comes
        // back just under 1.
        out.samples[i] = static_cast<float>(v) / 32768.f;
    }
    return true;
}

bool DecodeOgg(const std::string& bytes, Decoded& out) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return false;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    out.channels = info.channels;
    out.rate = static_cast<int>(info.sample_rate);
    std::vector<float> block(static_cast<std::size_t>(4096 * out.channels));
    for (;;) {
        // Takes the room in floats but returns frames per channel, hence the multiplication by
        // channels below.
        const int frames = stb_vorbis_get_samples_float_interleaved(v, out.channels, block.data(),
                                                                    static_cast<int>(block.size()));
        if (frames <= 0) break;
        // Appends to what out already holds, unlike DecodeWav, which resizes and overwrites; start
        // with an empty Decoded.
        out.samples.insert(out.samples.end(), block.begin(), block.begin() + frames * out.channels);
    }
    stb_vorbis_close(v);
    return !out.samples.empty();
}

}  // namespace soundgen
