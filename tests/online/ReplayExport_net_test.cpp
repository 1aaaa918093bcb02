// The whole export against real local peers: the system's encoder, vsftpd
// over explicit TLS trusted through the test's own authority, and an HTTP
// service for the share link.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "ReplayFixture.h"
#include "core/GameLinks.h"
#include "ReplayNet.h"

namespace {
// The number of pictures in a GIF, as the system's prober counts them.
int gifFrames(const std::string& path) {
    // mkstemp writes the chosen name over the X's, so this has to be a writable array.
    char out[] = "/tmp/velmor_probe_XXXXXX";
    const int fd = mkstemp(out);
    if (fd < 0) return -1;
    // Just the reserved name is needed, as the shell opens the file again for the redirect.
    close(fd);
    // The path sits inside single quotes, so it must not contain one itself. A GIF of 31 pictures
    // prints "gif,31", codec first.
    const std::string cmd = std::string("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                        "stream=nb_read_frames,codec_name -of csv=p=0 '") +
                            path + "' > " + out;
    const int rc = std::system(cmd.c_str());
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    unlink(out);
    // A failed probe, an empty output and another codec all become -1, which can't equal a real
    // frame count.
    if (rc != 0 || line.rfind("gif,", 0) != 0) return -1;
    return std::stoi(line.substr(4));
}

// SetUp has already written credentials that point at a port where nothing answers, so a test has
// to call account() before runExport() to reach its own servers.
struct ReplayExportNet : ReplayFixture {
    // Rewrites the whole credentials file, so the last call before an export decides. With ca left
    // empty the server's own authority is trusted, and passing another file makes the certificate
    // check fail.
    void account(const replaynet::LocalFtpsServer& ftp, const std::string& site,
                 const std::string& user = "anonymous", const std::string& ca = "") {
        writeCredentials("replay_ftp_host=" + ftp.host() + "\nreplay_ftp_user=" + user +
                         "\nreplay_ftp_password=arena-pass\nreplay_site=" + site +
                         "\nreplay_ca_file=" + (ca.empty() ? ftp.caFile : ca) + "\n");
    }
    // Directory order is unspecified, so callers should depend on the number of names or expect a
    // single one.
    std::vector<std::string> uploaded(const replaynet::LocalFtpsServer& ftp) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(ftp.incoming))
            names.push_back(e.path().filename().string());
        return names;
    }
};
} // namespace

