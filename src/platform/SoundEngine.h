#pragma once
#include <allegro5/allegro_audio.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/SoundBank.h"

// Our sound engine: banks of events looked up by path, playing instances with
// a timeline (loop regions, parameters, named markers), stop with or without a
// fade, release, 3-D placement and a per-frame update. It plays through
// Allegro's mixer; without an audio device it runs silent and the timelines
// still advance, so markers arrive on time. Everything runs on the main
// thread (marker listeners are called from update()) but the sample reader
// of loadSamplesInBackground, which touches nothing but its own list.

enum class SoundResult {
    Ok = 0,
    InvalidHandle,
    NotFound,
    FileNotFound,
    BadFormat,
    NotOpen,
    OutOfInstances,
    InvalidParam,
};
const char* soundResultText(SoundResult r);

enum class PlayState { Stopped, Playing, Stopping };

// Handles are small numbers that go stale when what they name goes away.
struct SoundBankHandle {
    std::uint32_t id = 0;
};
struct SoundEventHandle {
    std::uint32_t id = 0;
};
struct SoundPlayHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct SoundVec {
    float x = 0, y = 0, z = 0;
};
// Where a listener or a source is and which way it faces.
struct SoundPlace {
    SoundVec position, velocity, forward{0, 0, 1}, up{0, 1, 0};
};

using SoundMarkerListener = SoundResult (*)(SoundPlayHandle play, const char* marker, void* user);

class SoundEngine {
  public:
    enum class Output { Auto, Silent };

    SoundEngine() = default;
    ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Starts the engine; with Output::Auto it tries the audio device and
    // falls back to silent when there is none.
    SoundResult open(Output output = Output::Auto, int maxPlays = 1024, int maxVoices = 64);
    void close();
    // Whether a close() found the audio device unable to let go of its output
    // (see releaseOutput()). Allegro's own shut-down at exit would wait on that
    // output for ever, so from then on the process ends without it, with the
    // code it ends with, whoever ends it; a program with last words of its own
    // (the game's log) says them first.
    static bool outputStuck();
    // How the output is let go of, and how long that may take: tests stand in
    // an output that never lets go. Null puts back Allegro's own.
    using OutputReleaser = void (*)(ALLEGRO_MIXER*, ALLEGRO_VOICE*);
    static void setOutputReleaser(OutputReleaser releaser, std::chrono::milliseconds limit);
    bool isOpen() const { return open_; }
    bool isSilent() const { return mixer_ == nullptr; }
    void setRandomSeed(std::uint32_t seed) { seed_ = seed ? seed : 1; }

    SoundResult loadBank(const std::string& file, SoundBankHandle* out);
    SoundResult unloadBank(SoundBankHandle bank);
    SoundResult loadSamples(SoundBankHandle bank);
    // Reads the bank's samples on a worker while the game goes on; each joins
    // its event from update(). An event created before its samples arrived
    // reads them at once on the calling thread, so no sound is ever missing.
    SoundResult loadSamplesInBackground(SoundBankHandle bank);
    // Waits for the worker and hands every sample it read to its event.
    void finishSampleLoading();
    bool samplesLoading() const { return !jobs_.empty(); }
    SoundResult unloadSamples(SoundBankHandle bank);

    SoundResult findEvent(std::string_view path, SoundEventHandle* out) const;
    SoundResult paramIndex(SoundEventHandle ev, std::string_view name, int* index) const;
    const SoundEventDef* eventDef(SoundEventHandle ev) const;
    // Every event path that can be looked up now.
    std::vector<std::string> eventPaths() const;

