/*
 * Keeps the last seconds of play as small frames in a ring and, on request, turns them into a GIF
 * that is uploaded and offered to share pages. capture() fills the ring; dump() freezes it, and
 * repeated dump_pre_render() calls copy it into memory bitmaps before starting the worker thread.
 * dumpWorker() then writes the frames, runs the encoder, uploads and opens the browser, working
 * from values fixed before it started. update() must keep being called to join the finished
 * worker, because no new export starts until then; cleanup() stops transfers and waits.
 */
#include "online/ReplayManager.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_memfile.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/GameFlow.h"
#include "shell/UserState.h"
#include "shell/WordLists.h"
#include "shell/Resources.h"
#include "core/Camera.h"
#include "core/GameLinks.h"
#include "core/Utility.h"
#include "platform/Credentials.h"
#include "platform/CurlLibrary.h"
#include "platform/Spawn.h"
#include "ui/StatusWidget.h"
#include "ui/UI.h"

// The curl callbacks below are plain functions without an object, so they reach the abort flag and
// the panel choices through this instance.
ReplayManager replayManager;

namespace {
// Where the share pages of the two networks live.
const char* const twitterSharePage = "https://twitter.com/share";
const char* const facebookSharePage = "https://www.facebook.com/sharer/sharer.php";
// The largest confirmation reply read; a longer one is no link of ours.
constexpr std::size_t maxReplyBytes = 4096;

// A folder of that name does not count; only a regular file does.
bool fileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The encoder: one shipped beside the game, else the system's.
std::string encoderProgram() {
    const std::string local = BinPath + "ffmpeg";
    if (!BinPath.empty() && access(local.c_str(), X_OK) == 0) return local;
    return "ffmpeg";
}

// The characters a URL may carry unescaped. Spelled out as ranges rather than with isalnum, so the
// locale cannot widen the set.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Transfers give up when the game is closing.
int abortCallback(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes curl end the transfer with an error. Curl calls this only because
    // setTransferLimits turns NOPROGRESS off.
    return replayManager.abortExport.load() ? 1 : 0;
}

// Connect, stall and abort rules shared by every transfer of the export.
CURLcode setTransferLimits(const CurlLibrary& curl, CURL* c) {
    // The first option that fails stays in r and the later ones are skipped. Callers continue
    // their own chain from the returned code, so one failure anywhere keeps the transfer from
    // starting.
    CURLcode r = CURLE_OK;
    const auto set = [&](CURLoption o, auto v) {
        if (r == CURLE_OK) r = curl.easySetopt(c, o, v);
    };
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, replayManager.connectTimeoutSec);
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, replayManager.connectTimeoutSec);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, replayManager.lowSpeedTimeSec);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, abortCallback);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a named file curl keeps its default certificate store; the peer and host checks stay
    // on either way.
    if (!replayManager.transferCaFile.empty()) set(CURLOPT_CAINFO, replayManager.transferCaFile.c_str());
    return r;
}

// "host[:port][/folder...]" of plain characters: nothing that could change the request.
bool isUploadHost(const std::string& h) {
    // The allowed characters leave out '@', '?', '#', '%' and spaces, so the text cannot add a
    // user, a query or a fragment once it is put into an address.
    if (h.empty() || h.size() > 255 || h[0] == '/' || h[0] == ':') return false;
    for (unsigned char c : h)
        if (!(isUnreserved(c) || c == ':' || c == '/')) return false;
    return true;
}

// "http(s)://host[:port][/path]" of plain characters.
bool isSiteAddress(const std::string& a) {
    // rfind from position 0 is a starts-with test, and the result is the length of the scheme: 8,
    // 7, or 0 for none. A scheme with nothing after it leaves an empty host, which isUploadHost
    // refuses.
    const std::size_t scheme = a.rfind("https://", 0) == 0 ? 8 : a.rfind("http://", 0) == 0 ? 7 : 0;
    return scheme != 0 && isUploadHost(a.substr(scheme));
}

// The choices come in as values, so the worker can pass the pair fixed at its start whatever the
// player selects later.
void eachPanel(bool tw, bool fb, const auto& f) {
    if (tw) f(twitterWidget);
    if (fb) f(facebookWidget);
}
} // namespace

ReplayManager::ReplayManager() = default;

