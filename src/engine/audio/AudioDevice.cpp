#include "engine/audio/AudioDevice.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

// Mixing in blocks keeps the scratch buffer small whatever the frame length.
constexpr std::int64_t kMixBlock = 4096;

ALCcontext* CreateContext(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) return nullptr;
    if (!alcMakeContextCurrent(context)) {
        alcDestroyContext(context);
        return nullptr;
    }
    return context;
}

// What OpenAL Soft and alsa-lib print on their own while they look for a sound card.
bool IsLibraryChatter(std::string_view line) {
    for (std::string_view prefix : {"ALSA lib ", "AL lib: ", "[ALSOFT] "}) {
        if (line.starts_with(prefix)) return true;
    }
    return false;
}

// Without a sound card, the sound libraries print a dozen lines of their probing straight to
// stderr before our own one-line explanation. While the card is probed, stderr goes to a
// scratch file; afterwards the libraries' lines go to the debug log and anything else (our own
// lines among it) on to stderr as it came. A player who set ALSOFT_LOGLEVEL asked to see them.
class ProbeOutput {
public:
    ProbeOutput() {
        if (std::getenv("ALSOFT_LOGLEVEL")) return;
        std::fflush(stderr);
        capture_ = std::tmpfile();
        if (!capture_) return;
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ < 0 || ::dup2(::fileno(capture_), STDERR_FILENO) < 0) {
            if (saved_ >= 0) ::close(saved_);
            saved_ = -1;
            std::fclose(capture_);
            capture_ = nullptr;
        }
    }
    ProbeOutput(const ProbeOutput&) = delete;
    ProbeOutput& operator=(const ProbeOutput&) = delete;
    ~ProbeOutput() {
        if (!capture_) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        std::rewind(capture_);
        std::string line;
        for (int c = std::fgetc(capture_); c != EOF; c = std::fgetc(capture_)) {
            line += static_cast<char>(c);
            if (c == '\n') Pass(line);
        }
        Pass(line);
        std::fclose(capture_);
    }

private:
    static void Pass(std::string& line) {
        if (line.empty()) return;
        if (IsLibraryChatter(line)) {
            if (line.back() == '\n') line.pop_back();
            Log::Debug("AUDIO - " + line);
        } else {
            std::fputs(line.c_str(), stderr);
        }
        line.clear();
    }

    std::FILE* capture_ = nullptr;
    int saved_ = -1;
};

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::Open(Kind wanted, int loopbackRate) {
    auto d = OpenLoopback(wanted, loopbackRate);
    if (wanted == Kind::Speakers) d->OpenCard();
    return d;
}

std::future<std::shared_ptr<AudioDevice>> AudioDevice::OpenLoopbackInBackground(Kind wanted,
                                                                                int loopbackRate) {
    return std::async(std::launch::async,
                      [wanted, loopbackRate] { return OpenLoopback(wanted, loopbackRate); });
}

