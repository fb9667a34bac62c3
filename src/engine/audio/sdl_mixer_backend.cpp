/*
 * Plays the clips of numbered sources on SDL_mixer channels. A clip passes through chunkFor, which
 * converts it to the device's format and caches the result, then through Impl::start, which takes
 * a free channel, notes its owner and starts it. The mixer knows only channel numbers, so pausing,
 * stopping and volume changes find their sounds through the owner noted in `channels`. The
 * `sources` map remembers each source's main channel and chunk, which is how a paused clip is
 * recognised and resumed. The mixer reads samples straight from memory held here, so a buffer must
 * outlive the channel playing it.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// SDL_mixer's channels are process-wide: a second backend would fight the first over them.
bool gDeviceOpen = false;

// Maps 0..1 onto the mixer's 0..MIX_MAX_VOLUME (128), so 0.5 gives 64. NaN passes through clamp
// unchanged and has no defined rounding, so it is turned into silence first; infinity becomes
// silence too, not full volume.
int toMixVolume(float v) {
    if (!std::isfinite(v)) v = 0.0f;
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlMixerBackend::Impl {
    // Samples in the device's format; the Mix_Chunk points into `data` and does not own it.
    struct Chunk {
        // Must not grow or move its buffer once `chunk` is made, as the mixer reads from this
        // memory directly.
        std::vector<Uint8> data;
        Mix_Chunk* chunk = nullptr;
        // The body runs before the members are destroyed, so the mixer has let go of the samples
        // by the time `data` is freed.
        ~Chunk() {
            if (chunk) Mix_FreeChunk(chunk);  // also halts any channel still playing it
        }
    };
    // A clip is known by its address and its sample buffer, plus a few of its samples: a clip
    // freed and another made at the same address is not mistaken for the old one.
    using ClipKey = std::tuple<const AudioClip*, const float*, size_t, int, std::uint64_t>;
    // What is remembered for one source id. The entry outlasts the sound, so `mainChannel` may
    // name a channel that has since gone to another source; check it with owns() before use.
    struct Source {
        int mainChannel = -1;
        Mix_Chunk* mainChunk = nullptr;  // the full clip, to recognise a resume
        float volume = 1.0f;
        bool paused = false;
        std::unique_ptr<Chunk> offsetView;  // a clip started part-way through
    };
    // One entry per mixer channel, at the same index. Owner 0 means nobody. The owner stays noted
    // after a sound ends by itself, until the channel is reused or the source stopped, so ask
    // Mix_Playing whether it still sounds.
    struct Channel {
        AudioSourceId owner = 0;
        bool main = false;
        float volume = 0.0f;        // as wanted, before the master mute
        float sourceVolume = 0.0f;  // the source's volume when a one-shot started
    };

    // The rate, format and speaker count the device really runs at, read back in open(); the
    // conversions and byte offsets depend on them.
    int frequency = 0;
    Uint16 format = 0;
    int deviceChannels = 0;
    bool muted = false;
    std::map<ClipKey, std::unique_ptr<Chunk>> cache;
    std::map<AudioSourceId, Source> sources;
    std::vector<Channel> channels;

    static ClipKey keyOf(const AudioClip& clip) {
        std::uint64_t sum = 1469598103934665603ull;
        const size_t n = clip.samples.size();
        // Looks at about 64 samples spread over the clip, to keep the key cheap for long tracks:
        // 44100 samples give a stride of 689 and 65 samples read. Clips under 128 samples are read
        // whole.
        const size_t stride = std::max<size_t>(1, n / 64);
        for (size_t i = 0; i < n; i += stride) {
            float f = clip.samples[i];
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            sum = (sum ^ bits) * 1099511628211ull;
        }
        return {&clip, clip.samples.data(), n, clip.sampleRate, sum};
    }

    // Bytes for one moment of sound over all speakers: 16-bit stereo gives 16 / 8 * 2 = 4.
    size_t frameBytes() const { return static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8 * deviceChannels); }

    // Feeds the clip to the converter a block at a time and takes the output as it comes, so a
    // long track (the menu music) never has a whole second copy, or the converter's own, in
    // memory next to the result.
    bool convertInBlocks(const AudioClip& clip, SDL_AudioStream* stream, std::vector<Uint8>& out) const {
        constexpr size_t kBlockSamples = 16384;
        const size_t n = clip.samples.size();
        const double ratio = static_cast<double>(frequency) / clip.sampleRate;
        // Reserves the expected size plus 1024 spare frames, so `out` need not regrow and copy
        // itself. For 22050 samples at 22050 Hz going to 44100 Hz 16-bit stereo that is (44100 +
        // 1024) * 4 = 180496 bytes.
        out.reserve(static_cast<size_t>(static_cast<double>(n) * ratio + 1024.0) * frameBytes());
        const auto drain = [&] {
            const int available = SDL_AudioStreamAvailable(stream);
            if (available <= 0) return;
            const size_t old = out.size();
            out.resize(old + static_cast<size_t>(available));
            const int got = SDL_AudioStreamGet(stream, out.data() + old, available);
            // Trims the buffer to the bytes that really arrived; an error, reported as a negative
            // count, adds nothing.
            out.resize(old + static_cast<size_t>(std::max(got, 0)));
        };
        std::vector<float> block;
        block.reserve(std::min(n, kBlockSamples));
        for (size_t start = 0; start < n; start += kBlockSamples) {
            const size_t end = std::min(n, start + kBlockSamples);
            block.clear();
            for (size_t i = start; i < end; ++i) {
                const float v = clip.samples[i];
                // Non-finite samples become silence and the rest are held to -1..1, the range of
                // float audio.
                block.push_back(std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f);
            }
            if (SDL_AudioStreamPut(stream, block.data(), static_cast<int>(block.size() * sizeof(float))) != 0)
                return false;
            drain();
        }
        // The stream can hold back the last samples while it waits for more input. The flush
        // releases them, and without the second drain the clip would lose its tail.
        if (SDL_AudioStreamFlush(stream) != 0) return false;
        drain();
        return true;
    }

    // Returns the cached chunk for a clip, converting it on first use, or nullptr when it has
    // nothing to play. The cache owns the result, which stays valid until releaseUnused drops it.
    // Failures are not cached, so the next play tries again and logs again.
    Chunk* chunkFor(const AudioClip& clip) {
        if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;  // a silent clip
        const ClipKey key = keyOf(clip);
        if (auto it = cache.find(key); it != cache.end()) return it->second.get();

        SDL_AudioStream* stream =
            SDL_NewAudioStream(AUDIO_F32SYS, 1, clip.sampleRate, format, static_cast<Uint8>(deviceChannels), frequency);
        if (!stream) {
            logWarning("Audio: cannot convert clip '" + clip.name + "': " + SDL_GetError());
            return nullptr;
        }
        auto c = std::make_unique<Chunk>();
        // A conversion that fails midway is emptied, so half a clip is never cached or played.
        if (!convertInBlocks(clip, stream, c->data)) c->data.clear();
        SDL_FreeAudioStream(stream);
        if (c->data.empty()) {
            logWarning("Audio: clip '" + clip.name + "' converted to nothing; it stays silent");
            return nullptr;
        }
        c->chunk = Mix_QuickLoad_RAW(c->data.data(), static_cast<Uint32>(c->data.size()));
        if (!c->chunk) {
            logWarning("Audio: cannot load clip '" + clip.name + "': " + Mix_GetError());
            return nullptr;
        }
        Chunk* raw = c.get();
        cache.emplace(key, std::move(c));
        return raw;
    }

    // Tells whether a remembered channel number still belongs to the source. -1 and numbers out of
    // range give false, so callers can pass `mainChannel` as it is.
    bool owns(int ch, AudioSourceId source) const {
        return ch >= 0 && ch < static_cast<int>(channels.size()) && channels[static_cast<size_t>(ch)].owner == source;
    }

    // Sends the wanted volume, or 0 under the master mute. The wanted value stays in `channels`,
    // so unmuting can restore it. `ch` must be a valid index.
    void applyVolume(int ch) { Mix_Volume(ch, muted ? 0 : toMixVolume(channels[static_cast<size_t>(ch)].volume)); }

    // Plays a chunk on the first free channel and returns its number, or -1 when all are busy or
    // the mixer refuses. A paused channel counts as playing, so a held clip keeps its place.
    int start(AudioSourceId source, Mix_Chunk* chunk, int loops, float volume, bool main, float sourceVolume) {
        // The channel is chosen here, so its volume is set before the first buffer mixes.
        int ch = -1;
        for (size_t i = 0; i < channels.size() && ch < 0; ++i) {
            if (!Mix_Playing(static_cast<int>(i))) ch = static_cast<int>(i);
        }
        if (ch < 0) {
            logWarning("Audio: all " + std::to_string(channels.size()) + " channels busy, a sound is dropped");
            return -1;
        }
        // Overwriting the entry also ends the previous owner's claim: its owns() check on this
        // channel now fails.
        channels[static_cast<size_t>(ch)] = Channel{source, main, volume, sourceVolume};
        applyVolume(ch);
        if (Mix_PlayChannel(ch, chunk, loops) < 0) {
            logWarning(std::string("Audio: a sound could not start (") + Mix_GetError() + ")");
            channels[static_cast<size_t>(ch)].owner = 0;
            return -1;
        }
        return ch;
    }
};

SdlMixerBackend::SdlMixerBackend() : impl_(std::make_unique<Impl>()) {}

// The order matters: channels are halted first, then the views go before the cached data they
// point into, and all chunks are freed while the mixer is still open. Left to the members' own
// destruction, the chunks would be freed after Mix_CloseAudio.
SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, s] : impl_->sources) s.offsetView.reset();
    impl_->cache.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceOpen = false;
}

namespace {
// About 23 ms of sound a buffer at any rate: 1024 frames at 44.1 kHz, 512 at 22.05 kHz.
int bufferFrames(int frequency) {
    // Doubles until the buffer lasts at least 1024 / 44100 s or reaches 4096 frames. Rates in
    // between round up to the next power of two: 48000 Hz gives 2048 frames.
    int frames = 256;
    while (frames < 4096 && frames * 44100 < 1024 * frequency) frames *= 2;
    return frames;
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(int channels, MixerFormat wanted) {
    if (gDeviceOpen) {
        logWarning("Audio: the sound device is already open; this one stays silent");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("Audio: no sound device (") + SDL_GetError() + "); the game runs silent");
        return nullptr;
    }
    if (wanted.frequency <= 0) wanted.frequency = kFrequency;
    if (wanted.speakers <= 0) wanted.speakers = 2;
    if (Mix_OpenAudio(wanted.frequency, AUDIO_S16SYS, wanted.speakers, bufferFrames(wanted.frequency)) != 0) {
        logWarning(std::string("Audio: no sound device (") + Mix_GetError() + "); the game runs silent");
        // Balances the SDL_InitSubSystem above, since no backend exists yet whose destructor would
        // do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Made only once the device is open, because the destructor closes the device.
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    Impl& d = *b->impl_;
    int frequency = 0;
    int deviceChannels = 0;
    Uint16 format = 0;
    // The device may differ from what was asked, so its real settings are read back for the
    // conversions.
    Mix_QuerySpec(&frequency, &format, &deviceChannels);
    d.frequency = frequency;
    d.format = format;
    d.deviceChannels = deviceChannels;
    const int count = Mix_AllocateChannels(channels > 0 ? channels : kChannels);
    d.channels.resize(static_cast<size_t>(std::max(count, 0)));
    gDeviceOpen = true;
    logInfo("Audio: " + std::to_string(frequency) + " Hz, " + std::to_string(deviceChannels) +
            (deviceChannels == 1 ? " speaker, " : " speakers, ") + std::to_string(count) + " channels");
    return b;
}

void SdlMixerBackend::play(AudioSourceId source, const AudioClip& clip, bool loop, float volume, float startTime) {
    Impl& d = *impl_;
    Impl::Source& s = d.sources[source];
    s.volume = volume;
    Impl::Chunk* chunk = d.chunkFor(clip);
    if (!chunk) {
        // A clip that cannot play still replaces the old one, so the source falls silent.
        if (d.owns(s.mainChannel, source)) Mix_HaltChannel(s.mainChannel);
        s.mainChannel = -1;
        return;
    }
    // Play after Pause resumes the same clip where it stopped.
    if (s.paused && startTime > 0 && s.mainChunk == chunk->chunk && d.owns(s.mainChannel, source) &&
        Mix_Paused(s.mainChannel)) {
        s.paused = false;
        d.channels[static_cast<size_t>(s.mainChannel)].volume = volume;
        d.applyVolume(s.mainChannel);
        Mix_Resume(s.mainChannel);
        return;
    }
    // The channel is halted before the view is dropped, as it may be playing from that view.
    if (d.owns(s.mainChannel, source)) Mix_HaltChannel(s.mainChannel);
    s.mainChannel = -1;
    s.paused = false;
    s.offsetView.reset();

    Mix_Chunk* toPlay = chunk->chunk;
    // A one-time clip can start part-way through; a loop starts from its beginning, since the
    // mixer loops the chunk it was given.
    const size_t frame = d.frameBytes();
    if (!loop && startTime > 0 && std::isfinite(startTime) && frame > 0) {
        // Cut to whole frames before turning into bytes, so the speakers' samples stay aligned:
        // 0.5 s at 44100 Hz with 4-byte frames is 22050 * 4 = 88200.
        const size_t offset = static_cast<size_t>(static_cast<double>(startTime) * d.frequency) * frame;
        if (offset >= chunk->data.size()) return;  // already over
        auto view = std::make_unique<Impl::Chunk>();
        view->chunk = Mix_QuickLoad_RAW(chunk->data.data() + offset, static_cast<Uint32>(chunk->data.size() - offset));
        if (view->chunk) {
            toPlay = view->chunk;
            // Kept with the source, since freeing the view would halt the channel that plays it.
            s.offsetView = std::move(view);
        }
    }
    s.mainChunk = chunk->chunk;
    // -1 repeats the chunk without end, 0 plays it once.
    s.mainChannel = d.start(source, toPlay, loop ? -1 : 0, volume, true, volume);
}

void SdlMixerBackend::pause(AudioSourceId source) {
    Impl& d = *impl_;
    auto it = d.sources.find(source);
    if (it == d.sources.end() || !d.owns(it->second.mainChannel, source)) return;
    Mix_Pause(it->second.mainChannel);
    it->second.paused = true;
}

// Halts the main clip and the one-shots alike, by owner. The converted clips stay cached.
void SdlMixerBackend::stop(AudioSourceId source) {
    Impl& d = *impl_;
    for (size_t ch = 0; ch < d.channels.size(); ++ch) {
        if (d.channels[ch].owner != source) continue;
        Mix_HaltChannel(static_cast<int>(ch));
        d.channels[ch].owner = 0;
    }
    if (auto it = d.sources.find(source); it != d.sources.end()) {
        it->second.mainChannel = -1;
        it->second.paused = false;
        it->second.offsetView.reset();
    }
}

void SdlMixerBackend::oneShot(AudioSourceId source, const AudioClip& clip, float volume) {
    Impl& d = *impl_;
    Impl::Chunk* chunk = d.chunkFor(clip);
    if (!chunk) return;
    const auto it = d.sources.find(source);
    // Noted so that setVolume can later scale the one-shot; a source not seen before counts as 1.
    const float sourceVolume = it == d.sources.end() ? 1.0f : it->second.volume;
    d.start(source, chunk->chunk, 0, volume, false, sourceVolume);
}

void SdlMixerBackend::setVolume(AudioSourceId source, float volume) {
    Impl& d = *impl_;
    d.sources[source].volume = volume;
    for (size_t ch = 0; ch < d.channels.size(); ++ch) {
        Impl::Channel& c = d.channels[ch];
        if (c.owner != source) continue;
        if (c.main) {
            c.volume = volume;
        } else if (c.sourceVolume > 0) {
            // A one-shot keeps its share of the source's volume.
            c.volume = c.volume / c.sourceVolume * volume;
            // The next change scales from this new base.
            c.sourceVolume = volume;
        } else if (volume <= 0) {
            c.volume = 0;
        }
        d.applyVolume(static_cast<int>(ch));
    }
}

void SdlMixerBackend::setMasterMute(bool muted) {
    Impl& d = *impl_;
    d.muted = muted;
    for (size_t ch = 0; ch < d.channels.size(); ++ch) d.applyVolume(static_cast<int>(ch));
}

// A finished channel keeps its owner and a paused one counts as playing, so both mixer checks are
// needed.
int SdlMixerBackend::soundingChannels(AudioSourceId source) const {
    int n = 0;
    for (size_t ch = 0; ch < impl_->channels.size(); ++ch) {
        const int c = static_cast<int>(ch);
        if (impl_->channels[ch].owner == source && Mix_Playing(c) && !Mix_Paused(c)) ++n;
    }
    return n;
}

void SdlMixerBackend::releaseUnused() {
    Impl& d = *impl_;
    // Mix_GetChunk can still name the last chunk of a finished channel, so only playing channels
    // are asked.
    std::set<const Mix_Chunk*> inUse;
    for (int ch = 0; ch < static_cast<int>(d.channels.size()); ++ch) {
        if (Mix_Playing(ch)) inUse.insert(Mix_GetChunk(ch));  // paused channels count as playing
    }
    for (auto& [id, s] : d.sources) {
        // A clip started part-way through plays a view into the whole clip's data.
        if (d.owns(s.mainChannel, id) && Mix_Playing(s.mainChannel)) inUse.insert(s.mainChunk);
    }
    for (auto it = d.cache.begin(); it != d.cache.end();) {
        if (inUse.count(it->second->chunk) != 0) {
            ++it;
            continue;
        }
        // Sources that remember this chunk must forget it before the erase: their views point into
        // its data, and a later chunk could get the same address.
        for (auto& [id, s] : d.sources) {
            if (s.mainChunk != it->second->chunk) continue;
            s.mainChunk = nullptr;  // no resume of a freed clip
            s.offsetView.reset();
        }
        it = d.cache.erase(it);
    }
}

size_t SdlMixerBackend::cachedClips() const { return impl_->cache.size(); }

int SdlMixerBackend::channelCount() const { return static_cast<int>(impl_->channels.size()); }

std::unique_ptr<AudioBackend> openAudioBackend() {
    if (auto device = SdlMixerBackend::open()) return device;
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