// The first REPLAY_RING_FRAMES entries of frames are the ring, the second half holds the export's
// copies. Only missing bitmaps are made, so a call after a failure continues with what already
// exists, and bitmapsCreated turns true only when both halves are complete.
bool ReplayManager::createBitmaps(int ringFlags) {
    bitmapsCreated = false;
    const int oldFlags = al_get_new_bitmap_flags();
    const int oldFormat = al_get_new_bitmap_format();
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_RGB_565);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    bool ok = true;
    // Memory bitmaps do not belong to a display, so the worker thread can read these copies
    // without one.
    for (int i = 0; i < REPLAY_RING_FRAMES && ok; ++i) {
        if (!frames[REPLAY_RING_FRAMES + i])
            frames[REPLAY_RING_FRAMES + i] = al_create_bitmap(REPLAY_FRAME_W, REPLAY_FRAME_H);
        if (!frames[REPLAY_RING_FRAMES + i]) {
            std::cout << "ReplayManager::setup() failed creating frame: " << i << "\n";
            ok = false;
        }
    }
    al_set_new_bitmap_flags(ringFlags);
    // The ring is one sheet of 7 x 10 frames: capture then draws into one
    // target the driver keeps bound, not into a new one each time.
    if (ok && !ringSheet) ringSheet = al_create_bitmap(REPLAY_FRAME_W * 7, REPLAY_FRAME_H * 10);
    for (int i = 0; i < REPLAY_RING_FRAMES && ok; ++i) {
        // Frame 17 lies in column 17 % 7 = 3 and row 17 / 7 = 2 of the sheet.
        if (!frames[i] && ringSheet)
            frames[i] = al_create_sub_bitmap(ringSheet, (i % 7) * REPLAY_FRAME_W, (i / 7) * REPLAY_FRAME_H,
                                             REPLAY_FRAME_W, REPLAY_FRAME_H);
        if (!frames[i]) {
            std::cout << "ReplayManager::setup() failed creating VIDEOframes: " << i << "\n";
            ok = false;
        }
    }
    // Put back on failure as well, because these are Allegro settings that later bitmap creation
    // would inherit.
    al_set_new_bitmap_flags(oldFlags);
    al_set_new_bitmap_format(oldFormat);
    if (!ok) return false;
    frameIndex = 0;
    bitmapsCreated = true;
    wrapped = playbackActive = false;
    twitterShare = facebookShare = false;
    return true;
}

// With either setting off no bitmaps exist, and bitmapsCreated staying false turns capture,
// playback and export into no-ops.
void ReplayManager::setup() {
    bitmapsCreated = threadStarted = false;
    threadCanBeJoined = false;
    if (!userState.replaysSupported || !userState.twitterReplaysEnabled) return;
    createBitmaps(ALLEGRO_VIDEO_BITMAP);
}

// Begins an empty recording. Old pictures stay in their slots but no longer count, because wrapped
// is false and frameIndex is 0. A request still being copied is dropped, since its slots are about
// to be overwritten.
void ReplayManager::start() {
    wrapped = playbackActive = false;
    // A running export keeps its own snapshot; its state is left to it.
    if (!threadStarted) dumpState = DUMP_NONE;
    frameIndex = 0;
    nextCaptureAt = 0;
    capturing = true;
    std::cout << "ReplayManager.start() capturing=1\n";
}

// The recorded frames remain for playback and export; the share choices are forgotten unless a
// worker is running.
void ReplayManager::stop() {
    capturing = false;
    std::cout << "ReplayManager.stop() capturing=0\n";
    if (!threadStarted) twitterShare = facebookShare = false;
}

void ReplayManager::capture(ALLEGRO_BITMAP* scene) {
    if (!bitmapsCreated || !capturing || !scene) return;
    // The ring is being copied for an export: it stays as it was asked for.
    if (dumpState == DUMP_REQUESTED) return;
    const std::uint64_t now = gameFlow.gameTime;
    if (nextCaptureAt > now) return;
    // 1000 / 14 milliseconds to the next frame: a capture at 1000 allows the next at 1071.
    // Counting from the actual time means a slow spell is not followed by a burst of captures.
    nextCaptureAt = static_cast<std::uint64_t>(static_cast<float>(now) + 71.42857f);
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    ALLEGRO_BITMAP* slot = frames[frameIndex];
    al_set_target_bitmap(slot);
    // A 250 x 125 window centred on the followed point: 400, 300 gives a corner at 275, 237.5.
    const float sx = followX - 125.0f, sy = followY - 62.5f;
    // Where the window lies wholly inside the scene the copy covers the
    // frame; only a window reaching past its edge needs the clear.
    if (sx < 0 || sy < 0 || sx + 250 > al_get_bitmap_width(scene) || sy + 125 > al_get_bitmap_height(scene))
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    // The blender is saved because it is shared drawing state. It goes back before the watermark,
    // which is therefore drawn with the caller's blending.
    int op, src, dst;
    al_get_blender(&op, &src, &dst);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO); // a plain copy, no blending
    al_draw_scaled_bitmap(scene, sx, sy, 250, 125, 0, 0, REPLAY_FRAME_W, REPLAY_FRAME_H, 0);
    al_set_blender(op, src, dst);
    ui.drawElement(REPLAY_WATERMARK_SPRITE, 0, 0, 1.0f, false, false, false, 1.0f, 0.0f, -1);
    if (previous) al_set_target_bitmap(previous);
    // frameIndex names the next slot to write. Once the ring has wrapped, that slot also holds the
    // oldest frame, which is where the export begins.
    if (++frameIndex >= REPLAY_RING_FRAMES) {
        frameIndex = 0;
        wrapped = true;
    }
}