TEST_F(ReplayExportNet, TheReplayReachesTheServerAndTheBrowserOpensItsSharePage) {
    if (geteuid() != 0) GTEST_SKIP() << "vsftpd needs root to start its sessions";
    replaynet::LocalFtpsServer ftp;
    ASSERT_TRUE(ftp.running()) << "vsftpd did not start";
    replaynet::LocalHttpService site("URL:127.0.0.1/velmorbot/upload/pic-7\n");
    account(ftp, site.address());

    // The two rows cover a ring that has wrapped, with the write position back at 0, and one
    // filled part way to 30, and they send one to each share panel.
    struct Case {
        int frameIndex;
        bool wrapped;
        bool twitter, facebook;
    } cases[] = {{0, true, true, false}, {30, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameIndex);
        std::filesystem::remove(dir + "/opened");
        for (const auto& e : std::filesystem::directory_iterator(ftp.incoming))
            std::filesystem::remove(e.path());
        ringAt(c.frameIndex, c.wrapped);
        // The store page the share pages name is the links file's, not the replay site.
        gameLinks.storePage = "https://shop.test/velmor";
        // Taken while the ring is still as ringAt() left it, to compare with the pictures counted
        // in the uploaded file.
        const int frames = replayManager.exportFrameCount();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(runExport(c.twitter, c.facebook));
        // runExport() returned true, so the export thread has been joined and its output is
        // complete here.
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(replayManager.dumpState, DUMP_DONE) << log;

        // On the server: the transfer's name gave way to the final one.
        const auto names = uploaded(ftp);
        // Has to stop the test on failure, because names[0] is read next.
        ASSERT_EQ(names.size(), 1u) << log;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(names[0], m, std::regex("final-([0-9A-Za-z]{30})\\.gif"))) << names[0];
        const std::string id = m[1];
        // The local file and the uploaded one carry the same 30-character id, which ties this log
        // to this upload.
        EXPECT_NE(log.find("replay-" + id + ".gif"), std::string::npos);
        EXPECT_EQ(gifFrames(ftp.incoming + "/" + names[0]), frames);
        // Nothing is kept in the replay folder.
        EXPECT_TRUE(std::filesystem::is_empty(ReplayPath));

        const std::string address = opened();
        // Twitter's link is the address the site returns when asked for replay.php, while
        // Facebook's is built from the site address and the uploaded name.
        if (c.twitter) {
            EXPECT_EQ(site.lastPath, "/velmorbot/replay.php?i=final-" + id + ".gif");
            EXPECT_NE(address.find("https://twitter.com/share?text="), std::string::npos) << address;
            EXPECT_NE(address.find("%20http%3A%2F%2F127.0.0.1%2Fvelmorbot%2Fupload%2Fpic-7\n"),
                      std::string::npos)
                << address;
        } else {
            EXPECT_NE(address.find("sharer.php?u=" +
                                   percentEncode(site.address() + "/velmorbot/upload/final-" + id + ".gif") +
                                   "&picture="),
                      std::string::npos)
                << address;
        }
        EXPECT_NE(address.find(c.twitter ? "%20https%3A%2F%2Fshop.test%2Fvelmor%20"
                                         : "&quote=https%3A%2F%2Fshop.test%2Fvelmor\n"),
                  std::string::npos)
            << address;
        // The separator after the slash matters: the site address also begins the Facebook picture
        // link, but there more path follows it, so just the bare root would match.
        EXPECT_EQ(address.find(percentEncode(site.address() + "/") + (c.twitter ? "%20" : "\n")),
                  std::string::npos)
            << "the replay site's root is no store page: " << address;
        // The secret never reaches the log.
        EXPECT_EQ(log.find("arena-pass"), std::string::npos);
    }
    // The links are global and would otherwise carry the test store page into later tests.
    gameLinks.clear();
}

