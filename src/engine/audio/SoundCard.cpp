#include "engine/audio/SoundCard.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace Engine {

SoundCard::SoundCard(Key, const Config& config) : ring_(config.ring) {}

std::unique_ptr<SoundCard> SoundCard::Open(const Config& config, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto card = std::make_unique<SoundCard>(Key{}, config);
    SDL_AudioSpec want{};
    want.freq = config.rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(config.pieceFrames);
    want.callback = &SoundCard::Callback;
    want.userdata = card.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card takes.
    card->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (card->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    card->driver_ = driver ? driver : "";
    // The card starts with the first mix, so it never waits for one before the game runs.
    return card;
}

SoundCard::~SoundCard() {
    if (device_ == 0) return;
    // Waits for a callback that is running: the ring goes after it.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const MixRing::Counts counts = ring_.GetCounts();
    if (counts.underruns > 0 || counts.dropped > 0)
        Log::Info("AUDIO - the sound card ran short " + std::to_string(counts.underruns) +
                  " times (" + std::to_string(counts.padded) + " frames of silence) and " +
                  std::to_string(counts.dropped) + " mixed frames were dropped");
}

void SoundCard::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<SoundCard*>(self)->ring_.Pull(
        std::span<float>(samples, static_cast<std::size_t>(bytes) / sizeof(float)));
}

void SoundCard::Play(std::span<const float> mix) {
    if (paused_ || mix.empty()) return;
    ring_.Push(mix);
    if (!started_) SDL_PauseAudioDevice(device_, 0);
    started_ = true;
}

void SoundCard::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // What is queued waits with the card and plays first when it resumes, so nothing mixed
    // goes unheard.
    if (started_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace Engine