// Must agree with the loops in dumpWorker, which leave out the slot just before frameIndex. An
// unwrapped ring at index 10 gives nine frames, and at 1 none. A wrapped ring gives all but one,
// or all of them when the index is exactly 0.
int ReplayManager::exportFrameCount() const {
    if (wrapped) return frameIndex == 0 ? REPLAY_RING_FRAMES : REPLAY_RING_FRAMES - 1;
    return frameIndex > 1 ? frameIndex - 1 : 0;
}

// A single recorded frame is not enough, as the count is then still zero.
bool ReplayManager::hasFrames() const {
    return bitmapsCreated && exportFrameCount() > 0;
}

void ReplayManager::startPlayback() {
    // Nothing recorded: a preview would loop over no time at all.
    if (!bitmapsCreated || (!wrapped && frameIndex <= 0)) {
        playbackActive = false;
        return;
    }
    playbackActive = true;
    playbackFrame = 0.0f;
    // The duration keeps the recorded speed: a full ring takes 5000 ms, and 28 frames at 14 a
    // second take 28 * 1000 / 14 = 2000 ms.
    if (wrapped)
        playbackAni.startWithTarget(&playbackFrame, 0, REPLAY_RING_FRAMES - 1, 5000, true);
    else
        playbackAni.startWithTarget(&playbackFrame, 0, static_cast<float>(frameIndex),
                                    static_cast<std::uint32_t>(frameIndex * 1000 / REPLAY_FPS), true);
}

void ReplayManager::drawPlayback() {
    // The ring changes while capturing, so no preview is drawn then. An export state also blocks
    // it, even a finished one, until start() sets the state back to DUMP_NONE.
    if (!bitmapsCreated || capturing || dumpState != DUMP_NONE || !playbackActive) return;
    int i = static_cast<int>(playbackFrame);
    // A position outside the ring shows the first frame instead of reading past the slots.
    if (i < 0 || i >= REPLAY_RING_FRAMES) i = 0;
    if (!frames[i]) return;
    al_draw_scaled_bitmap(frames[i], 0, 0, REPLAY_FRAME_W, REPLAY_FRAME_H, 24, 0, 125, 68, 0);
}

// Joins only after the worker has raised threadCanBeJoined as its last act, so the join does not
// hold up the caller for long.
void ReplayManager::update() {
    if (threadStarted && threadCanBeJoined) {
        std::cout << "ReplayManager::update()  -- thread started && threadCanBeJoined... ";
        if (exportThread.joinable()) exportThread.join();
        threadStarted = false;
        threadCanBeJoined = false;
        std::cout << "joined.\n";
    }
}

void ReplayManager::cleanup() {
    // The thread has to end before the bitmaps go, because it reads the second half of frames.
    // abortExport is looked at only by the curl transfers and before the second link request;
    // clearing, frame writing and encoding run to their end.
    if (threadStarted) {
        std::cout
            << "ReplayManager::cleanup()  -- thread started && WAITING for it to join no matter what... ";
        // A transfer in flight gives up rather than keep the player waiting.
        abortExport = true;
        if (exportThread.joinable()) exportThread.join();
        threadStarted = false;
        threadCanBeJoined = false;
        std::cout << "ReplayManager::cleanup() joined.\n";
    }
    if (bitmapsCreated) std::cout << "ReplayManager::cleanup() ... deleting bitmaps...\n";
    // The ring entries are sub-bitmaps of ringSheet, so they are destroyed before it. Setting them
    // to null lets createBitmaps build them again.
    for (ALLEGRO_BITMAP*& b : frames) {
        if (b) al_destroy_bitmap(b);
        b = nullptr;
    }
    if (ringSheet) al_destroy_bitmap(ringSheet);
    ringSheet = nullptr;
    bitmapsCreated = false;
}