TEST_F(ReplayExportNet, EachFailureEndsWithItsPanelText) {
    if (geteuid() != 0) GTEST_SKIP() << "vsftpd needs root to start its sessions";
    replaynet::LocalFtpsServer ftp;
    ASSERT_TRUE(ftp.running()) << "vsftpd did not start";
    replaynet::LocalHttpService good("URL:127.0.0.1/velmorbot/upload/pic-7");
    // Has no "URL:" answer in it, so the upload succeeds and the step after it fails.
    replaynet::LocalHttpService bad("<html>maintenance</html>");
    enum Fault { CLEAR, ENCODE, UPLOAD_LOGIN, UPLOAD_UNTRUSTED, LINK };
    struct Case {
        Fault fault;
        bool twitter, facebook;
        const char* twitterText; // "" when the panel is hidden without a message
        const char* facebookText;
        // A failed upload still ends in DUMP_DONE, so in those two rows the panel text is what
        // tells it from success.
        DumpState end;
    } cases[] = {
        {CLEAR, true, true, "Error Clearing Replay Directory :(", "Error Clearing Replay Directory :(",
         DUMP_CLEAR_FAILED},
        {ENCODE, true, false, "Error Encoding Replay to GIF :(", "", DUMP_ENCODE_FAILED},
        {UPLOAD_LOGIN, true, false, "Error Uploading to Server.", "", DUMP_DONE},
        {UPLOAD_UNTRUSTED, false, true, "", "Error Uploading to Server.", DUMP_DONE},
        {LINK, true, false, "Error Pushing to Twitter :(", "", DUMP_LINK_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ringAt(20, false);
        // Both upload rows expect the same words, so texts are emptied to keep an earlier message
        // from passing for a new one.
        twitterWidget.text = facebookWidget.text = "";
        // Undoes the ENCODE row. With no program in this folder the export falls back to the
        // system's encoder.
        std::filesystem::remove(BinPath + "ffmpeg");
        std::filesystem::remove(dir + "/opened");
        ReplayPath_W = ReplayPath;
        account(ftp, good.address());
        switch (c.fault) {
        case CLEAR:
            ReplayPath_W = dir + "/"; // not the replay folder: never emptied
            break;
        case ENCODE:
            // A program here is run in place of the system's encoder, so encoding fails without
            // touching the real one.
            writeScript(BinPath + "ffmpeg", "#!/bin/sh\nexit 1\n");
            break;
        case UPLOAD_LOGIN:
            // Replaces the working account written at the top of the loop, changing nothing but
            // the user name.
            account(ftp, good.address(), "intruder");
            break;
        case UPLOAD_UNTRUSTED:
            // Without the test's authority the server's certificate is refused.
            account(ftp, good.address(), "anonymous", "/etc/ssl/certs/ca-certificates.crt");
            break;
        case LINK:
            account(ftp, bad.address());
            break;
        }
        const int requestsBefore = bad.requests;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(runExport(c.twitter, c.facebook));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(replayManager.dumpState, c.end) << log;
        // An empty expectation means the text isn't compared at all, not that the panel must be
        // empty.
        if (*c.twitterText) EXPECT_EQ(twitterWidget.text, c.twitterText);
        if (*c.facebookText) EXPECT_EQ(facebookWidget.text, c.facebookText);
        if (c.fault == LINK) EXPECT_EQ(bad.requests - requestsBefore, 2) << "the link is asked for twice";
        EXPECT_EQ(opened(), "") << "no share page opens after a failure";
        // The LINK row fails after its upload has finished, so a GIF can be left on the server
        // even though the export failed.
        for (const auto& e : std::filesystem::directory_iterator(ftp.incoming))
            std::filesystem::remove(e.path());
    }
    ReplayPath_W = ReplayPath;
}

TEST_F(ReplayExportNet, APeerThatNeverAnswersEndsWithinTheTimeOuts) {
    chatnet::Listener mute; // accepts the connection, never says a word
    replaynet::LocalHttpService silent("", true);
    const std::string gif = ReplayPath + "x.gif";
    std::ofstream(gif) << "GIF89a";
    // The fixture sets 60 seconds for both limits. At 2 each, even one after the other takes 4,
    // well inside the 8 allowed below.
    replayManager.connectTimeoutSec = 2;
    replayManager.lowSpeedTimeSec = 2;
    using clock = std::chrono::steady_clock;

    auto t0 = clock::now();
    EXPECT_EQ(upload(gif, "127.0.0.1:" + mute.port, "anonymous", "x", "uploading-a.gif", "final-a.gif"), -1);
    EXPECT_LT(clock::now() - t0, std::chrono::seconds(8));

    t0 = clock::now();
    EXPECT_EQ(confirmUpload(silent.address() + "/velmorbot/replay.php?i=final-a.gif"), "");
    EXPECT_LT(clock::now() - t0, std::chrono::seconds(8));

    // Leaving the game aborts a transfer in flight at once.
    replayManager.connectTimeoutSec = 60;
    // Back to 60 so that neither limit can explain a return within 5 seconds, which leaves the
    // abort flag as the cause.
    replayManager.lowSpeedTimeSec = 60;
    // The 300 ms wait lets the upload on the main thread get under way before the flag is raised.
    std::thread quit([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        replayManager.abortExport = true;
    });
    t0 = clock::now();
    // EXPECT rather than ASSERT matters here: an early return would destroy the still joinable
    // thread, which terminates the program.
    EXPECT_EQ(upload(gif, "127.0.0.1:" + mute.port, "anonymous", "x", "uploading-a.gif", "final-a.gif"), -1);
    EXPECT_LT(clock::now() - t0, std::chrono::seconds(5));
    // Joined before the flag is lowered, or a late write from the thread could raise it again.
    quit.join();
    replayManager.abortExport = false;
}
