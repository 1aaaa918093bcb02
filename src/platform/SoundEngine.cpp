/*
 * Plays the events of sound banks by moving a timeline for each play and letting Allegro voices
 * follow it when there are any. Banks fill event slots, plays occupy slots from a fixed pool, and
 * handles name both by slot and generation so that old ones are refused. update drives the running
 * plays: it takes in samples read by the worker thread, advances each timeline, applies its level,
 * and only then calls the marker listeners. Without an audio device the same timelines run with
 * nothing heard. open has to come first, and close waits for the worker before it frees the
 * samples.
 */
#include "platform/SoundEngine.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <set>
#include <sstream>

namespace {

constexpr std::size_t MAX_PENDING_MARKERS = 256;
// Limits the jumps back in one advance: a region of 1 ms after a gap of 2 s would need about 2000,
// and the time left after 1000 is dropped.
constexpr int MAX_TIMELINE_STEPS = 1000;
// Beyond this distance from the listener a placed sound grows quieter.
constexpr float FULL_LEVEL_DISTANCE = 150.0f;
// Horizontal distance at which a placed sound sits fully in one ear.
constexpr float FULL_PAN_DISTANCE = 320.0f;

// The slot goes into the low half as index + 1, so that no id made here is 0: generation 3 and
// index 4 give 0x00030005.
std::uint32_t pack(std::uint16_t gen, std::size_t index) {
    return (static_cast<std::uint32_t>(gen) << 16) | static_cast<std::uint32_t>(index + 1);
}
// An id of 0 wraps round to a huge index, so callers test for 0 as well.
std::size_t indexOf(std::uint32_t id) {
    return (id & 0xffffu) - 1;
}
std::uint16_t genOf(std::uint32_t id) {
    return static_cast<std::uint16_t>(id >> 16);
}
// Called when a slot is given up, which makes the handles already given out stale. After 65535 it
// goes on to 1 and leaves out 0.
std::uint16_t bump(std::uint16_t g) {
    return static_cast<std::uint16_t>(g == 0xffff ? 1 : g + 1);
}

void destroyOutput(ALLEGRO_MIXER* mixer, ALLEGRO_VOICE* voice) {
    if (mixer) al_destroy_mixer(mixer);
    if (voice) al_destroy_voice(voice);
}

// Letting go of the output takes milliseconds; this is many times what the
// busiest machine needs.
constexpr std::chrono::milliseconds OUTPUT_RELEASE_LIMIT = std::chrono::seconds(10);
std::atomic<SoundEngine::OutputReleaser> outputReleaser{&destroyOutput};
std::atomic<std::chrono::milliseconds::rep> outputReleaseLimitMs{OUTPUT_RELEASE_LIMIT.count()};
std::atomic<bool> outputLeftStuck{false};

// Runs first at exit (the last one registered): Allegro's shut-down, waiting
// on the stuck output, never gets to run.
void endWithoutAllegroShutDown(int status, void*) {
    // _Exit runs no further exit handlers and need not flush any stream, so both kinds of buffer
    // are written out here first.
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace

const char* soundResultText(SoundResult r) {
    switch (r) {
    case SoundResult::Ok:
        return "no error";
    case SoundResult::InvalidHandle:
        return "the handle names nothing (null, stale or released)";
    case SoundResult::NotFound:
        return "no such event or parameter";
    case SoundResult::FileNotFound:
        return "a bank or sample file could not be read";
    case SoundResult::BadFormat:
        return "the file is not a sound bank";
    case SoundResult::NotOpen:
        return "the sound engine is not running";
    case SoundResult::OutOfInstances:
        return "every sound instance is in use";
    case SoundResult::InvalidParam:
        return "an argument is out of range";
    }
    return "unknown error";
}

SoundEngine::~SoundEngine() {
    close();
}

// A second call while open changes nothing, even with other limits. Ok also comes back when no
// device could be had, in which case mixer_ stays null and the engine runs without voices.
SoundResult SoundEngine::open(Output output, int maxPlays, int maxVoices) {
    if (open_) return SoundResult::Ok;
    // The slot number plus one has to fit the low 16 bits of a handle.
    if (maxPlays < 1 || maxPlays > 65534 || maxVoices < 0) return SoundResult::InvalidParam;
    if (!al_is_system_installed()) al_init();
    plays_.assign(static_cast<std::size_t>(maxPlays), Play{});
    pending_.clear();
    pending_.reserve(MAX_PENDING_MARKERS);
    delivering_.clear();
    delivering_.reserve(MAX_PENDING_MARKERS);
    haveNow_ = false;
    if (output == Output::Auto && al_is_system_installed()) {
        // Remembers whether the add-on was started here; close shuts it down only then.
        if (!al_is_audio_installed() && al_install_audio()) installedAudio_ = true;
        // Voices and mixers may only be made once the add-on is up.
        if (al_is_audio_installed()) {
            al_init_acodec_addon();
            voice_ = al_create_voice(44100, ALLEGRO_AUDIO_DEPTH_INT16, ALLEGRO_CHANNEL_CONF_2);
            if (voice_) {
                mixer_ = al_create_mixer(44100, ALLEGRO_AUDIO_DEPTH_FLOAT32, ALLEGRO_CHANNEL_CONF_2);
                if (mixer_ && !al_attach_mixer_to_voice(mixer_, voice_)) {
                    al_destroy_mixer(mixer_);
                    mixer_ = nullptr;
                }
            }
            if (mixer_) {
                for (int i = 0; i < maxVoices; ++i) {
                    ALLEGRO_SAMPLE_INSTANCE* inst = al_create_sample_instance(nullptr);
                    if (!inst) break;
                    if (!al_attach_sample_instance_to_mixer(inst, mixer_)) {
                        al_destroy_sample_instance(inst);
                        break;
                    }
                    voices_.push_back(inst);
                }
                voiceOwner_.assign(voices_.size(), -1);
            } else if (voice_) {
                al_destroy_voice(voice_);
                voice_ = nullptr;
            }
        }
    }
    if (!mixer_) std::cout << "sound engine: no audio device, running silent\n";
    open_ = true;
    return SoundResult::Ok;
}

void SoundEngine::close() {
    if (!open_) return;
    // The worker writes into jobs_ and loads through Allegro, so it has to end before anything is
    // freed.
    finishSampleLoading();
    // Instances go before the samples they play, and the samples before the mixer and the add-on.
    for (ALLEGRO_SAMPLE_INSTANCE* v : voices_)
        al_destroy_sample_instance(v);
    voices_.clear();
    voiceOwner_.clear();
    for (Event& e : events_)
        for (ALLEGRO_SAMPLE* s : e.samples)
            if (s) al_destroy_sample(s);
    events_.clear();
    banks_.clear();
    lookup_.clear();
    plays_.clear();
    pending_.clear();
    delivering_.clear();
    const bool released = releaseOutput();
    mixer_ = nullptr;
    voice_ = nullptr;
    // The add-on's shut-down would let go of the stuck output again, and wait as long.
    if (installedAudio_ && released) al_uninstall_audio();
    installedAudio_ = false;
    open_ = false;
}

bool SoundEngine::outputStuck() {
    return outputLeftStuck;
}

void SoundEngine::setOutputReleaser(OutputReleaser releaser, std::chrono::milliseconds limit) {
    outputReleaser = releaser ? releaser : &destroyOutput;
    outputReleaseLimitMs = limit.count();
}

// Allegro's OpenAL output (the one taken where neither PulseAudio nor ALSA
// opens) stops a voice by telling its stream thread to end and waiting until
// the thread says it has; the thread says so without taking the lock the wait
// is checked under, so when it ends in the instant between the check and the
// wait, nothing ever wakes the wait: on a busy machine, now and then, the game
// hung as it closed. The output is let go on a thread of its own, given a
// time limit; past it, it is left as it is and the process ends without it.
bool SoundEngine::releaseOutput() {
    if (!mixer_ && !voice_) return true;
    // The task copies the pointers and the function, so it touches nothing of the engine and may
    // outlive it.
    std::packaged_task<void()> release([mixer = mixer_, voice = voice_, destroy = outputReleaser.load()] {
        destroy(mixer, voice);
    });
    // A future from a packaged_task does not wait in its destructor, unlike one from std::async,
    // so giving up after the limit really returns.
    std::future<void> released = release.get_future();
    std::thread releaser(std::move(release));
    const std::chrono::milliseconds limit(outputReleaseLimitMs.load());
    if (released.wait_for(limit) == std::future_status::ready) {
        releaser.join();
        return true;
    }
    // Destroying a thread that is still joinable ends the program, so the stuck one is let loose.
    releaser.detach();
    // Allegro's shut-down is registered to run at exit in every program that
    // opened it (the tests' too), not only where the game's own main ends.
    if (!outputLeftStuck.exchange(true)) on_exit(&endWithoutAllegroShutDown, nullptr);
    std::cout << "sound engine: the audio device did not let go of the output in " << limit.count() / 1000.0
              << " s - it is left as it is\n";
    return false;
}

// Reads a bank or strings file and gives out a handle. Loading a file that is already loaded
// returns the same handle and counts nothing, so one unloadBank undoes every load of it.
SoundResult SoundEngine::loadBank(const std::string& file, SoundBankHandle* out) {
    if (out) *out = {};
    if (!open_) return SoundResult::NotOpen;
    for (std::size_t i = 0; i < banks_.size(); ++i) {
        if (banks_[i].alive && banks_[i].file == file) {
            if (out) *out = {pack(banks_[i].gen, i)};
            return SoundResult::Ok;
        }
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return SoundResult::FileNotFound;
    // The first line tells which parser to use; the parser checks the header itself, hence the
    // return to the start.
    std::string first;
    std::getline(in, first);
    in.seekg(0);
    // A dead slot is used again before the list grows, and its generation is kept so that handles
    // to the former bank stay refused.
    std::size_t slot = banks_.size();
    for (std::size_t i = 0; i < banks_.size(); ++i)
        if (!banks_[i].alive) slot = i;
    if (slot == banks_.size()) banks_.push_back(Bank{});
    Bank& b = banks_[slot];
    std::uint16_t gen = b.gen;
    b = Bank{};
    b.gen = gen;
    b.file = file;
    std::size_t cut = file.find_last_of('/');
    b.folder = cut == std::string::npos ? "." : file.substr(0, cut);
    std::string name = cut == std::string::npos ? file : file.substr(cut + 1);
    if (!first.empty() && first.back() == '\r') first.pop_back();
    if (first == "velmor-sound-strings 1") {
        b.isStrings = true;
        if (!parseSoundStrings(in, name, b.strings)) return SoundResult::BadFormat;
    } else {
        SoundBankData data;
        if (!parseSoundBank(in, name, data)) return SoundResult::BadFormat;
        for (SoundEventDef& d : data.events) {
            std::size_t e = events_.size();
            for (std::size_t i = 0; i < events_.size(); ++i)
                if (!events_[i].alive && events_[i].bank < 0) e = i;
            if (e == events_.size()) events_.push_back(Event{});
            Event& ev = events_[e];
            ev.def = std::move(d);
            ev.samples.assign(ev.def.samples.size(), nullptr);
            ev.bank = static_cast<int>(slot);
            ev.alive = true;
            b.events.push_back(static_cast<int>(e));
        }
    }
    b.alive = true;
    rebuildLookup();
    if (out) *out = {pack(b.gen, slot)};
    return SoundResult::Ok;
}

// Ends every play of the bank's events and gives up their slots, so handles to the bank, its
// events and their plays all turn stale.
SoundResult SoundEngine::unloadBank(SoundBankHandle bank) {
    if (!open_) return SoundResult::NotOpen;
    finishSampleLoading();
    std::size_t i = indexOf(bank.id);
    if (bank.id == 0 || i >= banks_.size() || !banks_[i].alive || banks_[i].gen != genOf(bank.id))
        return SoundResult::InvalidHandle;
    unloadSamples(bank);
    Bank& b = banks_[i];
    for (int e : b.events) {
        for (Play& pl : plays_) {
            if (pl.used && pl.event == e) {
                freeVoice(pl);
                pl = Play{bump(pl.gen)};
            }
        }
        events_[static_cast<std::size_t>(e)].alive = false;
        events_[static_cast<std::size_t>(e)].bank = -1;
        events_[static_cast<std::size_t>(e)].gen = bump(events_[static_cast<std::size_t>(e)].gen);
    }
    b.alive = false;
    b.gen = bump(b.gen);
    b.events.clear();
    b.strings.clear();
    // Paths of the bank must leave the table, or findEvent would hand out dead events. A strings
    // bank going away hides the events of other banks in the same way.
    rebuildLookup();
    return SoundResult::Ok;
}

// Reads on the calling thread whatever is not yet loaded. One unreadable file does not stop the
// rest: it is logged, its slot stays null and the result is FileNotFound.
SoundResult SoundEngine::loadSamples(SoundBankHandle bank) {
    if (!open_) return SoundResult::NotOpen;
    std::size_t i = indexOf(bank.id);
    if (bank.id == 0 || i >= banks_.size() || !banks_[i].alive || banks_[i].gen != genOf(bank.id))
        return SoundResult::InvalidHandle;
    // Silent: nothing will be heard, so nothing is read; the timelines need only the lengths.
    if (isSilent()) return SoundResult::Ok;
    SoundResult r = SoundResult::Ok;
    for (int e : banks_[i].events) {
        Event& ev = events_[static_cast<std::size_t>(e)];
        for (std::size_t s = 0; s < ev.def.samples.size(); ++s) {
            if (ev.samples[s]) continue;
            std::string path = banks_[i].folder + "/" + ev.def.samples[s];
            ev.samples[s] = al_load_sample(path.c_str());
            if (!ev.samples[s]) {
                std::cout << "sound engine: cannot read sample " << path << "\n";
                r = SoundResult::FileNotFound;
            }
        }
    }
    return r;
}

// Queues the samples still absent and hands them to one worker. Ok means that the work was queued,
// not that the files could be read; failures show up in the log once the results are taken in.
SoundResult SoundEngine::loadSamplesInBackground(SoundBankHandle bank) {
    if (!open_) return SoundResult::NotOpen;
    std::size_t i = indexOf(bank.id);
    if (bank.id == 0 || i >= banks_.size() || !banks_[i].alive || banks_[i].gen != genOf(bank.id))
        return SoundResult::InvalidHandle;
    if (isSilent()) return SoundResult::Ok;
    // There is one job list for one worker, so a second call waits here until the earlier files
    // are read.
    finishSampleLoading();
    for (int e : banks_[i].events) {
        const Event& ev = events_[static_cast<std::size_t>(e)];
        for (std::size_t s = 0; s < ev.def.samples.size(); ++s)
            if (!ev.samples[s]) jobs_.push_back({e, s, banks_[i].folder + "/" + ev.def.samples[s], nullptr});
    }
    if (jobs_.empty()) return SoundResult::Ok;
    jobsDone_.store(0);
    jobsInstalled_ = 0;
    // The worker touches only jobs_ and jobsDone_, and the list is not resized until the thread
    // has been joined. The events are filled by installLoadedSamples, on the thread that calls the
    // engine.
    loader_ = std::thread([this] {
        const std::size_t n = jobs_.size();
        for (std::size_t k = 0; k < n; ++k) {
            jobs_[k].sample = al_load_sample(jobs_[k].path.c_str());
            jobsDone_.store(k + 1, std::memory_order_release);
        }
    });
    return SoundResult::Ok;
}

// Moves finished jobs into their events without waiting for the others: with 5 jobs and 3 done,
// the first 3 are installed and the rest stay for a later call. The acquire pairs with the
// worker's release, so a job counted as done has its sample pointer visible here.
void SoundEngine::installLoadedSamples() {
    if (jobs_.empty()) return;
    const std::size_t done = jobsDone_.load(std::memory_order_acquire);
    for (; jobsInstalled_ < done; ++jobsInstalled_) {
        SampleJob& job = jobs_[jobsInstalled_];
        ALLEGRO_SAMPLE*& slot = events_[static_cast<std::size_t>(job.event)].samples[job.slot];
        if (!job.sample)
            std::cout << "sound engine: cannot read sample " << job.path << "\n";
        else if (slot)
            al_destroy_sample(job.sample); // read already, when its event was first played
        else
            slot = job.sample;
        job.sample = nullptr;
    }
    if (jobsInstalled_ == jobs_.size()) {
        // The worker reads the list up to its last job, so it is joined before the list is
        // cleared; by now it has nothing left to load.
        if (loader_.joinable()) loader_.join();
        jobs_.clear();
        jobsInstalled_ = 0;
    }
}

// Joining first makes the done count equal to the number of jobs, so the install that follows
// empties the list.
void SoundEngine::finishSampleLoading() {
    if (loader_.joinable()) loader_.join();
    installLoadedSamples();
}

// Reads an event's samples on the calling thread when it is wanted before the worker has reached
// it. The worker may read the same file as well; installLoadedSamples then destroys the second
// copy.
void SoundEngine::loadEventSamplesNow(int event) {
    Event& ev = events_[static_cast<std::size_t>(event)];
    for (std::size_t s = 0; s < ev.samples.size(); ++s) {
        if (ev.samples[s]) continue;
        // Only the worker's list says where the sample lies; a job not read yet is read here.
        for (const SampleJob& job : jobs_)
            if (job.event == event && job.slot == s) {
                ev.samples[s] = al_load_sample(job.path.c_str());
                break;
            }
    }
}

// The slots are set to null but kept, so the samples can be loaded again. Plays of these events
// lose their voice while their timelines go on.
SoundResult SoundEngine::unloadSamples(SoundBankHandle bank) {
    if (!open_) return SoundResult::NotOpen;
    finishSampleLoading();
    std::size_t i = indexOf(bank.id);
    if (bank.id == 0 || i >= banks_.size() || !banks_[i].alive || banks_[i].gen != genOf(bank.id))
        return SoundResult::InvalidHandle;
    for (int e : banks_[i].events) {
        for (Play& pl : plays_)
            if (pl.used && pl.event == e) freeVoice(pl);
        Event& ev = events_[static_cast<std::size_t>(e)];
        for (ALLEGRO_SAMPLE*& s : ev.samples) {
            if (s) al_destroy_sample(s);
            s = nullptr;
        }
    }
    return SoundResult::Ok;
}

// An event can be found only while a loaded strings bank lists its path. Rebuilding after each
// load and unload means the two kinds of bank may come in either order.
void SoundEngine::rebuildLookup() {
    lookup_.clear();
    std::set<std::string, std::less<>> listed;
    for (const Bank& b : banks_)
        if (b.alive && b.isStrings) listed.insert(b.strings.begin(), b.strings.end());
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        if (e.alive && listed.count(e.def.path)) lookup_.emplace(e.def.path, static_cast<int>(i));
    }
}

std::vector<std::string> SoundEngine::eventPaths() const {
    std::vector<std::string> v;
    for (const auto& [path, idx] : lookup_)
        v.push_back(path);
    std::sort(v.begin(), v.end());
    return v;
}

SoundResult SoundEngine::findEvent(std::string_view path, SoundEventHandle* out) const {
    if (out) *out = {};
    if (!open_) return SoundResult::NotOpen;
    auto it = lookup_.find(path);
    if (it == lookup_.end()) return SoundResult::NotFound;
    if (out)
        *out = {
            pack(events_[static_cast<std::size_t>(it->second)].gen, static_cast<std::size_t>(it->second))};
    return SoundResult::Ok;
}

// A handle passes only if its slot is in use and the generations agree, so one kept past
// unloadBank gives null even after the slot has a new event.
const SoundEngine::Event* SoundEngine::eventOf(SoundEventHandle e) const {
    std::size_t i = indexOf(e.id);
    if (e.id == 0 || i >= events_.size() || !events_[i].alive || events_[i].gen != genOf(e.id))
        return nullptr;
    return &events_[i];
}

const SoundEventDef* SoundEngine::eventDef(SoundEventHandle ev) const {
    const Event* e = eventOf(ev);
    return e ? &e->def : nullptr;
}

SoundResult SoundEngine::paramIndex(SoundEventHandle ev, std::string_view name, int* index) const {
    if (index) *index = -1;
    if (!open_) return SoundResult::NotOpen;
    const Event* e = eventOf(ev);
    if (!e) return SoundResult::InvalidHandle;
    for (std::size_t i = 0; i < e->def.params.size(); ++i) {
        if (e->def.params[i].name == name) {
            if (index) *index = static_cast<int>(i);
            return SoundResult::Ok;
        }
    }
    return SoundResult::NotFound;
}

SoundEngine::Play* SoundEngine::playOf(SoundPlayHandle p) {
    std::size_t i = indexOf(p.id);
    if (p.id == 0 || i >= plays_.size() || !plays_[i].used || plays_[i].gen != genOf(p.id)) return nullptr;
    return &plays_[i];
}

const SoundEngine::Play* SoundEngine::playOf(SoundPlayHandle p) const {
    return const_cast<SoundEngine*>(this)->playOf(p);
}

// Takes the first free slot and fills in the parameters' defaults; nothing is heard until start.
// The slot stays taken until the play is both released and stopped, or its bank is unloaded, so
// plays that are not released use up the pool.
SoundResult SoundEngine::create(SoundEventHandle ev, SoundPlayHandle* out) {
    if (out) *out = {};
    if (!open_) return SoundResult::NotOpen;
    const Event* e = eventOf(ev);
    if (!e) return SoundResult::InvalidHandle;
    if (!jobs_.empty()) {
        installLoadedSamples();
        if (!jobs_.empty()) loadEventSamplesNow(static_cast<int>(indexOf(ev.id)));
    }
    for (std::size_t i = 0; i < plays_.size(); ++i) {
        Play& pl = plays_[i];
        if (pl.used) continue;
        std::uint16_t gen = pl.gen;
        pl = Play{};
        pl.gen = gen;
        pl.used = true;
        pl.event = static_cast<int>(indexOf(ev.id));
        for (std::size_t k = 0; k < e->def.params.size(); ++k)
            pl.params[k] = e->def.params[k].initial;
        if (out) *out = {pack(pl.gen, i)};
        return SoundResult::Ok;
    }
    return SoundResult::OutOfInstances;
}

std::uint32_t SoundEngine::nextRand() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return seed_ >> 8;
}

// Gives the play a free voice if there is one. It needs pl to be an element of plays_, since the
// owner is worked out from its address. It is called from start, so a sound that found every voice
// busy is not given one later in the same run.
void SoundEngine::attachVoice(Play& pl) {
    if (isSilent() || pl.voice >= 0) return;
    const Event& ev = events_[static_cast<std::size_t>(pl.event)];
    if (pl.sample < 0 || pl.sample >= static_cast<int>(ev.samples.size())) return;
    ALLEGRO_SAMPLE* s = ev.samples[static_cast<std::size_t>(pl.sample)];
    if (!s) return;
    for (std::size_t v = 0; v < voices_.size(); ++v) {
        if (voiceOwner_[v] >= 0) continue;
        ALLEGRO_SAMPLE_INSTANCE* inst = voices_[v];
        if (!al_set_sample(inst, s)) return;
        // With loops the timeline does the jumping, and the sample repeats so that the voice does
        // not run dry before update sends it back.
        al_set_sample_instance_playmode(inst,
                                        ev.def.loops.empty() ? ALLEGRO_PLAYMODE_ONCE : ALLEGRO_PLAYMODE_LOOP);
        voiceOwner_[v] = static_cast<int>(&pl - plays_.data());
        pl.voice = static_cast<int>(v);
        pl.seek = true;
        mix(pl);
        al_play_sample_instance(inst);
        return;
    }
    // Every voice busy: the sound runs on without being heard.
}

void SoundEngine::freeVoice(Play& pl) {
    if (pl.voice < 0) return;
    ALLEGRO_SAMPLE_INSTANCE* inst = voices_[static_cast<std::size_t>(pl.voice)];
    al_stop_sample_instance(inst);
    voiceOwner_[static_cast<std::size_t>(pl.voice)] = -1;
    pl.voice = -1;
}

void SoundEngine::mix(Play& pl) {
    if (pl.voice < 0) return;
    const SoundEventDef& d = events_[static_cast<std::size_t>(pl.event)].def;
    float gain = pl.vol * d.gain * pl.fade;
    for (std::size_t k = 0; k < d.params.size(); ++k) {
        const SoundParam& p = d.params[k];
        if (!p.drivesGain) continue;
        float t = p.max > p.min ? (pl.params[k] - p.min) / (p.max - p.min) : 0.0f;
        gain *= p.gainAtMin + (p.gainAtMax - p.gainAtMin) * std::clamp(t, 0.0f, 1.0f);
    }
    float pan = 0.0f;
    if (pl.placed) {
        float dx = pl.where.x - listener_.x, dy = pl.where.y - listener_.y;
        float dist = std::sqrt(dx * dx + dy * dy);
        if (dist > FULL_LEVEL_DISTANCE) gain *= FULL_LEVEL_DISTANCE / dist;
        // Only the horizontal offset pans: 160 to the right gives 0.5, and 320 or more gives 1.
        pan = std::clamp(dx / FULL_PAN_DISTANCE, -1.0f, 1.0f);
    }
    ALLEGRO_SAMPLE_INSTANCE* inst = voices_[static_cast<std::size_t>(pl.voice)];
    al_set_sample_instance_gain(inst, std::max(0.0f, gain));
    al_set_sample_instance_pan(inst, pan);
    if (pl.seek) {
        unsigned int freq = al_get_sample_instance_frequency(inst);
        unsigned int len = al_get_sample_instance_length(inst);
        unsigned int at = static_cast<unsigned int>(pl.pos * freq);
        // A sample shorter than the timeline would put the position past its end, so it stops at
        // the last frame.
        al_set_sample_instance_position(inst, len ? std::min(at, len - 1) : 0);
        pl.seek = false;
    }
}

// Begins the timeline anew, also for a play that is already running; volume, parameters and place
// are kept. The sample is drawn again each time, and without samples only the timeline runs.
SoundResult SoundEngine::start(SoundPlayHandle p) {
    if (!open_) return SoundResult::NotOpen;
    Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    const Event& ev = events_[static_cast<std::size_t>(pl->event)];
    freeVoice(*pl);
    pl->pos = 0.0;
    pl->fade = 1.0f;
    pl->st = PlayState::Playing;
    pl->sample = ev.samples.empty() ? -1 : static_cast<int>(nextRand() % ev.samples.size());
    attachVoice(*pl);
    return SoundResult::Ok;
}

// Brings a play to its end. After this a released play no longer exists under its handle, while
// one not released keeps its slot and can be started again.
void SoundEngine::finish(Play& pl) {
    pl.st = PlayState::Stopped;
    freeVoice(pl);
    if (pl.released) pl = Play{bump(pl.gen)};
}

// With a fade the play only changes state here; advance lowers the level and finishes it. A second
// call without a fade cuts a fading play off at once.
SoundResult SoundEngine::stop(SoundPlayHandle p, bool fadeOut) {
    if (!open_) return SoundResult::NotOpen;
    Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    if (pl->st == PlayState::Stopped) return SoundResult::Ok;
    const SoundEventDef& d = events_[static_cast<std::size_t>(pl->event)].def;
    if (fadeOut && d.fade > 0.0)
        pl->st = PlayState::Stopping;
    else
        finish(*pl);
    return SoundResult::Ok;
}

// A running play is only marked and gives up its slot in finish; its handle works until then.
SoundResult SoundEngine::release(SoundPlayHandle p) {
    if (!open_) return SoundResult::NotOpen;
    Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    pl->released = true;
    if (pl->st == PlayState::Stopped) finish(*pl);
    return SoundResult::Ok;
}

// Stopped is written before the checks, so a stale handle reads as a stopped sound.
SoundResult SoundEngine::state(SoundPlayHandle p, PlayState* out) const {
    if (out) *out = PlayState::Stopped;
    if (!open_) return SoundResult::NotOpen;
    const Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    if (out) *out = pl->st;
    return SoundResult::Ok;
}

SoundResult SoundEngine::setVolume(SoundPlayHandle p, float gain) {
    if (!open_) return SoundResult::NotOpen;
    Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    // Written this way round so that NaN is refused too.
    if (!(gain >= 0.0f)) return SoundResult::InvalidParam;
    pl->vol = gain;
    mix(*pl);
    return SoundResult::Ok;
}

SoundResult SoundEngine::volume(SoundPlayHandle p, float* out) const {
    if (!open_) return SoundResult::NotOpen;
    const Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    if (out) *out = pl->vol;
    return SoundResult::Ok;
}

SoundResult SoundEngine::setParam(SoundPlayHandle p, int index, float value) {
    if (!open_) return SoundResult::NotOpen;
    Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    const SoundEventDef& d = events_[static_cast<std::size_t>(pl->event)].def;
    if (index < 0 || index >= static_cast<int>(d.params.size()) || !std::isfinite(value))
        return SoundResult::InvalidParam;
    const SoundParam& sp = d.params[static_cast<std::size_t>(index)];
    pl->params[index] = std::clamp(value, sp.min, sp.max);
    mix(*pl);
    return SoundResult::Ok;
}

SoundResult SoundEngine::setParam(SoundPlayHandle p, std::string_view name, float value) {
    if (!open_) return SoundResult::NotOpen;
    Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    int idx = -1;
    SoundResult r = paramIndex(
        {pack(events_[static_cast<std::size_t>(pl->event)].gen, static_cast<std::size_t>(pl->event))}, name,
        &idx);
    return r == SoundResult::Ok ? setParam(p, idx, value) : r;
}

SoundResult SoundEngine::param(SoundPlayHandle p, int index, float* out) const {
    if (out) *out = 0.0f;
    if (!open_) return SoundResult::NotOpen;
    const Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    const SoundEventDef& d = events_[static_cast<std::size_t>(pl->event)].def;
    if (index < 0 || index >= static_cast<int>(d.params.size())) return SoundResult::InvalidParam;
    if (out) *out = pl->params[index];
    return SoundResult::Ok;
}

SoundResult SoundEngine::param(SoundPlayHandle p, std::string_view name, float* out) const {
    if (out) *out = 0.0f;
    if (!open_) return SoundResult::NotOpen;
    const Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    const SoundEventDef& d = events_[static_cast<std::size_t>(pl->event)].def;
    for (std::size_t k = 0; k < d.params.size(); ++k)
        if (d.params[k].name == name) return param(p, static_cast<int>(k), out);
    return SoundResult::NotFound;
}

SoundResult SoundEngine::timeline(SoundPlayHandle p, double* seconds) const {
    if (!open_) return SoundResult::NotOpen;
    const Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    if (seconds) *seconds = pl->pos;
    return SoundResult::Ok;
}

// The listener is looked up again when markers are delivered, so replacing it also affects markers
// already queued.
SoundResult SoundEngine::setMarkerListener(SoundPlayHandle p, SoundMarkerListener fn, void* user) {
    if (!open_) return SoundResult::NotOpen;
    Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    pl->listener = fn;
    pl->user = user;
    return SoundResult::Ok;
}

SoundResult SoundEngine::setPlace(SoundPlayHandle p, const SoundPlace& place) {
    if (!open_) return SoundResult::NotOpen;
    Play* pl = playOf(p);
    if (!pl) return SoundResult::InvalidHandle;
    pl->placed = true;
    pl->where = place.position;
    mix(*pl);
    return SoundResult::Ok;
}

SoundResult SoundEngine::setListener(const SoundPlace& place) {
    if (!open_) return SoundResult::NotOpen;
    // Levels are not worked out again here; running plays follow at the next update.
    listener_ = place.position;
    return SoundResult::Ok;
}

void SoundEngine::advance(Play& pl, std::uint32_t id, double dt) {
    const SoundEventDef& d = events_[static_cast<std::size_t>(pl.event)].def;
    if (pl.st == PlayState::Stopping) {
        pl.fade -= static_cast<float>(d.fade > 0.0 ? dt / d.fade : 1.0);
        if (pl.fade <= 0.0f) {
            pl.fade = 0.0f;
            finish(pl);
            return;
        }
    }
    // A leaving sound raises no more markers.
    bool raise = pl.st == PlayState::Playing;
    double left = dt;
    for (int step = 0; step < MAX_TIMELINE_STEPS; ++step) {
        // The repeating region the play head is in, if it holds now.
        const SoundRegion* region = nullptr;
        for (const SoundRegion& r : d.loops) {
            bool holds = r.param < 0 || pl.params[r.param] < r.below;
            // Where regions overlap the one that ends first wins, so an inner loop repeats before
            // an outer one. A condition that stops holding lets the play head run on past the
            // region's end.
            if (holds && pl.pos >= r.start && pl.pos < r.end && (!region || r.end < region->end)) region = &r;
        }
        double end = region ? region->end : d.length;
        double to = std::min(pl.pos + left, end);
        if (raise && pl.listener) {
            for (const SoundMarker& m : d.markers) {
                // Counts the start of a step but not its end, so a marker on the border of two
                // adjoining steps is raised once.
                if (m.time >= pl.pos && m.time < to && pending_.size() < MAX_PENDING_MARKERS)
                    pending_.push_back({id, m.name.c_str()});
            }
        }
        left -= to - pl.pos;
        pl.pos = to;
        if (pl.pos < end) return;
        if (region) {
            pl.pos = region->start;
            pl.seek = true;
            if (left <= 0.0) return;
            continue;
        }
        pl.pos = d.length;
        finish(pl);
        return;
    }
}

// Takes a time in milliseconds. The first call after open, an equal time or a time that went back
// gives dt 0, so nothing jumps; 1000 and then 1016 gives 0.016 s.
SoundResult SoundEngine::update(std::uint64_t nowMs) {
    if (!open_) return SoundResult::NotOpen;
    // A marker listener that pumps the engine again would walk the lists this pass is walking;
    // the outer pass already covers this frame, so the inner call has nothing to do.
    if (updating_) return SoundResult::Ok;
    updating_ = true;
    installLoadedSamples();
    double dt = 0.0;
    if (haveNow_ && nowMs > lastNow_) dt = static_cast<double>(nowMs - lastNow_) / 1000.0;
    lastNow_ = nowMs;
    haveNow_ = true;
    for (std::size_t i = 0; i < plays_.size(); ++i) {
        Play& pl = plays_[i];
        if (!pl.used || pl.st == PlayState::Stopped) continue;
        // Taken before advance, which may finish a released play and change its generation.
        std::uint32_t id = pack(pl.gen, i);
        advance(pl, id, dt);
        if (pl.used && pl.st != PlayState::Stopped) mix(pl);
    }
    // Listeners may start, stop or release sounds, so they run once the pass is over.
    delivering_.swap(pending_);
    pending_.clear();
    for (const PendingMarker& m : delivering_) {
        // An earlier listener may have ended this play, so the handle is checked again for each
        // marker.
        Play* pl = playOf({m.play});
        if (pl && pl->listener) pl->listener({m.play}, m.name, pl->user);
    }
    delivering_.clear();
    updating_ = false;
    return SoundResult::Ok;
}

ALLEGRO_SAMPLE_INSTANCE* SoundEngine::outputOf(SoundPlayHandle p) const {
    const Play* pl = playOf(p);
    if (!pl || pl->voice < 0) return nullptr;
    return voices_[static_cast<std::size_t>(pl->voice)];
}

// Counts slots in use, which includes plays that have not been started and stopped ones not yet
// released.
int SoundEngine::livePlays() const {
    return static_cast<int>(
        std::count_if(plays_.begin(), plays_.end(), [](const Play& p) { return p.used; }));
}

const SoundEventDef* SoundEngine::eventOfPlay(SoundPlayHandle p) const {
    const Play* pl = playOf(p);
    return pl ? &events_[static_cast<std::size_t>(pl->event)].def : nullptr;
}