// Only checks and files the request; dump_pre_render does the copying and starts the thread. The
// network choices in twitterShare and facebookShare must be set before this call.
void ReplayManager::dump() {
    // One export at a time: a running one, or one still copying the ring, refuses another.
    if (threadStarted || dumpState == DUMP_REQUESTED) {
        std::cout << " ReplayManager::dump() - threadStarted: " << (threadStarted ? 1 : 0)
                  << "  threadcanBeJoined:" << (threadCanBeJoined ? 1 : 0) << "\n";
        return;
    }
    if (!hasFrames()) {
        std::cout << " ReplayManager::dump() - no replay frames to export.\n";
        return;
    }
    // Without an account to upload to, the render and the encoding would be
    // half a minute's work for nothing: the panel says what is missing instead.
    const std::string problem = uploadAccountProblem(loadUploadAccount());
    if (!problem.empty()) {
        std::cout << " ReplayManager::dump() - replay sharing is not set up: " << problem
                  << " - nothing rendered.\n";
        if (twitterShare) twitterWidget.finish(kNoUploadAccountText);
        if (facebookShare) facebookWidget.finish(kNoUploadAccountText);
        twitterShare = facebookShare = false;
        return;
    }
    for (StatusWidget* w : {&twitterWidget, &facebookWidget}) {
        w->progressMax = 250;
        w->progress = 0;
    }
    // Copied here so that the worker need not read gameLinks from another thread.
    exportStorePage = gameLinks.storePage;
    if (twitterShare) twitterWidget.text = "Rendering...";
    if (facebookShare) facebookWidget.text = "Rendering...";
    // Fixed now because start() may reset the live values for a new recording while the worker is
    // still writing this one. DUMP_REQUESTED makes capture() leave the ring alone until the
    // copying is over.
    exportFrameIndex = frameIndex;
    exportWrapped = wrapped;
    dumpState = DUMP_REQUESTED;
    preRenderIndex = 0;
}

// Copies one ring frame per call, which spreads the slow reading of video memory over many calls.
// It has to run where the ring's display is current, which the worker thread does not have.
void ReplayManager::dump_pre_render() {
    if (dumpState != DUMP_REQUESTED) return;
    if (threadStarted) {
        std::cout << " ReplayManager::dump_pre_render() ERROR:threadStarted:1   threadcanBeJoined:"
                  << (threadCanBeJoined ? 1 : 0) << "\n";
        return;
    }
    if (preRenderIndex >= 0 && preRenderIndex < REPLAY_RING_FRAMES) {
        ALLEGRO_BITMAP* previous = al_get_target_bitmap();
        al_set_target_bitmap(frames[REPLAY_RING_FRAMES + preRenderIndex]);
        al_draw_bitmap(frames[preRenderIndex], 0, 0, 0);
        if (previous) al_set_target_bitmap(previous);
        ++preRenderIndex;
    }
    // The call that copies the last frame also starts the worker.
    if (preRenderIndex >= REPLAY_RING_FRAMES) {
        // The worker and the upload callback use these copies, so a later change of choice cannot
        // move an export to another panel midway.
        exportTwitter = twitterShare.load();
        exportFacebook = facebookShare.load();
        abortExport = false;
        dumpState = DUMP_STARTED;
        // Lowered before the thread exists. Done afterwards it could wipe out the signal of a
        // worker that ended at once, and the thread would never be joined by update().
        threadCanBeJoined = false;
        exportThread = std::thread(&ReplayManager::dumpWorker, this);
        threadStarted = true;
    }
}