std::shared_ptr<AudioDevice> AudioDevice::OpenLoopback(Kind wanted, int loopbackRate) {
    auto d = std::make_shared<AudioDevice>(Key{});
    if (wanted == Kind::None) return d;
    // The loopback device mixes for the sound card too, so there is always a mix to read.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Warning("AUDIO - OpenAL has no loopback device; sounds are skipped");
        return d;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    // No effect sends: the game uses no effects, and each of OpenAL's 256 voices would keep
    // state for two of them on every channel (0.75 MB in all).
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 loopbackRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 0,
                                 0};
    ALCcontext* context = nullptr;
    if (device &&
        alcIsRenderFormatSupportedSOFT(device, loopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
        context = CreateContext(device, attributes);
    if (!context) {
        if (device) alcCloseDevice(device);
        Log::Warning("AUDIO - the OpenAL loopback device did not open; sounds are skipped");
        return d;
    }
    d->device_ = device;
    d->context_ = context;
    d->kind_ = Kind::Loopback;
    d->rate_ = loopbackRate;
    return d;
}

void AudioDevice::OpenCard() {
    if (kind_ != Kind::Loopback || card_) return;
    SoundCard::Config config;
    config.rate = rate_;
    config.ring.leadFrames = static_cast<std::size_t>(std::nearbyint(kCardLeadSeconds * rate_));
    config.ring.mostFrames = static_cast<std::size_t>(std::nearbyint(kCardMostSeconds * rate_));
    std::string error;
    {
        const ProbeOutput quiet;
        card_ = SoundCard::Open(config, error);
    }
    if (!card_) {
        Log::Info("AUDIO - no sound card could be opened (" + error + "); the game plays silently");
        return;
    }
    kind_ = Kind::Speakers;
    Log::Info(
        "AUDIO - playing on the sound card through SDL's " + card_->Driver() + " output, mixed " +
        std::to_string(static_cast<int>(std::nearbyint(kCardLeadSeconds * 1000))) + " ms ahead");
}

AudioDevice::~AudioDevice() {
    // The card stops asking before the mix it reads goes.
    card_.reset();
    if (!context_) return;
    MakeCurrent();
    for (auto& [id, v] : voices_) {
        if (v.source) alDeleteSources(1, &v.source);
    }
    // Streams delete their buffers, now that no source holds them.
    voices_.clear();
    prestreams_.clear();
    for (auto& [clip, b] : buffers_)
        alDeleteBuffers(1, &b.id);
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

bool AudioDevice::MakeCurrent() const {
    if (!context_) return false;
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    return true;
}

AudioDevice::Voice* AudioDevice::Find(VoiceId voice) {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const AudioDevice::Voice* AudioDevice::Find(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioDevice::VoiceId AudioDevice::CreateVoice() {
    if (!MakeCurrent()) return 0;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!warnedSources_)
            Log::Warning("AUDIO - OpenAL has no more sources; further sounds are skipped");
        warnedSources_ = true;
        return 0;
    }
    // A 2D game: every sound plays at the listener, unattenuated.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    const VoiceId id = ++lastVoice_;
    voices_[id].source = source;
    return id;
}

void AudioDevice::DestroyVoice(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    if (MakeCurrent()) {
        alSourceStop(v->source);
        alDeleteSources(1, &v->source);
    }
    voices_.erase(voice);
}

unsigned AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Buffers of clips nobody holds any more are free to go (no voice holds their clip).
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
    if (const auto it = buffers_.find(clip.get()); it != buffers_.end()) {
        // Decoded ahead after its first play already had it copied: one copy is enough.
        clip->ReleaseSamples();
        return it->second.id;
    }
    if (clip->Samples().empty()) return 0;  // a file gone bad since it was loaded (logged)
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(id, format, clip->Samples().data(),
                 static_cast<ALsizei>(clip->Samples().size() * sizeof(std::int16_t)),
                 clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Log::Error("AUDIO - OpenAL refused the samples of \"" + clip->Name() + "\"");
        return 0;
    }
    buffers_[clip.get()] = {clip, id};
    // OpenAL keeps its own copy: one is enough.
    clip->ReleaseSamples();
    return id;
}

void AudioDevice::Preload(const std::shared_ptr<const AudioClip>& clip) {
    if (!context_ || !clip || clip->Streamed()) return;
    if (!decoder_) decoder_ = std::make_unique<ClipDecoder>();
    decoder_->Request(clip);
}

void AudioDevice::Prestream(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || !clip->Streamed() || prestreams_.contains(clip.get()) || !MakeCurrent()) return;
    prestreams_.emplace(clip.get(), std::make_unique<AudioStream>(clip));
}

void AudioDevice::FinishPreloads() {
    if (!decoder_ || !MakeCurrent()) return;
    // A full budget holds the worker back until the copies are made.
    do {
        decoder_->WaitUntilIdle();
    } while (TakePreloaded() > 0);
}

bool AudioDevice::HoldsCopyOf(const AudioClip& clip) const {
    const auto it = buffers_.find(&clip);
    return it != buffers_.end() && !it->second.clip.expired();
}

std::size_t AudioDevice::TakePreloaded() {
    if (!decoder_) return 0;
    const auto decoded = decoder_->TakeDecoded();
    for (const auto& clip : decoded)
        BufferFor(clip);
    return decoded.size();
}

void AudioDevice::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, double startAt,
                       double now) {
    Voice* v = Find(voice);
    if (!v || !clip || !MakeCurrent()) return;
    Detach(*v);
    if (v->stream && v->stream->Clip() != clip) v->stream.reset();
    v->clip = std::move(clip);
    v->held = false;
    v->startAt = startAt;
    if (startAt <= now) Start(*v);
}

void AudioDevice::Detach(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
}

