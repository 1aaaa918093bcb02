// Built as the game's program is: the sound, codec and video add-ons and the
// TLS library are not linked but loaded at run time (src/platform/LateLibraries.cpp).
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_video.h>
#include <arpa/inet.h>
#include <link.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ChatSocket.h"
#include "platform/SoundEngine.h"
#include "platform/LateLibraries.h"

namespace {

bool mapped(const std::string& name) {
    auto visit = [](dl_phdr_info* info, size_t, void* wanted) -> int {
        const char* path = info->dlpi_name;
        return path && std::strstr(path, static_cast<const std::string*>(wanted)->c_str()) ? 1 : 0;
    };
    std::string wanted = name;
    return dl_iterate_phdr(visit, &wanted) != 0;
}

const char* const addOns[] = {"liballegro_audio.so", "liballegro_acodec.so", "liballegro_video.so"};
// Some of what the add-ons bring with them, and the TLS library.
const char* const theirLibraries[] = {"libopenal.so", "libpulse.so", "libFLAC.so", "libvorbisfile.so",
                                      "libtheoradec.so", "libssl.so", "libcrypto.so"};

// A local port that takes connections and never answers: a chat server that
// speaks no TLS. Closed with the object.
struct SilentPort {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    std::string port;
    SilentPort() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd, reinterpret_cast<sockaddr*>(&a), len) == 0 && listen(fd, 4) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = std::to_string(ntohs(a.sin_port));
    }
    ~SilentPort() { ::close(fd); }
};

// Set in the child the broken-libraries test starts.
constexpr const char* brokenChildMark = "LATE_LIBRARIES_BROKEN_CHILD";

} // namespace

TEST(LateLibraries, TheProgramStartsWithoutThemAndUsesThemOnceLoaded) {
    for (const char* lib : addOns)
        EXPECT_FALSE(mapped(lib)) << lib << " is mapped before the program asked for it";
    for (const char* lib : theirLibraries)
        EXPECT_FALSE(mapped(lib)) << lib << " is mapped before the program asked for it";

    startLoadingSoundLibraries();
    ASSERT_TRUE(al_init());
    // The game's own engine, as start-up opens it: with the test's silent
    // device it plays through the mixer.
    SoundEngine engine;
    ASSERT_EQ(engine.open(SoundEngine::Output::Auto), SoundResult::Ok);
    EXPECT_FALSE(engine.isSilent());
    for (const char* lib : addOns)
        EXPECT_TRUE(mapped(lib)) << lib;

    const std::string game = VELMOR_GAME_DIR;
    ALLEGRO_SAMPLE* sample = al_load_sample((game + "audio/loops/Crowd_HugeIdle.wav").c_str());
    ASSERT_NE(sample, nullptr) << "the codec add-on reads no sample";
    al_destroy_sample(sample);

    ASSERT_TRUE(al_init_video_addon());
    ALLEGRO_VIDEO* video = al_open_video((game + "ui/bg.ogv").c_str());
    ASSERT_NE(video, nullptr) << "the menu video does not open";
    EXPECT_GT(al_get_video_scaled_width(video), 0.0f);
    EXPECT_NE(al_get_video_event_source(video), nullptr);
    al_close_video(video);
    engine.close();

    // The chat's TLS library comes in with its first call.
    EXPECT_FALSE(mapped("libssl.so"));
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION), 1);
    SSL_CTX_free(ctx);
    EXPECT_TRUE(mapped("libssl.so"));
}

// The child's half of the test below: every call answers as a failed call.
TEST(LateLibraries, BrokenLibrariesChild) {
    if (!std::getenv(brokenChildMark)) GTEST_SKIP() << "run by BrokenLibrariesLeaveTheGameSilentAndSayWhy";
    startLoadingSoundLibraries();
    ASSERT_TRUE(al_init());
    SoundEngine engine;
    ASSERT_EQ(engine.open(SoundEngine::Output::Auto), SoundResult::Ok);
    EXPECT_TRUE(engine.isSilent());
    struct {
        const char* call;
        bool answered;
    } cases[] = {
        {"al_install_audio", !al_install_audio()},
        {"al_is_audio_installed", !al_is_audio_installed()},
        {"al_reserve_samples", !al_reserve_samples(0)},
        {"al_get_default_mixer", al_get_default_mixer() == nullptr},
        {"al_create_voice", al_create_voice(44100, ALLEGRO_AUDIO_DEPTH_INT16, ALLEGRO_CHANNEL_CONF_2) == nullptr},
        {"al_load_sample", al_load_sample((std::string(VELMOR_GAME_DIR) + "audio/loops/Crowd_HugeIdle.wav").c_str()) ==
                               nullptr},
        {"al_init_acodec_addon", !al_init_acodec_addon()},
        {"al_init_video_addon", !al_init_video_addon()},
        {"al_open_video", al_open_video((std::string(VELMOR_GAME_DIR) + "ui/bg.ogv").c_str()) == nullptr},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.answered) << c.call << " did not answer as a failed call";
    al_uninstall_audio(); // nothing to do, and nothing breaks
    engine.close();

    // The chat cannot shake hands: it says so instead of connecting in the clear.
    SilentPort server;
    ASSERT_FALSE(server.port.empty());
    ChatSocket chat;
    chat.reset();
    std::string detail;
    EXPECT_EQ(chat.open("127.0.0.1", server.port, true, detail, 20000), ChatSocket::Result::TlsFailed);
    EXPECT_EQ(detail, "handshake failed");
    EXPECT_FALSE(chat.isOpen());
}

TEST(LateLibraries, BrokenLibrariesLeaveTheGameSilentAndSayWhy) {
    // A damaged audio add-on found first: it and the two that need it fail to
    // load; so do the damaged TLS libraries.
    const std::string folder = ::testing::TempDir() + "broken_addon_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    for (const char* damaged : {"liballegro_audio.so.5.2", "libssl.so.3", "libcrypto.so.3"})
        std::ofstream(folder + "/" + damaged) << "not a library";
    const std::string log = folder + "/child.log";
    const std::string command = std::string(brokenChildMark) + "=1 LD_LIBRARY_PATH='" + folder + "' " +
                                "/proc/" + std::to_string(getpid()) + "/exe" +
                                " --gtest_filter=LateLibraries.BrokenLibrariesChild >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
    for (const char* lib : addOns)
        EXPECT_NE(out.find(std::string("the library ") + lib + ".5.2 cannot be loaded: "), std::string::npos) << out;
    EXPECT_NE(out.find("the library libssl.so.3 cannot be loaded: "), std::string::npos) << out;
    EXPECT_NE(out.find("sound engine: no audio device, running silent"), std::string::npos) << out;
    std::filesystem::remove_all(folder);
}
