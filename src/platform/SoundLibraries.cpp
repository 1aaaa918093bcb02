/*
 * Opens Allegro's audio, codec and video add-ons at run time and defines their functions here
 * under Allegro's own names, so a program calling them starts even where the libraries are absent.
 * A worker thread opens the libraries. The first forwarded call starts that worker if nobody has
 * yet, waits for it, then looks its function up and keeps the pointer for later calls. The library
 * handles are shared between threads without a lock: the worker writes them, and they are read
 * only after it has been joined.
 */
#include "platform/SoundLibraries.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_video.h>
#include <dlfcn.h>

#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace {

// The values index the three arrays below and give the loading order; LIBRARY_COUNT is their size.
enum Library { AUDIO, ACODEC, VIDEO, LIBRARY_COUNT };
// The audio add-on first: the others need it.
constexpr const char* libraryFiles[LIBRARY_COUNT] = {"liballegro_audio.so.5.2", "liballegro_acodec.so.5.2",
                                                     "liballegro_video.so.5.2"};

// Null means the library did not load. Handles are never closed, because the function pointers
// kept by the forwarders point into these libraries.
void* handles[LIBRARY_COUNT] = {};
std::string failures[LIBRARY_COUNT];
// Never freed: a call made by an object destroyed at exit still finds it.
std::thread* loader = nullptr;
// Separate flags, so that starting early does not wait, while the first use does.
std::once_flag startOnce, joinOnce;

// Runs on the worker. It must not call a forwarded function: that would end in library(), where
// the thread would wait for itself.
void loadAll() {
    for (int i = 0; i < LIBRARY_COUNT; ++i) {
        // RTLD_NOW resolves the library's symbols here, so an unusable library fails at this point
        // and not in the middle of a later call.
        handles[i] = dlopen(libraryFiles[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            // The text is copied at once, as the next dl call may overwrite it. dlerror() may
            // return null, which a std::string cannot be built from.
            const char* why = dlerror();
            failures[i] = why ? why : libraryFiles[i];
        }
    }
}

// Returns the handle, or null if loading failed. Threads arriving together block in call_once
// until the join is done, so each sees finished handles.
void* library(Library which) {
    // Makes sure loader is set before the join below.
    startLoadingSoundLibraries();
    std::call_once(joinOnce, [] {
        loader->join();
        // All failures are told here, once, whichever library was asked for first.
        for (int i = 0; i < LIBRARY_COUNT; ++i)
            if (!handles[i])
                std::cout << "the sound library " << libraryFiles[i] << " cannot be loaded: " << failures[i]
                          << " - the game goes on without sound or video\n";
    });
    return handles[which];
}

// Finds one function by name and gives it the type F, or returns null.
template <typename F>
F bound(Library which, const char* name) {
    void* lib = library(which);
    // Searching through the handle finds the library's function and not the forwarder of the same
    // name defined in this file.
    F fn = lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
    // Silent when the library itself is absent, since library() has told that already.
    if (lib && !fn) std::cout << "the sound library lacks " << name << "\n";
    return fn;
}

} // namespace

// Returns without waiting, and repeated calls do nothing. Calling it early lets the loading
// overlap other start-up work.
void startLoadingSoundLibraries() {
    std::call_once(startOnce, [] { loader = new std::thread(loadAll); });
}