// Runs the whole export on its own thread and reports through the panels' post functions. Every
// return is preceded by end(), without which update() would not join the thread and later exports
// would be refused.
void ReplayManager::dumpWorker() {
    const bool tw = exportTwitter, fb = exportFacebook;
    const auto text = [&](const std::string& t) {
        eachPanel(tw, fb, [&](StatusWidget& w) { w.postText(t); });
    };
    const auto step = [&] { eachPanel(tw, fb, [](StatusWidget& w) { w.postStep(); }); };
    const auto finishAll = [&](const std::string& t) {
        eachPanel(tw, fb, [&](StatusWidget& w) { w.postFinish(t); });
    };
    // The state is set before the flag, so whoever sees the flag also finds the final state.
    const auto end = [&](DumpState s) {
        dumpState = s;
        threadCanBeJoined = true;
    };
    // File names are appended directly, so the path has to end with its separator.
    const std::string folder = ReplayPath_W;

    // 1. An empty folder, so the encoder reads only this replay's frames.
    text("Clearing Directory...");
    dumpState = DUMP_CLEARING;
    if (util.clearDirectoryW(folder) != 0) {
        std::cout << "ERROR: util.clearDirectoryW(" << folder << ") failed.\n";
        finishAll("Error Clearing Replay Directory :(");
        end(DUMP_CLEAR_FAILED);
        return;
    }

    // 2, 3. The frames in playing order, oldest first.
    text("Rendering Frames...");
    // One id ties together the local GIF, the temporary upload name and the final one, and keeps
    // replays apart on the server.
    const std::string id = util.randomId();
    const std::string gifPath = folder + "replay-" + id + ".gif";
    std::cout << " final GIF output filename: " << gifPath << "\n";
    dumpState = DUMP_WRITING;
    // n counts only frames that were saved, so a failed one leaves no gap in the numbering, where
    // the encoder would stop reading. The progress moves on either way.
    int n = 0;
    const auto writeSlot = [&](int slot) {
        const std::string path = folder + "replayFrame" + std::to_string(n) + ".bmp";
        if (saveFrameBmp(frames[REPLAY_RING_FRAMES + slot], path)) ++n;
        step();
    };
    // With a ring of 70 and index 10 this writes slots 10 to 69, then 0 to 8. Unwrapped, only the
    // second loop runs.
    if (exportWrapped)
        for (int s = exportFrameIndex; s < REPLAY_RING_FRAMES; ++s)
            writeSlot(s);
    for (int s = 0; s <= exportFrameIndex - 2; ++s)
        writeSlot(s);

    // 4. The encoder, started without a shell: 14 frames a second, with a palette of its own.
    text("Encoding Frames...");
    dumpState = DUMP_ENCODING;
    // Each entry reaches the encoder as one argument, so spaces in paths need no quoting. The
    // filter splits the frames in two: one copy yields a palette fitted to this replay, the other
    // is drawn with it.
    const std::vector<std::string> argv = {encoderProgram(),
                                           "-nostdin",
                                           "-loglevel",
                                           "error",
                                           "-framerate",
                                           std::to_string(REPLAY_FPS),
                                           "-f",
                                           "image2",
                                           "-i",
                                           folder + "replayFrame%d.bmp",
                                           "-filter_complex",
                                           "split[a][b];[a]palettegen[p];[b][p]paletteuse",
                                           "-y",
                                           gifPath};
    // Joined for the log only; the program is started from argv.
    std::string line;
    for (const std::string& a : argv)
        line += (line.empty() ? "" : " ") + a;
    std::cout << " ffmpeg command: " << line << "\n";
    const int encoderStatus = spawnProgram(argv, true);
    if (encoderStatus != 0) std::cout << " ffmpeg ended with status " << encoderStatus << "\n";

    // 5. The encoder's failure shows only as a missing picture.
    text("Checking Encoded File...");
    // The folder was emptied at the start, so a file of this name can only come from this run. On
    // failure the frames stay until the next export clears them.
    if (!fileExists(gifPath)) {
        std::cout << "ERROR:  output file: " << gifPath << " does not exist - encoding failed?\n";
        finishAll("Error Encoding Replay to GIF :(");
        end(DUMP_ENCODE_FAILED);
        return;
    }

    // 6. The upload, with the account of the credentials file.
    text("Uploading Replay to Server...");
    dumpState = DUMP_UPLOADING;
    std::cout << " uploading... \n";
    // Loaded again, so the check made in dump() is repeated on what the file holds now. The
    // certificate file must be stored before upload(), because setTransferLimits reads it from the
    // manager.
    const ReplayUploadAccount account = loadUploadAccount();
    transferCaFile = account.caFile;
    const std::string finalName = "final-" + id + ".gif";
    // Stays -1 when the account is unusable, which leads both panels into their upload error
    // branches.
    int result = -1;
    const std::string problem = uploadAccountProblem(account);
    if (!problem.empty())
        std::cout << " replay upload: " << problem << "; not used.\n";
    else
        result = upload(gifPath, account.ftpHost, account.user, account.password, "uploading-" + id + ".gif",
                        finalName);
    const bool uploaded = result == 0;
    const std::string storePage = exportStorePage;

    // 7. The picture's page on the one network that takes a picture address.
    if (fb && uploaded) {
        facebookWidget.postText("Opening Browser...");
        const std::string title = randomReplayShareTitle();
        const std::string address =
            facebookShareAddress(account.site + "/velmorbot/upload/" + finalName, title, storePage);
        util.shellStart(address);
        std::cout << " launched with url: [" << address << "]\n";
        facebookWidget.postHide();
    } else if (fb) {
        facebookWidget.postFinish("Error Uploading to Server.");
    } else {
        facebookWidget.postHide();
    }

    // 8. The other network wants the link the site gives for the picture.
    if (tw && uploaded) {
        twitterWidget.postText("Pushing Replay to Twitter...");
        const std::string confirmAddress = account.site + "/velmorbot/replay.php?i=" + finalName;
        std::string link = confirmUpload(confirmAddress);
        twitterWidget.postStep();
        // One more try for an empty answer, unless the game is closing.
        if (link.empty() && !abortExport) {
            twitterWidget.postText("Pushing to Twitter Attemp #2...");
            link = confirmUpload(confirmAddress);
        }
        std::cout << " twitter push done.  confirmURL=" << confirmAddress
                  << "  response (twitterPicURL): " << link << "\n";
        twitterWidget.postStep();
        // The picture is already on the server here, but without a link there is nothing to post.
        // The local files wait for the next export's first step.
        if (link.empty()) {
            twitterWidget.postFinish("Error Pushing to Twitter :(");
            end(DUMP_LINK_FAILED);
            return;
        }
        twitterWidget.postText("Opening Browser...");
        const std::string address = twitterShareAddress(randomReplayShareTitle(), storePage, link);
        util.shellStart(address);
        std::cout << " launched with url: [" << address << "]\n";
        twitterWidget.postHide();
    } else if (tw) {
        twitterWidget.postFinish("Error Uploading to Server.");
    } else {
        twitterWidget.postHide();
    }

    // 9. The frames and the picture are not kept.
    dumpState = DUMP_CLEARING;
    if (util.clearDirectoryW(folder) != 0) {
        twitterWidget.postFinish("Error Clearing Replay Directory :(");
        end(DUMP_CLEAR_FAILED);
        return;
    }
    std::cout << "dump complete.\n";
    // Cleared before end(), since after that a new export may be asked for and its choices must
    // not be wiped.
    twitterShare = facebookShare = false;
    end(DUMP_DONE);
}

