/*
 * Checks how user settings are read from and written to the userstate file, and how init() adds
 * the chat connection strings from a separate credentials file. Each fixture test gets its own
 * directory tree, to which the global paths are pointed, and starts from default values in the two
 * globals that the settings fill, userState and inputManager. Tests write a file by hand or
 * through save(), run load() or init(), then compare the fields, the file's bytes and mode, and
 * the captured log. The last test needs no files and checks the channel rule alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "shell/InputManager.h"
#include "shell/UserState.h"
#include "app/init.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as they are for exact comparisons. A file that cannot be opened
// gives an empty string, not an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary in its own block, so the text is flushed and the file closed before
// the mode changes.
void writeFile(const fs::path& p, const std::string& text, mode_t mode = 0600) {
    { std::ofstream(p, std::ios::binary) << text; }
    // The mode is set explicitly because creation is subject to the umask, and rewriting an
    // existing file keeps its old mode.
    chmod(p.c_str(), mode);
}

// A final newline adds no empty last element, so a file of 27 two-line records gives 54 lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

const char* const kTags[27] = {"<effects_vol>",
                               "<music_vol>",
                               "<crowd_vol>",
                               "<volWeapons>",
                               "<volMaster>",
                               "<key_up>",
                               "<key_left>",
                               "<key_down>",
                               "<key_right>",
                               "<key_run>",
                               "<key_roll>",
                               "<key_surrender>",
                               "<key_throw>",
                               "<key_use>",
                               "<use_twitch>",
                               "<use_twitch_chat>",
                               "<use_twitch_chat_subs>",
                               "<twitch_channel>",
                               "<use_twitch_chat_for_events>",
                               "<use_twitch_chat_for_cheering>",
                               "<replay_widget>",
                               "<useAimHelper>",
                               "<useTeamHelper>",
                               "<difficulty>",
                               "<twitchDelay>",
                               "<fullscreen>",
                               "<runTutorial>"};

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time in
        // separate processes out of each other's files.
        root = fs::temp_directory_path() / ("velmor_settings_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a tree under the same name, if the process
        // id came round again.
        fs::remove_all(root);
        fs::create_directories(root / "user");
        fs::create_directories(root / "res");
        // Both paths need the trailing slash, since file names are appended to them directly, as
        // the expected copy message shows.
        USER_DATA_PATH = UserPath_W = (root / "user").string() + "/";
        ResourcesPath = (root / "res").string() + "/";
        userState = UserState();
        // The key bindings live in inputManager, so a fresh UserState does not reset them.
        inputManager.setDefaultBindings();
    }
    void TearDown() override {
        // Leaves the tree before deleting it, so that the process cannot be left in a working
        // directory that no longer exists.
        chdir("/");
        fs::remove_all(root);
    }
    fs::path userFile() const { return root / "user" / "userstate"; }
    // Returns what the read printed. Only one stdout capture can be open at a time in GoogleTest,
    // so callers must not hold one of their own around load() or save().
    std::string load() {
        ::testing::internal::CaptureStdout();
        userState.loadSettings();
        return ::testing::internal::GetCapturedStdout();
    }
    std::string save() {
        ::testing::internal::CaptureStdout();
        userState.saveSettings();
        return ::testing::internal::GetCapturedStdout();
    }
    fs::path root;
};
} // namespace

TEST_F(SettingsFile, FirstRunCopiesTheDefaultByteForByteAndReadsIt) {
    const std::string def = "<music_vol>\n0.25\n<key_up>\n84\n<twitch_channel>\nmychan\n<replay_widget>\n0\n";
    // The default is readable by everyone while the copy must end as 0600, so the mode is not
    // carried over from the source.
    writeFile(root / "res" / "_userstate", def, 0644);
    const std::string log = load();
    // The default holds only four records. Equal bytes show that the first run copies the file and
    // does not write out the full set of 27.
    EXPECT_EQ(readFile(userFile()), def);
    EXPECT_NE(log.find("copied " + ResourcesPath + "_userstate to " + USER_DATA_PATH + "userstate\n"),
              std::string::npos);
    EXPECT_FLOAT_EQ(userState.music_vol, 0.25f);
    EXPECT_EQ(inputManager.keyInput_Up, 84);
    EXPECT_EQ(userState.twitch_channel, "mychan");
    // One <replay_widget> record sets both the twitter and the facebook flag.
    EXPECT_FALSE(userState.twitterReplaysEnabled);
    EXPECT_FALSE(userState.facebookReplaysEnabled);
    struct stat st {};
    ASSERT_EQ(stat(userFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsFile, WithoutADefaultAnEmptyFileIsLeftAndBuiltInValuesStay) {
    // Neither a user file nor a default exists at this point; this first read creates the empty
    // one.
    load();
    ASSERT_TRUE(fs::exists(userFile()));
    EXPECT_EQ(fs::file_size(userFile()), 0u);
    EXPECT_FLOAT_EQ(userState.difficulty, 0.5f);
    EXPECT_EQ(inputManager.keyInput_Up, ALLEGRO_KEY_W);
    // A later start reads the empty file and copies nothing.
    EXPECT_EQ(load().find("copied "), std::string::npos);
}

TEST_F(SettingsFile, SaveWritesTheRecordsInOrderAndReadsBackExactly) {
    userState.effects_vol = 1.0f;
    userState.music_vol = 0.5f;
    // Floats are written with six significant digits, so 1/3 becomes 0.333333 and 0.123456789
    // becomes 0.123457. What reads back exactly is the written text, which is why the checks after
    // the reload use the shortened numbers.
    userState.crowd_vol = 1.0f / 3.0f;
    userState.difficulty = 0.123456789f;
    userState.twitch_channel = "arena_stream";
    userState.twitchEnabled = true;
    userState.twitterReplaysEnabled = false;
    userState.runTutorial = false;
    inputManager.keyInput_Throw = ALLEGRO_KEY_Q;
    save();
    const auto l = lines(readFile(userFile()));
    // An ASSERT, because the indexing below would run past the end of a shorter file.
    ASSERT_EQ(l.size(), 54u);
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(l[2 * i], kTags[i]) << i;
    EXPECT_EQ(l[1], "1");
    EXPECT_EQ(l[3], "0.5");
    EXPECT_EQ(l[5], "0.333333");
    EXPECT_EQ(l[25], std::to_string(ALLEGRO_KEY_Q));
    EXPECT_EQ(l[29], "1");
    EXPECT_EQ(l[35], "arena_stream");
    EXPECT_EQ(l[41], "0");
    EXPECT_EQ(l[47], "0.123457");
    struct stat st {};
    ASSERT_EQ(stat(userFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const auto& e : fs::directory_iterator(root / "user"))
        EXPECT_NE(e.path().extension(), ".tmp") << "a temporary file was left: " << e.path();

    // The expected values are kept aside and both globals are reset, so after the reload the
    // changed values can only have come from the file.
    const UserState saved = userState;
    const int throwKey = inputManager.keyInput_Throw;
    userState = UserState();
    inputManager.setDefaultBindings();
    load();
    EXPECT_FLOAT_EQ(userState.crowd_vol, 0.333333f);
    EXPECT_FLOAT_EQ(userState.difficulty, 0.123457f);
    EXPECT_EQ(userState.twitch_channel, saved.twitch_channel);
    EXPECT_EQ(userState.twitchEnabled, true);
    EXPECT_EQ(userState.twitterReplaysEnabled, false);
    // This flag was not set before the save; it is off because the shared replay record was
    // written as 0.
    EXPECT_EQ(userState.facebookReplaysEnabled, false);
    EXPECT_EQ(userState.runTutorial, false);
    EXPECT_EQ(inputManager.keyInput_Throw, throwKey);
    // No connection string ever reaches the settings file.
    userState.botToken = "secret0token";
    save();
    EXPECT_EQ(readFile(userFile()).find("secret0token"), std::string::npos);
}

TEST_F(SettingsFile, ReaderCases) {
    struct Case {
        const char* name;
        std::string file;
        float difficulty;    // expected
        std::string channel; // expected
        int keyUp;           // expected
        bool fullscreen;     // expected
    };
    // Well over the 25 characters that a channel may have; the channel test at the end pins the
    // exact limit.
    const std::string longChan(60, 'c');
    // A record is a tag line and the value line after it. Where a known tag stands in the value's
    // place, it starts its own record: in "<key_up>, <fullscreen>, 1" the key stays at W and
    // fullscreen turns on. Out-of-range numbers differ by type: difficulty 7 is clamped to 1,
    // while keys -5 and 99999 are refused and the old key stays.
    const Case cases[] = {
        {"another order", "<fullscreen>\n1\n<twitch_channel>\nabc\n<difficulty>\n0.75\n<key_up>\n90\n", 0.75f,
         "abc", 90, true},
        {"words after the tag", "<difficulty> trailing words\n0.25\n", 0.25f, "", ALLEGRO_KEY_W, false},
        {"other letter case and unknown tags", "<Difficulty>\n0.9\n<nonsense>\n1\n<FULLSCREEN>\n1\n", 0.5f,
         "", ALLEGRO_KEY_W, false},
        {"blank lines and junk", "\n\njunk line\n   <difficulty>\n  0.1\n", 0.1f, "", ALLEGRO_KEY_W, false},
        {"cut off in the middle", "<difficulty>\n0.2\n<twitch_channel>\nxyz\n<fullscr", 0.2f, "xyz",
         ALLEGRO_KEY_W, false},
        {"cut off after a tag", "<twitch_channel>\nxyz\n<difficulty>\n", 0.5f, "xyz", ALLEGRO_KEY_W, false},
        {"value line equal to a later tag", "<key_up>\n<fullscreen>\n1\n", 0.5f, "", ALLEGRO_KEY_W, true},
        {"a tag with no value does not swallow an earlier record's tag",
         "<fullscreen>\n<difficulty>\n0.75\n<twitch_channel>\n<key_up>\n90\n", 0.75f, "", 90, false},
        {"channel with a blank keeps its first word", "<twitch_channel>\nmy channel\n", 0.5f, "my",
         ALLEGRO_KEY_W, false},
        {"channel longer than the chat allows is dropped", "<twitch_channel>\n" + longChan + "\n", 0.5f, "",
         ALLEGRO_KEY_W, false},
        {"unreadable values keep the field", "<difficulty>\nabc\n<key_up>\n-5\n<key_up>\n99999\n", 0.5f, "",
         ALLEGRO_KEY_W, false},
        // Difficulty is a 0..1 setting; the four louder-than-the-mix volumes
        // reach 2 and have their own case below.
        {"out of range floats are clamped", "<difficulty>\n7\n", 1.0f, "", ALLEGRO_KEY_W, false},
        {"not a number is refused", "<difficulty>\nnan\n", 0.5f, "", ALLEGRO_KEY_W, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, a record that a row leaves out would show the previous row's value
        // instead of the default.
        userState = UserState();
        inputManager.setDefaultBindings();
        writeFile(userFile(), c.file);
        load();
        EXPECT_FLOAT_EQ(userState.difficulty, c.difficulty);
        EXPECT_EQ(userState.twitch_channel, c.channel);
        EXPECT_EQ(inputManager.keyInput_Up, c.keyUp);
        EXPECT_EQ(userState.fullscreen, c.fullscreen);
    }
}

// A settings file of megabytes, of the records the reader notes, costs the
// log a few lines only, and the records are still read.
TEST_F(SettingsFile, AHugeFileCostsTheLogAFewLines) {
    std::string text;
    // Each pair of passes writes <fullscreen> and <key_up> without values, then a repeated
    // <key_left> with one. That is about 36 bytes a pair, or some 6 million bytes for 175000
    // pairs, above the 5 MiB asserted below.
    for (int i = 0; i < 350000; ++i)
        text += i % 2 ? "<key_left>\n" + std::to_string(1 + i % 80) + "\n"
                      : std::string("<fullscreen>\n<key_up>\n");
    // The loop writes <key_left> only for odd i, which gives even values from 2 to 80. The odd 65
    // therefore appears just once, at the very end, and finding it in the binding proves that the
    // file was read through and the last record won.
    text += "<key_left>\n65\n";
    ASSERT_GT(text.size(), 5u << 20);
    writeFile(userFile(), text);
    const std::string log = load();
    const std::vector<std::string> l = lines(log);
    // The failure message is cut to 2000 characters, so a failing run does not itself flood the
    // output.
    EXPECT_LT(l.size(), 30u) << log.substr(0, 2000);
    EXPECT_NE(log.find(" userstate: "), std::string::npos);
    EXPECT_NE(log.find(" more lines about the file's records not logged"), std::string::npos) << log;
    EXPECT_EQ(inputManager.keyInput_Left, 65);
}

// The music, effects, crowd and weapon sliders go to 2. The reader once clamped
// every float to 1, so a louder volume fell back at the next start or after
// Cancel; it now keeps each value within its own slider's range.
TEST_F(SettingsFile, VolumesKeepTheirSlidersRange) {
    const struct {
        const char* value;
        float loud;   // music, effects, crowd, weapons
        float master; // its slider stops at 1
    } cases[] = {{"2", 2.0f, 1.0f}, {"1.5", 1.5f, 1.0f}, {"7", 2.0f, 1.0f}, {"-1", 0.0f, 0.0f},
                 {"0.25", 0.25f, 0.25f}};
    // One value goes to all five volumes, so each row shows both ceilings: 7 becomes 2 for the
    // four loud ones and 1 for the master, and -1 becomes 0 everywhere.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        userState = UserState();
        std::string file;
        for (const char* tag : {"<effects_vol>", "<music_vol>", "<crowd_vol>", "<volWeapons>", "<volMaster>"})
            file += std::string(tag) + "\n" + c.value + "\n";
        writeFile(userFile(), file);
        load();
        EXPECT_FLOAT_EQ(userState.music_vol, c.loud);
        EXPECT_FLOAT_EQ(userState.effects_vol, c.loud);
        EXPECT_FLOAT_EQ(userState.crowd_vol, c.loud);
        EXPECT_FLOAT_EQ(userState.volWeapons, c.loud);
        EXPECT_FLOAT_EQ(userState.volMaster, c.master);
        // What was kept is written back and read back the same.
        save();
        userState = UserState();
        load();
        EXPECT_FLOAT_EQ(userState.music_vol, c.loud);
        EXPECT_FLOAT_EQ(userState.volMaster, c.master);
    }
}

TEST_F(SettingsFile, CancelRereadsWithoutRestoringDefaults) {
    writeFile(userFile(), "<music_vol>\n0.3\n");
    userState.music_vol = 0.9f; // changed in the options, not saved
    userState.crowd_vol = 0.1f; // not in the file: stays
    // No reset comes first here, on purpose: a read changes only the fields that have a record, so
    // 0.9 goes back to 0.3 and the crowd volume is left alone.
    load();
    EXPECT_FLOAT_EQ(userState.music_vol, 0.3f);
    EXPECT_FLOAT_EQ(userState.crowd_vol, 0.1f);
}

TEST_F(SettingsFile, AFailedSaveLeavesTheOldFileWhole) {
    const std::string old = "<difficulty>\n0.25\n";
    writeFile(userFile(), old);
    // The temporary file cannot be written: the save stops before the rename.
    fs::create_directory(root / "user" / ("userstate." + std::to_string(getpid()) + ".tmp"));
    // The folder just made has the name that the save uses for its temporary file, process id
    // included. Opening a folder for writing fails even for root, which a read-only mode would not
    // guarantee.
    userState.difficulty = 0.9f;
    const std::string log = save();
    EXPECT_EQ(readFile(userFile()), old);
    EXPECT_NE(log.find("user state file save error."), std::string::npos);
    EXPECT_NE(log.find("Failed to save user state configuration file  \n\nUser Path: " + USER_DATA_PATH),
              std::string::npos);
}

TEST_F(SettingsFile, InitTakesTheConnectionStringsOnlyFromAPrivateCredentialsFile) {
    // With neither a settings nor a credentials file, init() leaves the built-in values. The host
    // and token are empty, while port and TLS already have defaults.
    userState.init();
    EXPECT_TRUE(userState.followResize);
    EXPECT_TRUE(userState.runTutorial);
    EXPECT_EQ(userState.botNick, "Velmor_Bot");
    EXPECT_EQ(userState.botToken, "");
    EXPECT_EQ(userState.botHost, "");
    EXPECT_EQ(userState.botPort, "6697");
    EXPECT_TRUE(userState.botTls);

    // Covers a comment line and blanks around the equals sign. The port and TLS values differ from
    // the defaults, so a line that was skipped would show.
    const std::string cred = "# chat\nchat_host = irc.example.test\nchat_port=6667\nchat_nick=MyBot\n"
                             "chat_token=abc123token\nchat_tls=0\n";
    writeFile(root / "user" / "credentials", cred, 0644);
    userState = UserState();
    ::testing::internal::CaptureStdout();
    userState.init();
    std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(userState.botToken, "") << "a file others can read is refused";
    EXPECT_NE(log.find("chmod 600"), std::string::npos);

    // Only the mode changes between the two runs, so the mode alone decides whether the same
    // contents are used.
    chmod((root / "user" / "credentials").c_str(), 0600);
    userState = UserState();
    ::testing::internal::CaptureStdout();
    userState.init();
    log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(userState.botHost, "irc.example.test");
    EXPECT_EQ(userState.botPort, "6667");
    EXPECT_EQ(userState.botNick, "MyBot");
    EXPECT_EQ(userState.botToken, "abc123token");
    EXPECT_FALSE(userState.botTls);
    // The token must not reach the log, even when the file is accepted.
    EXPECT_EQ(log.find("abc123token"), std::string::npos);
}

TEST_F(SettingsFile, PipesAndFoldersAreRefusedWithoutWaiting) {
    // Each would hold start-up (a FIFO with no writer) or be read as nonsense.
    const fs::path settings = userFile(), cred = root / "user" / "credentials";
    const struct {
        fs::path path;
        bool fifo;
        const char* line;
    } cases[] = {
        {settings, true, "user state file userstate is not a regular file"},
        {settings, false, "user state file userstate is not a regular file"},
        {cred, true, " is not a regular file (a pipe or a device) - not used"},
        {cred, false, " is a folder - not used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Both paths are cleared for each row, so just one of them is odd at a time. remove_all
        // takes away a pipe as well as a folder.
        fs::remove_all(settings);
        fs::remove_all(cred);
        if (c.fifo)
            ASSERT_EQ(mkfifo(c.path.c_str(), 0600), 0);
        else
            fs::create_directory(c.path);
        userState = UserState();
        ::testing::internal::CaptureStdout();
        // Opening a pipe for reading normally blocks until a writer appears, so a regression here
        // would show as a test that hangs, not one that fails.
        userState.init();
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        // The kind of file has to be reported before its mode is considered; a new folder is
        // usually readable by others and would otherwise draw the wrong message.
        EXPECT_EQ(log.find("readable by others"), std::string::npos) << log;
        EXPECT_FLOAT_EQ(userState.difficulty, 0.5f);
        EXPECT_EQ(userState.botToken, "");
    }
}

// The channel is read at start-up as the options take a typed one: in lower
// case. Only a name that can be no channel is dropped, with a line in the log.
TEST_F(SettingsFile, AStoredChannelIsTakenInLowerCaseAndOnlyANonChannelIsRefused) {
    // Lower-casing comes before the check, so capitals alone never cause a refusal. The alphabet
    // row has 26 letters, one over the limit, and the last row ends in a two-byte UTF-8 letter. An
    // empty line counts as no channel and is not logged as refused.
    const struct {
        const char* line;
        const char* channel;
        bool refused;
    } cases[] = {
        {"MyChannel", "mychannel", false},
        {"ARENA_Fans_2", "arena_fans_2", false},
        {"mychannel", "mychannel", false},
        {"", "", false},
        {"my#channel", "", true},
        {"Abcdefghijklmnopqrstuvwxyz", "", true},
        {"caf\xc3\xa9", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The channel stands between two other records, so a refused or empty value is also shown
        // not to disturb its neighbours.
        writeFile(userFile(), std::string("<use_twitch>\n1\n<twitch_channel>\n") + c.line + "\n<difficulty>\n0.25\n");
        userState = UserState();
        ::testing::internal::CaptureStdout();
        userState.init();
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(userState.twitch_channel, c.channel);
        EXPECT_EQ(log.find("cannot be a chat channel") != std::string::npos, c.refused) << log;
        // The records after it are read as ever.
        EXPECT_FLOAT_EQ(userState.difficulty, 0.25f);
        EXPECT_TRUE(userState.twitchEnabled);
    }
}

// setChannel itself does not change letter case: "Arena" is refused here although a stored
// "MyChannel" is accepted, so a caller must lower-case the name first. The limit is 25 characters,
// and the 26-letter row fails.
TEST(UserStateChannel, OnlyTheChatsChannelRuleIsStored) {
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"arena_stream", true},
        {"a", true},
        {"abcdefghijklmnopqrstuvwxy", true},
        {"abcdefghijklmnopqrstuvwxyz", false},
        {"", false},
        {"Arena", false},
        {"arena#1", false},
        {"a b", false},
        {"chan\r\nPRIVMSG", false},
    };
    UserState us;
    for (const auto& c : cases) {
        // Starting each row from a stored name shows that a refusal empties the channel and does
        // not keep the old one.
        us.twitch_channel = "old";
        EXPECT_EQ(us.setChannel(c.name), c.ok) << c.name;
        EXPECT_EQ(us.twitch_channel, c.ok ? std::string(c.name) : std::string()) << c.name;
    }
}
