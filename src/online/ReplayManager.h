#pragma once
#include <allegro5/allegro.h>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

#include "core/Ani.h"
#include "core/Chaser.h"

constexpr int REPLAY_RING_FRAMES = 70;
constexpr int REPLAY_FRAME_W = 500;
constexpr int REPLAY_FRAME_H = 250;
constexpr int REPLAY_FPS = 14;
constexpr int REPLAY_WATERMARK_SPRITE = 48;

enum DumpState {
    DUMP_NONE = 0,
    DUMP_STARTED = 1,
    DUMP_DONE = 2,
    DUMP_CLEARING = 3,
    DUMP_WRITING = 4,
    DUMP_ENCODING = 5,
    DUMP_UPLOADING = 6,
    DUMP_REQUESTED = 7,
    DUMP_LINK_FAILED = 8,
    DUMP_CLEAR_FAILED = 9,
    DUMP_ENCODE_FAILED = 10,
};

// Where the export sends the picture. Read from the credentials file by the
// export thread when it starts, so nothing secret lives in the program.
struct ReplayUploadAccount {
    std::string ftpHost; // "host" or "host:port"
    std::string user;
    std::string password;
    std::string site;   // base address of the game's site, "http(s)://host[:port]"
    std::string caFile; // extra certificate authority to trust, may be empty
};

// Keeps the last five seconds of a battle as a ring of small pictures, plays
// them back on the tally and turns them into a shared animated GIF.
class ReplayManager {
  public:
    ReplayManager();
    ~ReplayManager() = default;

    void setup();
    // Makes the 140 frames: memory copies always, the ring with ringFlags
    // (video bitmaps in the game).
    bool createBitmaps(int ringFlags);
    void start();
    void stop();
    void updateFollow();
    void capture(ALLEGRO_BITMAP* scene);
    void startPlayback();
    void drawPlayback();
    void update();
    void cleanup();

    void dump();
    void dump_pre_render();
    void dumpWorker();
    static bool saveFrameBmp(ALLEGRO_BITMAP* b, const std::string& path);

    // Frames an export of the ring as it stands would write.
    int exportFrameCount() const;
    // The tally offers sharing and a preview only when there is something to show.
    bool hasFrames() const;

    Chaser followChaserX, followChaserY;
    float followX = 0.0f, followY = 0.0f;
    ALLEGRO_BITMAP* frames[REPLAY_RING_FRAMES * 2] = {};
    ALLEGRO_BITMAP* ringSheet = nullptr; // parent of the ring's 70 frames
    bool threadStarted = false;
    std::thread exportThread;
    std::atomic<int> dumpState{DUMP_NONE};
    std::atomic<bool> threadCanBeJoined{false};
    int frameIndex = 0;
    int preRenderIndex = 0;
    float playbackFrame = 0.0f;
    Ani playbackAni;
    std::atomic<bool> twitterShare{false}, facebookShare{false};
    std::uint64_t nextCaptureAt = 0;
    bool capturing = false;
    bool bitmapsCreated = false;
    bool wrapped = false;
    bool playbackActive = false;

    // Ring position when the export was requested: the thread writes this
    // snapshot even if a new capture starts meanwhile.
    int exportFrameIndex = 0;
    bool exportWrapped = false;
    // The panels the running export reports to, taken when it started.
    std::atomic<bool> exportTwitter{false}, exportFacebook{false};
    // Extra certificate authority the transfers trust (from the account).
    std::string transferCaFile;
    // The game's store page the share pages name (links file), taken when the export was asked.
    std::string exportStorePage;
    // Set at shutdown: the transfer in flight gives up at once.
    std::atomic<bool> abortExport{false};
    // Network time-outs in seconds (tests shorten them).
    long connectTimeoutSec = 15;
    long lowSpeedTimeSec = 20;
};

// Upload and share-link requests, run by the export thread.
int upload(const std::string& localPath, const std::string& host, const std::string& user,
           const std::string& password, const std::string& uploadName, const std::string& finalName);
std::string confirmUpload(const std::string& address);
int httpGet(const std::string& address, std::ostream* stream);
std::size_t httpWriteCallback(char* data, std::size_t size, std::size_t count, void* stream);
std::size_t uploadReadCallback(char* buffer, std::size_t size, std::size_t count, void* file);

// The account of the upload, from the credentials file in the user folder.
ReplayUploadAccount loadUploadAccount();
// Why the account cannot take an upload (for the log), or "" when it can.
std::string uploadAccountProblem(const ReplayUploadAccount& account);
// What a share panel tells a player whose game has no upload account.
extern const char* const kNoUploadAccountText;
// Percent-encodes everything but the unreserved characters.
std::string percentEncode(const std::string& s);
// Undoes "%XX" escapes (the share titles are kept escaped).
std::string percentDecode(const std::string& s);
// The link part of a "URL:" reply: a host and a path of URL-safe characters, or "".
std::string parseConfirmReply(const std::string& reply);
std::string twitterShareAddress(const std::string& title, const std::string& storePage,
                                const std::string& link);
std::string facebookShareAddress(const std::string& gifAddress, const std::string& title,
                                 const std::string& storePage);

extern ReplayManager replayManager;