// Encodes the picture in memory first and then writes the finished bytes to disk. The result is
// true only when the complete file was written and closed.
bool ReplayManager::saveFrameBmp(ALLEGRO_BITMAP* b, const std::string& path) {
    if (!b) {
        std::fputs("bitmap b does not exist!\n", stderr);
        return false;
    }
    // Eight bytes a pixel is a generous bound: 100 x 50 pixels get 40000 bytes, while 32-bit
    // pixels need 20000, which leaves room for the header.
    const std::size_t size = static_cast<std::size_t>(al_get_bitmap_width(b)) *
                             static_cast<std::size_t>(al_get_bitmap_height(b)) * 8;
    void* buffer = std::calloc(size, 1);
    if (!buffer) {
        std::fputs("Could not allocate buffer!\n", stderr);
        return false;
    }
    ALLEGRO_FILE* mem = al_open_memfile(buffer, static_cast<int64_t>(size), "rw");
    if (!mem) {
        std::fputs("Failed to open memfile!\n", stderr);
        std::free(buffer);
        return false;
    }
    bool ok = al_save_bitmap_f(mem, ".bmp", b);
    // The position after saving is the length of the BMP; the rest of the buffer is unused and
    // must not be written.
    const int64_t n = al_ftell(mem);
    if (!ok || n <= 0) {
        std::fputs("Real size is too small!\n", stderr);
        std::cout << "al_get_errno = " << al_get_errno() << "\n";
        ok = false;
    } else {
        // O_NOFOLLOW refuses a symbolic link in the file's place, and O_CLOEXEC keeps the
        // descriptor from being inherited by a started program.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            std::fputs("Could not open output file!\n", stderr);
            ok = false;
        } else {
            const char* p = static_cast<const char*>(buffer);
            int64_t left = n;
            while (left > 0) {
                // write may take only part of the data, so the loop advances by what was accepted.
                // An interrupted call is repeated, any other failure leaves the loop with left
                // above zero.
                const ssize_t w = write(fd, p, static_cast<std::size_t>(left));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) break;
                p += w;
                left -= w;
            }
            // close stands first so that it runs after a short write too; its own failure can
            // report a late disk error. A partial file is removed, so the encoder does not meet a
            // broken frame.
            ok = (close(fd) == 0) && left == 0;
            if (!ok) {
                std::fputs("Could not write output file!\n", stderr);
                unlink(path.c_str());
            }
        }
    }
    // The memfile uses the buffer without owning it, so it is closed before the buffer is freed.
    al_fclose(mem);
    std::free(buffer);
    return ok;
}

const char* const kNoUploadAccountText = "Sharing needs an upload account: none is set up.";

// An empty result means the account can be used. User and password are not examined, so a wrong
// login shows only when the upload fails.
std::string uploadAccountProblem(const ReplayUploadAccount& a) {
    if (a.ftpHost.empty() || a.site.empty())
        return "no upload host or site in the credentials file";
    if (!isUploadHost(a.ftpHost) || !isSiteAddress(a.site))
        return "the upload host or site in the credentials file is not a plain address";
    return "";
}

