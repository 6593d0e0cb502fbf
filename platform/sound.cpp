#include "platform/sound.h"

#include "platform/load_failure.h"
#include "platform/paths.h"
#include "platform/plain_file.h"
#include "platform/sound_test_hooks.h"
#include "platform/wav.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

SoundChannel soundChannel;

namespace {

// A sound the channel plays: its samples in the channel's format, and how
// many of them the device has been handed.
struct Sound {
    std::vector<std::int16_t> samples;
    std::size_t played = 0;
};

// An accepted play: what the loader is to read. Ids count from 1.
struct Play {
    std::uint64_t id = 0;
    std::string fileName;
    bool named = false;
};

// The one playback channel. The device takes its samples from the sound the
// channel holds, through a callback on SDL's audio thread, so a sound is held
// once: in `current`, from the end of its load until a stop or the next play.
// Files are read and converted on one loader thread, in pieces; a stop or a
// new play only changes what is wanted and returns, and a load no longer
// wanted stops at its next piece. The frame thread never waits for the
// loader, and never frees a sound's samples either: it hands them to the
// loader to free.
struct SoundDevice {
    bool openTried = false;
    SDL_AudioDeviceID device = 0;

    std::mutex lock;                    // guards what follows, up to `loader`
    std::condition_variable work;       // the loader waits on it for something to do
    std::condition_variable idle;       // waitForSoundLoads waits on it
    std::uint64_t lastId = 0;           // the id of the last accepted play
    // The play the channel wants, 0 after a stop; read by the loader between
    // pieces without the lock.
    std::atomic<std::uint64_t> wanted{0};
    std::optional<Play> pending;        // accepted, its load not begun; only the last counts
    std::unique_ptr<Sound> current;     // the wanted play's sound, once loaded
    std::vector<std::unique_ptr<Sound>> letGo; // for the loader to free
    bool loaderBusy = false;
    bool quit = false;
    // An SDL thread rather than a std::thread: SDL frees what it keeps per
    // thread (its error text) when its own threads end.
    SDL_Thread* loader = nullptr;

    std::atomic<void (*)(const char*, SoundPiece)> pieceHook{nullptr};
    std::atomic<void (*)(const std::int16_t*, std::size_t)> outputHook{nullptr};