    SoundResult create(SoundEventHandle ev, SoundPlayHandle* out);
    SoundResult start(SoundPlayHandle p);
    SoundResult stop(SoundPlayHandle p, bool fadeOut);
    SoundResult release(SoundPlayHandle p);
    SoundResult state(SoundPlayHandle p, PlayState* out) const;
    SoundResult setVolume(SoundPlayHandle p, float gain);
    SoundResult volume(SoundPlayHandle p, float* out) const;
    SoundResult setParam(SoundPlayHandle p, int index, float value);
    SoundResult setParam(SoundPlayHandle p, std::string_view name, float value);
    SoundResult param(SoundPlayHandle p, int index, float* out) const;
    SoundResult param(SoundPlayHandle p, std::string_view name, float* out) const;
    SoundResult timeline(SoundPlayHandle p, double* seconds) const;
    SoundResult setMarkerListener(SoundPlayHandle p, SoundMarkerListener fn, void* user);
    SoundResult setPlace(SoundPlayHandle p, const SoundPlace& place);
    SoundResult setListener(const SoundPlace& place);

    // Advances every timeline to nowMs (a clock that may be set back: time
    // going backwards counts as none), mixes, raises the markers passed.
    SoundResult update(std::uint64_t nowMs);

    // What the mixer is doing for an instance, for checks: the Allegro sample
    // instance it plays on (null when silent or virtual).
    ALLEGRO_SAMPLE_INSTANCE* outputOf(SoundPlayHandle p) const;
    int livePlays() const;
    // The event an instance plays, or null.
    const SoundEventDef* eventOfPlay(SoundPlayHandle p) const;

  private:
    struct Event {
        SoundEventDef def;
        std::vector<ALLEGRO_SAMPLE*> samples;
        int bank = -1;
        std::uint16_t gen = 1;
        bool alive = false;
    };
    struct Bank {
        std::string file, folder;
        std::vector<int> events;
        std::vector<std::string> strings;
        bool isStrings = false;
        std::uint16_t gen = 1;
        bool alive = false;
    };
    struct Play {
        std::uint16_t gen = 1;
        bool used = false;
        int event = -1;
        PlayState st = PlayState::Stopped;
        bool released = false;
        double pos = 0.0;
        float vol = 1.0f;
        float params[MAX_SOUND_PARAMS] = {};
        float fade = 1.0f;
        bool placed = false;
        SoundVec where;
        SoundMarkerListener listener = nullptr;
        void* user = nullptr;
        int voice = -1;
        int sample = 0;
        bool seek = false;
    };
    struct PendingMarker {
        std::uint32_t play;
        const char* name;
    };
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Play* playOf(SoundPlayHandle p);
    const Play* playOf(SoundPlayHandle p) const;
    const Event* eventOf(SoundEventHandle e) const;
    void rebuildLookup();
    void advance(Play& pl, std::uint32_t id, double dt);
    void freeVoice(Play& pl);
    void attachVoice(Play& pl);
    void mix(Play& pl);
    void finish(Play& pl);
    std::uint32_t nextRand();
    // One sample the worker reads: where it goes and what it read.
    struct SampleJob {
        int event = -1;
        std::size_t slot = 0;
        std::string path;
        ALLEGRO_SAMPLE* sample = nullptr;
    };
    void installLoadedSamples();
    void loadEventSamplesNow(int event);
    bool releaseOutput();

    bool open_ = false;
    // Set while update() runs: a listener that calls update() again finds it busy.
    bool updating_ = false;
    bool installedAudio_ = false;
    ALLEGRO_VOICE* voice_ = nullptr;
    ALLEGRO_MIXER* mixer_ = nullptr;
    std::vector<ALLEGRO_SAMPLE_INSTANCE*> voices_;
    std::vector<int> voiceOwner_;
    std::vector<Bank> banks_;
    std::vector<Event> events_;
    std::vector<Play> plays_;
    std::unordered_map<std::string, int, PathHash, std::equal_to<>> lookup_;
    std::vector<PendingMarker> pending_;
    std::vector<PendingMarker> delivering_;
    SoundVec listener_;
    std::uint64_t lastNow_ = 0;
    bool haveNow_ = false;
    std::uint32_t seed_ = 1;
    // Filled before the worker starts and not resized until it is joined;
    // jobsDone_ counts the leading jobs whose sample the worker has written.
    std::vector<SampleJob> jobs_;
    std::atomic<std::size_t> jobsDone_{0};
    std::size_t jobsInstalled_ = 0;
    std::thread loader_;
};