ReplayUploadAccount loadUploadAccount() {
    Credentials cred;
    ReplayUploadAccount a;
    // The empty account returned here is then reported by uploadAccountProblem as having no host
    // or site.
    if (!cred.load(USER_DATA_PATH)) {
        std::cout << " the credentials file was refused; replay upload is off.\n";
        return a;
    }
    a.ftpHost = cred.get("replay_ftp_host");
    a.user = cred.get("replay_ftp_user");
    a.password = cred.get("replay_ftp_password");
    a.site = cred.get("replay_site");
    a.caFile = cred.get("replay_ca_file");
    // The paths added later begin with '/', so a slash kept here would be doubled.
    while (!a.site.empty() && a.site.back() == '/')
        a.site.pop_back();
    return a;
}

// Hands curl the next piece of the file and moves the progress by one step per piece, whatever its
// size. Zero bytes tell curl that the file has ended.
std::size_t uploadReadCallback(char* buffer, std::size_t size, std::size_t count, void* file) {
    const std::size_t got = std::fread(buffer, size, count, static_cast<FILE*>(file));
    eachPanel(replayManager.exportTwitter, replayManager.exportFacebook,
              [](StatusWidget& w) { w.postStep(); });
    return got;
}

// Returns 0 on success and -1 for any failure, including a missing file or curl library. It blocks
// until the transfer ends, so it belongs on the worker thread.
int upload(const std::string& localPath, const std::string& host, const std::string& user,
           const std::string& password, const std::string& uploadName, const std::string& finalName) {
    const std::string target = "ftp://" + host + "/" + uploadName;
    std::cout << "upload()...\n";
    struct stat st {};
    if (stat(localPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    std::printf("Local file size: %lld bytes.\n", static_cast<long long>(st.st_size));
    FILE* f = std::fopen(localPath.c_str(), "rbe");
    std::cout << " _wfopen_s() ret: " << (f ? 0 : errno) << "\n";
    if (!f) return -1;
    const CurlLibrary* lib = curlLibrary();
    if (!lib) {
        std::fclose(f);
        return -1;
    }
    const CurlLibrary& curl = *lib;
    std::cout << " curl_easy_init()...";
    CURL* c = curl.easyInit();
    if (!c) {
        std::cout << "curl_easy_init() error.\n";
        std::fclose(f);
        return -1;
    }
    std::cout << " succcess! - building params...\n";
    // Curl sends these two commands after the data, so the final name appears on the server only
    // once the whole picture has arrived.
    curl_slist* commands = curl.slistAppend(nullptr, ("RNFR " + uploadName).c_str());
    commands = curl.slistAppend(commands, ("RNTO " + finalName).c_str());
    CURLcode r = setTransferLimits(curl, c);
    // Continues the chain begun in setTransferLimits. CURLUSESSL_ALL makes the transfer fail when
    // the server offers no TLS, rather than send the login in the open.
    const auto set = [&](CURLoption o, auto v) {
        if (r == CURLE_OK) r = curl.easySetopt(c, o, v);
    };
    set(CURLOPT_PROTOCOLS_STR, "ftp");
    set(CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    set(CURLOPT_USERNAME, user.c_str());
    set(CURLOPT_PASSWORD, password.c_str());
    set(CURLOPT_READFUNCTION, uploadReadCallback);
    set(CURLOPT_UPLOAD, 1L);
    set(CURLOPT_URL, target.c_str());
    set(CURLOPT_POSTQUOTE, commands);
    set(CURLOPT_READDATA, f);
    set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(st.st_size));
    // Runs only when every option was accepted; otherwise a transfer could start without its
    // protocol or TLS rule.
    if (r == CURLE_OK) {
        std::cout << " curl_easy_perform() ...";
        r = curl.easyPerform(c);
        std::cout << " finished.\n";
    }
    if (r != CURLE_OK) std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl.easyStrerror(r));
    // Curl keeps the list and file pointers without copying what they lead to, so both must
    // outlive easyPerform.
    curl.slistFreeAll(commands);
    curl.easyCleanup(c);
    std::fclose(f);
    return r == CURLE_OK ? 0 : -1;
}

// Any return other than the number of bytes offered makes curl fail the transfer, and
// confirmUpload then treats the reply as empty.
std::size_t httpWriteCallback(char* data, std::size_t size, std::size_t count, void* stream) {
    auto* out = static_cast<std::ostream*>(stream);
    if (!out) return 0;
    const std::size_t n = size * count;
    // A reply far longer than a link is refused whole.
    const std::streamoff written = out->tellp();
    // With 4000 bytes held, a piece of 200 would make 4200 and is refused, as the limit is 4096.
    if (written >= 0 && static_cast<std::size_t>(written) + n > maxReplyBytes) return 0;
    out->write(data, static_cast<std::streamsize>(n));
    return out->fail() ? 0 : n;
}

// Returns curl's code, not the HTTP status: an error page also counts as CURLE_OK, and its text is
// left for parseConfirmReply to turn down. At most five redirects are followed, and the whole
// request may take 50 seconds.
int httpGet(const std::string& address, std::ostream* stream) {
    const CurlLibrary* lib = curlLibrary();
    if (!lib) return CURLE_FAILED_INIT;
    const CurlLibrary& curl = *lib;
    CURL* c = curl.easyInit();
    if (!c) return CURLE_FAILED_INIT;
    CURLcode r = setTransferLimits(curl, c);
    const auto set = [&](CURLoption o, auto v) {
        if (r == CURLE_OK) r = curl.easySetopt(c, o, v);
    };
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_WRITEFUNCTION, httpWriteCallback);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_WRITEDATA, stream);
    set(CURLOPT_TIMEOUT, 50L);
    set(CURLOPT_URL, address.c_str());
    if (r == CURLE_OK) r = curl.easyPerform(c);
    curl.easyCleanup(c);
    return r;
}