    ~SoundDevice();
};

SoundDevice sound;

constexpr SDL_AudioFormat sampleFormat = AUDIO_S16SYS;

// Hands the device the next samples of the sound held, and silence after
// them (and when nothing is held).
void feedDevice(void*, Uint8* stream, int length)
{
    const auto bytes = static_cast<std::size_t>(length);
    std::size_t given = 0;
    {
        const std::lock_guard hold(sound.lock);
        if (Sound* s = sound.current.get()) {
            const std::size_t count = std::min(bytes / sizeof(std::int16_t), s->samples.size() - s->played);
            std::memcpy(stream, s->samples.data() + s->played, count * sizeof(std::int16_t));
            s->played += count;
            given = count * sizeof(std::int16_t);
        }
    }
    std::memset(stream + given, 0, bytes - given);
    if (auto hook = sound.outputHook.load())
        hook(reinterpret_cast<const std::int16_t*>(stream), bytes / sizeof(std::int16_t));
}

// Says once, on standard error, why nothing will be heard: with no sound at
// all the stereo and the television are silent, and a user who hears nothing
// should not have to guess why.
void sayNoSound()
{
    const char* reason = SDL_GetError();
    const std::string line = std::string("varno: no sound: ") + (*reason ? reason : "no reason given") + "\n";
    std::fputs(line.c_str(), stderr); // in one piece, as the loader's lines are
}

// Brings up the audio subsystem and the device once. Without a usable device
// the channel stays silent and every sound ends at once.
void openDevice()
{
    if (sound.openTried)
        return;
    sound.openTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sayNoSound();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = soundRate;
    want.format = sampleFormat;
    want.channels = soundChannels;
    want.samples = 1024;
    want.callback = feedDevice;
    // No changes allowed: SDL converts our one format to whatever the
    // hardware takes, so every sound has the same layout.
    sound.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (sound.device == 0) {
        sayNoSound();
        return;
    }
    SDL_PauseAudioDevice(sound.device, 0);
}

// A short two-tone chime of our own, played when a file cannot be.
std::vector<std::int16_t> defaultSound()
{
    constexpr double seconds = 0.25;
    const auto frames = static_cast<std::size_t>(soundRate * seconds);
    std::vector<std::int16_t> out(frames * soundChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / soundRate;
        const double frequency = t < seconds / 2 ? 880.0 : 660.0;
        const double envelope = std::exp(-t * 10.0) * std::fmin(1.0, t / 0.005);
        const auto value = static_cast<std::int16_t>(std::lround(9000.0 * envelope * std::sin(2 * std::numbers::pi * frequency * t)));
        out[i * 2] = value;
        out[i * 2 + 1] = value;
    }
    return out;
}

// Reads a WAV file and converts it to the channel's format. When the file is
// missing, unreadable, of a kind SDL cannot convert, or empty, a line naming
// it and what is wrong goes to standard error, and one that says how it was
// cut when it plays but not whole; neither once the play stopped being
// wanted.
WavOutcome readWav(const Play& play, std::vector<std::int16_t>& out)
{
    const std::string path = nativePath(play.fileName.c_str());
    const char* name = play.fileName.c_str();
    WavSource source;
    // Between two pieces: a stop or a newer play ends the load.
    source.stillWanted = [id = play.id] { return sound.wanted.load() == id; };
    source.pieceDone = [name](SoundPiece piece) {
        if (auto hook = sound.pieceHook.load())
            hook(name, piece);
    };
    std::optional<LoadFailure> why;
    WavOutcome outcome = WavOutcome::failed;
    // Opened here rather than by SDL, so that errno says why an open failed;
    // without waiting, so that a pipe by that name cannot hold the loader,
    // and with it every sound after this one, until something writes to it.
    LoadFailure refused;
    const int descriptor = openPlainFile(path, &source.size, &refused);
    if (descriptor < 0) {
        why = refused;
    } else if (!(source.file = fdopen(descriptor, "rb"))) {
        why = openFailure(errno);
        close(descriptor);
    } else {
        outcome = convertWavSource(source, out, why);
        std::fclose(source.file);
    }
    if (why && outcome != WavOutcome::stopped && play.id == sound.wanted.load())
        reportLoadFailure(DataKind::wav, path, *why);
    return outcome;
}

// The sound of an accepted play: the file's, or the default sound when the
// file is not usable; nullptr once the play is no longer wanted.
std::unique_ptr<Sound> loadSound(const Play& play)
{
    auto loaded = std::make_unique<Sound>();
    const WavOutcome outcome = play.named ? readWav(play, loaded->samples) : WavOutcome::failed;
    if (outcome == WavOutcome::stopped || sound.wanted.load() != play.id)
        return nullptr;
    if (outcome == WavOutcome::failed)
        loaded->samples = defaultSound();
    return loaded;
}

// Does what the loader has been given: frees the sounds let go, then loads
// the play asked for last, if any, and makes it the channel's sound if it is
// still wanted. Called with the lock held, which it gives up while it works.
void serve(std::unique_lock<std::mutex>& held)
{
    std::vector<std::unique_ptr<Sound>> letGo = std::move(sound.letGo);
    sound.letGo.clear();
    std::optional<Play> play = std::move(sound.pending);
    sound.pending.reset();
    sound.loaderBusy = true;
    held.unlock();
    letGo.clear();
    std::unique_ptr<Sound> loaded = play ? loadSound(*play) : nullptr;
    held.lock();
    if (loaded && sound.wanted.load() == play->id)
        sound.current = std::move(loaded);
    if (loaded) {
        // No longer wanted once it was loaded: freed off the lock.
        held.unlock();
        loaded.reset();
        held.lock();
    }
    sound.loaderBusy = false;
    if (!sound.pending && sound.letGo.empty())
        sound.idle.notify_all();
}

int loaderMain(void*)
{
    std::unique_lock held(sound.lock);
    while (!sound.quit) {
        sound.work.wait(held, [] { return sound.quit || sound.pending || !sound.letGo.empty(); });
        serve(held);
    }
    return 0;
}

// Wakes the loader, started on first use; without a thread to be had, does
// its work here.
void giveLoaderWork(std::unique_lock<std::mutex>& held)
{
    if (!sound.loader)
        sound.loader = SDL_CreateThread(loaderMain, "varno sound", nullptr);
    if (sound.loader)
        sound.work.notify_one();
    else
        serve(held);
}

// Lets the sound held go, to be freed by the loader.
void letCurrentGo()
{
    if (sound.current)
        sound.letGo.push_back(std::move(sound.current));
}

SoundDevice::~SoundDevice()
{
    {
        const std::lock_guard hold(lock);
        quit = true;
        wanted = 0;
        pending.reset();
        work.notify_one();
    }
    // The loader ends at its next piece.
    if (loader)
        SDL_WaitThread(loader, nullptr);
    if (device != 0)
        SDL_CloseAudioDevice(device);
}

} // namespace

bool SoundChannel::play(const char* fileName)
{
    openDevice();
    if (playing())
        return false;
    std::unique_lock held(sound.lock);
    sound.wanted = ++sound.lastId;
    sound.pending = Play{sound.lastId, fileName ? fileName : "", fileName != nullptr};
    letCurrentGo();
    giveLoaderWork(held);
    return true;
}

void SoundChannel::stop()
{
    std::unique_lock held(sound.lock);
    sound.wanted = 0;
    sound.pending.reset();
    if (sound.current) {
        letCurrentGo();
        giveLoaderWork(held);
    }
}

bool SoundChannel::playing() const
{
    if (sound.device == 0)
        return false;
    const std::lock_guard hold(sound.lock);
    if (sound.wanted.load() == 0)
        return false;
    // Wanted but not held yet: still loading.
    return !sound.current || sound.current->played < sound.current->samples.size();
}

void setSoundPieceHook(void (*hook)(const char* fileName, SoundPiece piece))
{
    sound.pieceHook = hook;
}

void setSoundOutputHook(void (*hook)(const std::int16_t* samples, std::size_t count))
{
    sound.outputHook = hook;
}

void waitForSoundLoads()
{
    std::unique_lock held(sound.lock);
    sound.idle.wait(held, [] { return !sound.pending && !sound.loaderBusy && sound.letGo.empty(); });
}

const std::int16_t* acceptedSoundSamples(std::size_t* count)
{
    waitForSoundLoads();
    const std::lock_guard hold(sound.lock);
    *count = sound.current ? sound.current->samples.size() : 0;
    return sound.current ? sound.current->samples.data() : nullptr;
}