void AudioDevice::Start(Voice& v) {
    v.startAt = -1.0;
    if (v.clip->Streamed()) {
        // A queue loops by reading the file again; OpenAL's looping would replay the queue.
        alSourcei(v.source, AL_LOOPING, AL_FALSE);
        if (!v.stream) {
            if (const auto it = prestreams_.find(v.clip.get()); it != prestreams_.end()) {
                v.stream = std::move(it->second);
                prestreams_.erase(it);
            } else {
                v.stream = std::make_unique<AudioStream>(v.clip);
            }
        }
        if (!v.stream->Queue(v.source, v.loop)) return;
    } else {
        const unsigned buffer = BufferFor(v.clip);
        if (!buffer) return;
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    }
    if (paused_) {
        v.held = true;
        return;
    }
    alSourcePlay(v.source);
}

void AudioDevice::Stop(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !MakeCurrent()) return;
    v->startAt = -1.0;
    v->held = false;
    alSourceStop(v->source);
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || !MakeCurrent()) return false;
    if (v->startAt >= 0.0 || v->held) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

float AudioDevice::Offset(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || !MakeCurrent()) return 0.0f;
    if (v->stream && v->clip == v->stream->Clip()) return v->stream->Offset(v->source);
    ALfloat seconds = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioDevice::SetGain(VoiceId voice, float gain) {
    if (const Voice* v = Find(voice); v && MakeCurrent())
        alSourcef(v->source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void AudioDevice::SetPitch(VoiceId voice, float pitch) {
    // OpenAL plays forwards only: a negative pitch holds the sound still.
    if (const Voice* v = Find(voice); v && MakeCurrent())
        alSourcef(v->source, AL_PITCH, std::max(pitch, 0.0f));
}

void AudioDevice::SetLooping(VoiceId voice, bool loop) {
    Voice* v = Find(voice);
    if (!v || !MakeCurrent()) return;
    v->loop = loop;
    // A stream reads the flag as it refills.
    const bool streamed = v->clip && v->clip->Streamed();
    alSourcei(v->source, AL_LOOPING, loop && !streamed ? AL_TRUE : AL_FALSE);
}

void AudioDevice::SetListenerGain(float gain) {
    listenerGain_ = std::max(gain, 0.0f);
    if (MakeCurrent()) alListenerf(AL_GAIN, listenerGain_);
}

void AudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (card_) card_->SetPaused(paused);
    if (!MakeCurrent()) return;
    for (auto& [id, v] : voices_) {
        if (paused) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) {
                alSourcePause(v.source);
                v.held = true;
            }
        } else if (v.held) {
            v.held = false;
            alSourcePlay(v.source);
        }
    }
}

void AudioDevice::RefillStreams() {
    for (auto& [id, v] : voices_) {
        if (!v.stream) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING || state == AL_PAUSED) v.stream->Refill(v.source, v.loop);
    }
}

void AudioDevice::MixTo(double time) {
    if (kind_ == Kind::None) return;
    const auto target = static_cast<std::int64_t>(std::nearbyint(time * rate_));
    if (!mixStarted_) {
        // A device made mid-run starts its count now instead of mixing the past.
        mixStarted_ = true;
        mixed_ = target;
        return;
    }
    while (mixed_ < target) {
        const std::int64_t frames = std::min(target - mixed_, kMixBlock);
        const std::size_t at = mix_.size();
        mix_.resize(at + static_cast<std::size_t>(frames) * 2);
        // A block never outruns a stream: each has several buffers queued beyond it.
        RefillStreams();
        alcRenderSamplesSOFT(device_, mix_.data() + at, static_cast<ALCsizei>(frames));
        mixed_ += frames;
    }
}

void AudioDevice::Advance(double now) {
    mix_.clear();
    if (!MakeCurrent()) return;
    // Clips the worker decoded since the last frame leave its budget but keep their samples
    // until their first play copies them to OpenAL: most of a round's clips never play, and
    // copying each as it came took about a tenth of a headless drive's game thread.
    if (decoder_) decoder_->TakeDecoded();
    std::vector<std::pair<double, VoiceId>> due;
    for (auto& [id, v] : voices_) {
        if (v.startAt >= 0.0 && v.startAt <= now) due.emplace_back(v.startAt, id);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [at, id] : due) {
        MixTo(at);
        Start(voices_[id]);
    }
    MixTo(now);
    if (card_) card_->Play(mix_);
}

}  // namespace Engine
