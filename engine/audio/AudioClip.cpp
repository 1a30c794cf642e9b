#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Storage.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> interleaved,
                                                  std::string name) {
    if (interleaved.size() % kChannels != 0)
        interleaved.resize(interleaved.size() - interleaved.size() % kChannels);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(interleaved), std::move(name)));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::string_view bytes, std::string name) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::Error("audio: " + name + " is too large");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        Log::Error("audio: " + name + " is not a readable WAV: " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    int need = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                 kChannels, kSampleRate);
    if (need < 0) {
        Log::Error("audio: " + name +
                   " has a sample format that cannot be converted: " + SDL_GetError());
        SDL_FreeWAV(buf);
        return nullptr;
    }
    std::vector<Uint8> work;
    std::size_t outBytes = len;
    if (need == 0) {
        work.assign(buf, buf + len);
    } else {
        cvt.len = static_cast<int>(len);
        work.resize(static_cast<std::size_t>(len) * static_cast<std::size_t>(cvt.len_mult));
        std::memcpy(work.data(), buf, len);
        cvt.buf = work.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("audio: converting " + name + " failed: " + SDL_GetError());
            SDL_FreeWAV(buf);
            return nullptr;
        }
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    SDL_FreeWAV(buf);
    std::vector<float> samples(outBytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return FromSamples(std::move(samples), std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::string& path) {
    std::string bytes;
    if (!Storage::ReadFile(path, bytes)) {
        Log::Error("audio: cannot read " + path);
        return nullptr;
    }
    return LoadWav(bytes, path);
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view relativePath) {
    std::string bytes;
    if (!Resources::Read(relativePath, bytes)) return nullptr;
    return LoadWav(bytes, std::string(relativePath));
}

}  // namespace engine