// Accepts "URL:" followed by a host, an optional port and a path, and gives back the part after
// "URL:" without its line ends. Any other reply gives an empty string, which the worker takes as
// no link.
std::string parseConfirmReply(const std::string& reply) {
    if (reply.size() < 4 || reply.compare(0, 4, "URL:") != 0) return "";
    std::string link = reply.substr(4);
    while (!link.empty() && (link.back() == '\n' || link.back() == '\r'))
        link.pop_back();
    // host[:port]/path, nothing else: letters, digits, '.', '-' in the host, and
    // the unreserved characters, '/' and '%' escapes in the path.
    const std::size_t slash = link.find('/');
    // Without a slash the position is npos, so the whole link is the host.
    const std::string host = link.substr(0, slash);
    if (host.empty()) return "";
    std::size_t colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-') return "";
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return "";
    if (colon != std::string::npos) {
        const std::string port = host.substr(colon + 1);
        // One to five digits are required; a colon with nothing after it is refused.
        if (port.empty() || port.size() > 5) return "";
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return "";
    }
    if (slash != std::string::npos)
        for (std::size_t i = slash; i < link.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(link[i]);
            if (c == '%') {
                // Both digits must lie inside the link, so a '%' among the last two characters
                // fails. The digits themselves pass the plain test on the next rounds.
                if (i + 2 >= link.size() || !std::isxdigit(static_cast<unsigned char>(link[i + 1])) ||
                    !std::isxdigit(static_cast<unsigned char>(link[i + 2])))
                    return "";
                continue;
            }
            if (!(isUnreserved(c) || c == '/')) return "";
        }
    return link;
}

std::string confirmUpload(const std::string& address) {
    std::ostringstream body;
    std::string reply;
    // The body is used only after a complete transfer; part of a broken one could look like a
    // shorter link.
    if (httpGet(address, &body) == CURLE_OK) reply = body.str();
    std::cout << " confirmUpload - r:" << reply << "\n";
    reply = parseConfirmReply(reply);
    std::cout << " FINAL - r:" << reply << "\n";
    return reply;
}

std::string percentEncode(const std::string& s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size() * 3);
    // Taken as unsigned, so bytes above 127 give table indexes from 0 to 15: a space becomes
    // "%20", and the two UTF-8 bytes C3 A9 become "%C3%A9".
    for (unsigned char c : s) {
        if (isUnreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// A '%' without two hex digits after it is copied as it stands, so "50%" stays "50%", while "%41"
// becomes "A".
std::string percentDecode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::string twitterShareAddress(const std::string& title, const std::string& storePage,
                                const std::string& link) {
    // A build whose links file names no store page shares the picture alone.
    const std::string store = storePage.empty() ? "" : storePage + " ";
    // The title is decoded before the whole text is encoded, otherwise a "%20" in it would turn
    // into "%2520". The scheme is added here because parseConfirmReply returns the link without
    // one.
    return std::string(twitterSharePage) +
           "?text=" + percentEncode(percentDecode(title) + " #velmorgame " + store + "http://" + link);
}

std::string facebookShareAddress(const std::string& gifAddress, const std::string& title,
                                 const std::string& storePage) {
    // Encoded once and used for both the shared page and the picture. Encoding also keeps an '&'
    // or '=' in a value from being read as the start of another parameter.
    const std::string gif = percentEncode(gifAddress);
    return std::string(facebookSharePage) + "?u=" + gif + "&picture=" + gif +
           "&title=Velmor&caption=" + percentEncode(percentDecode(title)) +
           "&quote=" + percentEncode(storePage);
}
