/*
 * Defines the Allegro sound and video functions and the OpenSSL functions listed below under their
 * own names, and passes each call on to a library opened at run time. A call goes through bound to
 * library, which makes sure the load has been tried and returns the handle for dlsym. The three
 * sound libraries load together on a background thread that the first sound call joins; the TLS
 * ones load on the calling thread when first needed. A library that fails to load is logged and
 * its functions give empty answers.
 */
#include "platform/LateLibraries.h"

#include "platform/LateLibraryNames.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_video.h>
#include <dlfcn.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace {

// The order must match the libraries array, which is indexed by these values. The sound entries
// have to stay in front, since the loader loop and the test in library() treat each index below
// SOUND_LIBRARIES as one of them.
enum Library { AUDIO, ACODEC, VIDEO, TLS, CRYPTO, LIBRARY_COUNT };
constexpr int SOUND_LIBRARIES = VIDEO + 1;

struct LateLibrary {
    const char* file;
    const char* without; // what the game goes on without, for the log
    // Null after loading means failure. A handle is not closed in this code, because the function
    // pointers bound from it are kept for the rest of the run.
    void* handle = nullptr;
    std::string failure;
    std::once_flag loadOnce; // the TLS ones: on their first call
};
// The audio add-on first: the others need it.
LateLibrary libraries[LIBRARY_COUNT] = {
    {late_library::audio.file, "sound or video"},
    {late_library::acodec.file, "sound or video"},
    {late_library::video.file, "sound or video"},
    {late_library::tls.file, "the chat's secure connection"},
    {late_library::crypto.file, "the chat's secure connection"},
};

// Never freed: a call made by an object destroyed at exit still finds it.
std::thread* soundLoader = nullptr;
// Start and join have separate flags so that start-up can set the loading going without waiting
// for it; the wait falls on the first sound call.
std::once_flag soundStart, soundJoin;

void load(LateLibrary& l) {
    // RTLD_NOW makes unresolved symbols show up here and not in the middle of a later call.
    // RTLD_LOCAL keeps the library's names out of the global scope, so they are reached through
    // the handle.
    l.handle = dlopen(l.file, RTLD_NOW | RTLD_LOCAL);
    if (!l.handle) {
        // Fetched at once, on the thread that called dlopen, and stored because the report may be
        // made later by another thread.
        const char* why = dlerror();
        l.failure = why ? why : l.file;
    }
}

void reportFailure(const LateLibrary& l) {
    if (!l.handle)
        std::cout << "the library " << l.file << " cannot be loaded: " << l.failure << " - the game goes on without "
                  << l.without << "\n";
}

void* library(Library which) {
    LateLibrary& l = libraries[which];
    if (which < SOUND_LIBRARIES) {
        // Does nothing if the loading was already started; otherwise it starts now, so a sound
        // call does not depend on an earlier start.
        startLoadingSoundLibraries();
        // A thread may be joined only once. Other callers arriving meanwhile block in call_once
        // until the join is done, so they read finished handles and the loader no longer writes to
        // the entries.
        std::call_once(soundJoin, [] {
            soundLoader->join();
            for (int i = 0; i < SOUND_LIBRARIES; ++i)
                reportFailure(libraries[i]);
        });
    } else {
        // Each TLS entry has its own flag, so a TLS call neither waits for the sound libraries nor
        // causes them to load.
        std::call_once(l.loadOnce, [&l] {
            load(l);
            reportFailure(l);
        });
    }
    return l.handle;
}

template <typename F>
F bound(Library which, const char* name) {
    void* lib = library(which);
    F fn = lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
    // Reached only when the library itself loaded; a missing library has already been reported by
    // library(). FORWARD keeps the result in a static, so the line appears once per function.
    if (lib && !fn) std::cout << "the library " << libraries[which].file << " lacks " << name << "\n";
    return fn;
}

} // namespace

// Returns without waiting for the libraries. An early call gives the loading a head start, and
// repeated calls have no further effect.
void startLoadingSoundLibraries() {
    std::call_once(soundStart, [] {
        // Held by pointer, so no destructor runs at exit. If no sound call ever joined the thread,
        // destroying the std::thread object would end the program through std::terminate.
        soundLoader = new std::thread([] {
            for (int i = 0; i < SOUND_LIBRARIES; ++i)
                load(libraries[i]);
        });
    });
}

// Each call binds its function once; without it, it answers as a failed call
// does (false, null, zero) and does nothing.
#define FORWARD(lib, ret, name, params, ...)                                                                   \
    extern "C" ret name params {                                                                               \
        using Answer = ret;                                                                                    \
        static const auto fn = bound<decltype(&name)>(lib, #name);                                             \
        return fn ? fn(__VA_ARGS__) : Answer();                                                                \
    }

// Each line must repeat the declaration from the library's header, since decltype(&name) gives the
// pointer type for dlsym. The static is initialised once even when threads race. Empty answers
// travel on through the callers: without the TLS library SSL_CTX_new gives null, and ChatSocket's
// handshake returns TlsFailed. SSL_CTX_ctrl and SSL_ctrl are listed because
// SSL_CTX_set_min_proto_version and SSL_set_tlsext_host_name are macros over them. A newly used
// library function needs its own line here.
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

FORWARD(TLS, const SSL_METHOD*, TLS_client_method, (void))
FORWARD(TLS, SSL_CTX*, SSL_CTX_new, (const SSL_METHOD* method), method)
FORWARD(TLS, void, SSL_CTX_free, (SSL_CTX * ctx), ctx)
FORWARD(TLS, long, SSL_CTX_ctrl, (SSL_CTX * ctx, int cmd, long larg, void* parg), ctx, cmd, larg, parg)
FORWARD(TLS, void, SSL_CTX_set_verify, (SSL_CTX * ctx, int mode, SSL_verify_cb callback), ctx, mode, callback)
FORWARD(TLS, int, SSL_CTX_set_default_verify_paths, (SSL_CTX * ctx), ctx)
FORWARD(TLS, SSL*, SSL_new, (SSL_CTX * ctx), ctx)
FORWARD(TLS, void, SSL_free, (SSL * ssl), ssl)
FORWARD(TLS, long, SSL_ctrl, (SSL * ssl, int cmd, long larg, void* parg), ssl, cmd, larg, parg)
FORWARD(TLS, int, SSL_set_fd, (SSL * ssl, int fd), ssl, fd)
FORWARD(TLS, int, SSL_set1_host, (SSL * ssl, const char* hostname), ssl, hostname)
FORWARD(TLS, int, SSL_connect, (SSL * ssl), ssl)
FORWARD(TLS, int, SSL_get_error, (const SSL* ssl, int ret), ssl, ret)
FORWARD(TLS, long, SSL_get_verify_result, (const SSL* ssl), ssl)
FORWARD(TLS, int, SSL_read, (SSL * ssl, void* buf, int num), ssl, buf, num)
FORWARD(TLS, int, SSL_write, (SSL * ssl, const void* buf, int num), ssl, buf, num)

FORWARD(CRYPTO, unsigned long, ERR_get_error, (void))
FORWARD(CRYPTO, void, ERR_error_string_n, (unsigned long e, char* buf, size_t len), e, buf, len)
FORWARD(CRYPTO, const char*, X509_verify_cert_error_string, (long n), n)