// Each call binds its function once; without it, it answers as a failed call
// does (false, null, zero) and does nothing.
#define FORWARD(lib, ret, name, params, ...)                                                                   \
    extern "C" ret name params {                                                                               \
        using Answer = ret;                                                                                    \
        static const auto fn = bound<decltype(&name)>(lib, #name);                                             \
        return fn ? fn(__VA_ARGS__) : Answer();                                                                \
    }

// The pointer type comes from Allegro's header through decltype, so the arguments must be listed
// in the declared order. A null result is kept too and not looked up again: with no audio library,
// al_install_audio() answers false and al_create_voice() null on every call.
FORWARD(AUDIO, bool, al_install_audio, (void))
FORWARD(AUDIO, void, al_uninstall_audio, (void))
FORWARD(AUDIO, bool, al_is_audio_installed, (void))
FORWARD(AUDIO, bool, al_reserve_samples, (int n), n)
FORWARD(AUDIO, ALLEGRO_MIXER*, al_get_default_mixer, (void))
FORWARD(AUDIO, ALLEGRO_VOICE*, al_create_voice,
        (unsigned int freq, ALLEGRO_AUDIO_DEPTH depth, ALLEGRO_CHANNEL_CONF conf), freq, depth, conf)
FORWARD(AUDIO, void, al_destroy_voice, (ALLEGRO_VOICE * voice), voice)
FORWARD(AUDIO, ALLEGRO_MIXER*, al_create_mixer,
        (unsigned int freq, ALLEGRO_AUDIO_DEPTH depth, ALLEGRO_CHANNEL_CONF conf), freq, depth, conf)
FORWARD(AUDIO, void, al_destroy_mixer, (ALLEGRO_MIXER * mixer), mixer)
FORWARD(AUDIO, bool, al_attach_mixer_to_voice, (ALLEGRO_MIXER * mixer, ALLEGRO_VOICE* voice), mixer, voice)
FORWARD(AUDIO, ALLEGRO_SAMPLE_INSTANCE*, al_create_sample_instance, (ALLEGRO_SAMPLE * data), data)
FORWARD(AUDIO, void, al_destroy_sample_instance, (ALLEGRO_SAMPLE_INSTANCE * spl), spl)
FORWARD(AUDIO, bool, al_attach_sample_instance_to_mixer, (ALLEGRO_SAMPLE_INSTANCE * spl, ALLEGRO_MIXER* mixer),
        spl, mixer)
FORWARD(AUDIO, ALLEGRO_SAMPLE*, al_load_sample, (const char* filename), filename)
FORWARD(AUDIO, void, al_destroy_sample, (ALLEGRO_SAMPLE * spl), spl)
FORWARD(AUDIO, bool, al_set_sample, (ALLEGRO_SAMPLE_INSTANCE * spl, ALLEGRO_SAMPLE* data), spl, data)
FORWARD(AUDIO, bool, al_play_sample_instance, (ALLEGRO_SAMPLE_INSTANCE * spl), spl)
FORWARD(AUDIO, bool, al_stop_sample_instance, (ALLEGRO_SAMPLE_INSTANCE * spl), spl)
FORWARD(AUDIO, unsigned int, al_get_sample_instance_frequency, (const ALLEGRO_SAMPLE_INSTANCE* spl), spl)
FORWARD(AUDIO, unsigned int, al_get_sample_instance_length, (const ALLEGRO_SAMPLE_INSTANCE* spl), spl)
FORWARD(AUDIO, bool, al_set_sample_instance_position, (ALLEGRO_SAMPLE_INSTANCE * spl, unsigned int val), spl, val)
FORWARD(AUDIO, bool, al_set_sample_instance_gain, (ALLEGRO_SAMPLE_INSTANCE * spl, float val), spl, val)
FORWARD(AUDIO, bool, al_set_sample_instance_pan, (ALLEGRO_SAMPLE_INSTANCE * spl, float val), spl, val)
FORWARD(AUDIO, bool, al_set_sample_instance_playmode, (ALLEGRO_SAMPLE_INSTANCE * spl, ALLEGRO_PLAYMODE val), spl,
        val)

FORWARD(ACODEC, bool, al_init_acodec_addon, (void))

FORWARD(VIDEO, bool, al_init_video_addon, (void))
FORWARD(VIDEO, ALLEGRO_VIDEO*, al_open_video, (char const* filename), filename)
FORWARD(VIDEO, void, al_close_video, (ALLEGRO_VIDEO * video), video)
FORWARD(VIDEO, void, al_start_video, (ALLEGRO_VIDEO * video, ALLEGRO_MIXER* mixer), video, mixer)
FORWARD(VIDEO, ALLEGRO_EVENT_SOURCE*, al_get_video_event_source, (ALLEGRO_VIDEO * video), video)
FORWARD(VIDEO, void, al_set_video_playing, (ALLEGRO_VIDEO * video, bool playing), video, playing)
FORWARD(VIDEO, bool, al_is_video_playing, (ALLEGRO_VIDEO * video), video)
FORWARD(VIDEO, float, al_get_video_scaled_width, (ALLEGRO_VIDEO * video), video)
FORWARD(VIDEO, float, al_get_video_scaled_height, (ALLEGRO_VIDEO * video), video)
FORWARD(VIDEO, ALLEGRO_BITMAP*, al_get_video_frame, (ALLEGRO_VIDEO * video), video)
FORWARD(VIDEO, double, al_get_video_position, (ALLEGRO_VIDEO * video, ALLEGRO_VIDEO_POSITION_TYPE which), video,
        which)
FORWARD(VIDEO, bool, al_seek_video, (ALLEGRO_VIDEO * video, double pos), video, pos)
