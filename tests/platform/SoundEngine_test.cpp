/*
 * Plays a small sound bank through a silent SoundEngine whose clock the tests move by hand, so
 * marker times and states come out the same on each run. The fixture writes the bank and its path
 * list to a folder of its own, loads both and starts the clock at 1000. play() hooks record() onto
 * a new sound, runFor() advances clockNow and then the engine, and record() notes each marker with
 * the clock of that step. The tests then compare those notes, the play states and the answers to
 * bad handles with what the bank's times predict.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/SoundEngine.h"

namespace {

struct Heard {
    std::string name;
    // The clock of the update that delivered the marker, so it can lie up to one step after the
    // marker's exact time.
    std::uint64_t at;
};
std::vector<Heard> heard;
// In milliseconds, while the bank's times are in seconds. It has to be moved before
// engine.update(), since record() stamps markers with it during that call.
std::uint64_t clockNow = 0;

SoundResult record(SoundPlayHandle, const char* marker, void*) {
    heard.push_back({marker, clockNow});
    return SoundResult::Ok;
}

const char* BANK = R"(velmor-sound-bank 1
event event:/Test/Timeline
  length 3.0
  marker B 2.0
  marker A 0.5
event event:/Test/Held
  length 2.0
  param Go 0 1 0
  loop 0 0.5 Go 1
  marker Past 1.0
event event:/Test/Loop
  length 1.0
  loop 0 1.0
  marker Tick 0.25
  fade 0.5
  param Level 0 1 0.5 gain 0 1
event event:/Test/Short
  length 0.2
)";

class SoundEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("velmor_sound_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before loadBank() reads it.
        std::ofstream(dir / "test.bank") << BANK;
        std::ofstream(dir / "test.strings.bank")
            << "velmor-sound-strings "
               "1\nevent:/Test/Timeline\nevent:/Test/Held\nevent:/Test/Loop\nevent:/Test/Short\n";
        // The 8 is the number of plays that can exist at once;
        // PoolRunsOutAndUnloadStalesEverything relies on it.
        ASSERT_EQ(engine.open(SoundEngine::Output::Silent, 8, 0), SoundResult::Ok);
        ASSERT_EQ(engine.loadBank((dir / "test.bank").string(), &bank), SoundResult::Ok);
        ASSERT_EQ(engine.loadBank((dir / "test.strings.bank").string(), &strings), SoundResult::Ok);
        heard.clear();
        clockNow = 1000;
        // Sets the engine's clock before any sound starts, so that later steps are measured from
        // 1000.
        engine.update(clockNow);
    }
    void TearDown() override {
        engine.close();
        std::filesystem::remove_all(dir);
    }
    // The listener is attached before start() so that no marker can pass unheard. The play is not
    // released, so its handle still answers after the sound has ended.
    SoundPlayHandle play(const char* path) {
        SoundEventHandle ev;
        SoundPlayHandle p;
        EXPECT_EQ(engine.findEvent(path, &ev), SoundResult::Ok);
        EXPECT_EQ(engine.create(ev, &p), SoundResult::Ok);
        engine.setMarkerListener(p, &record, nullptr);
        EXPECT_EQ(engine.start(p), SoundResult::Ok);
        return p;
    }
    // Runs whole steps: 25 ms with a step of 10 makes three updates and moves the clock by 30. The
    // step must not be 0, or the loop would not end.
    void runFor(std::uint64_t ms, std::uint64_t step = 10) {
        for (std::uint64_t t = 0; t < ms; t += step) {
            clockNow += step;
            engine.update(clockNow);
        }
    }
    // Drops the result of state(), so it can't tell a stale handle from a stopped play. Tests that
    // need the difference call engine.state() themselves.
    PlayState stateOf(SoundPlayHandle p) {
        PlayState s = PlayState::Stopped;
        engine.state(p, &s);
        return s;
    }
    std::filesystem::path dir;
    SoundEngine engine;
    SoundBankHandle bank, strings;
};

TEST(SoundBankParse, BadLinesAreSkippedAndCounted) {
    struct Case {
        const char* line;
        bool kept; // the event still reads with the line skipped
    } cases[] = {
        {"  length -1", false},
        {"  marker", true},
        {"  marker X abc", true},
        {"  loop 2 1", true},
        {"  loop 0 1 Missing 1", true},
        {"  param P 0 1 5", true},
        {"  sample ../x.wav", true},
        {"  whatever 1", true},
        {"  gain -2", true},
    };
    // The good length comes before the line under test, so for "length -1" the check on 2.0 also
    // shows that a refused value leaves the earlier one in place.
    for (const Case& c : cases) {
        std::istringstream in(std::string("velmor-sound-bank 1\nevent event:/A\n  length 2\n") + c.line +
                              "\n");
        SoundBankData data;
        int bad = 0;
        ASSERT_TRUE(parseSoundBank(in, "t", data, &bad)) << c.line;
        EXPECT_EQ(bad, 1) << c.line;
        ASSERT_EQ(data.events.size(), 1u) << c.line;
        EXPECT_DOUBLE_EQ(data.events[0].length, 2.0) << c.line;
    }
    std::istringstream noHeader("event event:/A\n  length 1\n");
    SoundBankData data;
    EXPECT_FALSE(parseSoundBank(noHeader, "t", data));
    // The first length belongs to no event and is the one bad line. The "# c" after the marker is
    // a remark and does not count.
    std::istringstream orphan(
        "velmor-sound-bank 1\n  length 1\nevent event:/B\n  length 1\n  marker M 0.5 # c\n");
    int bad = 0;
    ASSERT_TRUE(parseSoundBank(orphan, "t", data, &bad));
    EXPECT_EQ(bad, 1);
    ASSERT_EQ(data.events.size(), 1u);
    EXPECT_EQ(data.events[0].markers.at(0).name, "M");
    // An event that never gets a length is dropped, yet the parse as a whole still succeeds.
    std::istringstream noLength("velmor-sound-bank 1\nevent event:/C\n  marker M 0.5\n");
    SoundBankData d2;
    ASSERT_TRUE(parseSoundBank(noLength, "t", d2, &bad));
    EXPECT_TRUE(d2.events.empty());
}

TEST_F(SoundEngineTest, MarkersFireOnTimeWhileSilent) {
    ASSERT_TRUE(engine.isSilent());
    play("event:/Test/Timeline");
    // Started at 1000, A is due at 1500 and B at 3000. The run goes on past the end at 4000, so a
    // marker fired twice would show in the count.
    runFor(3500);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].name, "A");
    EXPECT_NEAR(static_cast<double>(heard[0].at), 1500.0, 10.0);
    EXPECT_EQ(heard[1].name, "B");
    EXPECT_NEAR(static_cast<double>(heard[1].at), 3000.0, 10.0);
}

TEST_F(SoundEngineTest, OneShotEndsAndReleasedInstanceGoesStale) {
    SoundPlayHandle p = play("event:/Test/Short");
    EXPECT_EQ(stateOf(p), PlayState::Playing);
    EXPECT_EQ(engine.release(p), SoundResult::Ok);
    EXPECT_EQ(stateOf(p), PlayState::Playing); // released sounds play to their end
    runFor(300);
    PlayState s;
    EXPECT_EQ(engine.state(p, &s), SoundResult::InvalidHandle);
    EXPECT_EQ(engine.livePlays(), 0);
    // Every call on a stale or null handle answers with an error, never a crash.
    for (SoundPlayHandle h : {p, SoundPlayHandle{}, SoundPlayHandle{0xdeadbeef}}) {
        EXPECT_EQ(engine.start(h), SoundResult::InvalidHandle);
        EXPECT_EQ(engine.stop(h, true), SoundResult::InvalidHandle);
        EXPECT_EQ(engine.release(h), SoundResult::InvalidHandle);
        EXPECT_EQ(engine.setVolume(h, 1), SoundResult::InvalidHandle);
        EXPECT_EQ(engine.setParam(h, 0, 1), SoundResult::InvalidHandle);
        EXPECT_EQ(engine.setPlace(h, {}), SoundResult::InvalidHandle);
    }
    // The failed lookup must not produce a handle that create() would accept.
    SoundEventHandle none;
    EXPECT_EQ(engine.findEvent("event:/Test/Nothing", &none), SoundResult::NotFound);
    SoundPlayHandle q;
    EXPECT_EQ(engine.create(none, &q), SoundResult::InvalidHandle);
}

TEST_F(SoundEngineTest, HeldRegionRepeatsUntilItsParameterRises) {
    SoundPlayHandle p = play("event:/Test/Held");
    // Four rounds of the held half second. Played straight through, the sound would have passed
    // its marker at 1.0 by now.
    runFor(2000);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(stateOf(p), PlayState::Playing);
    float v = -1;
    EXPECT_EQ(engine.setParam(p, "Go", 5.0f), SoundResult::Ok); // clamped to its range
    EXPECT_EQ(engine.param(p, 0, &v), SoundResult::Ok);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(engine.param(p, "Go", &v), SoundResult::Ok);
    EXPECT_EQ(engine.param(p, "Nope", &v), SoundResult::NotFound);
    EXPECT_EQ(engine.setParam(p, 3, 1.0f), SoundResult::InvalidParam);
    std::uint64_t set = clockNow;
    // At most 500 ms remain in the region and 1500 ms follow it up to the length of 2.0, so 2100
    // ms also covers the end of the sound.
    runFor(2100);
    ASSERT_EQ(heard.size(), 1u);
    // It leaves the held half second at its end, then reaches the marker half a second later.
    EXPECT_LE(heard[0].at - set, 1010u);
    EXPECT_GE(heard[0].at - set, 500u);
    EXPECT_EQ(stateOf(p), PlayState::Stopped);
}

TEST_F(SoundEngineTest, LoopRepeatsMarkersAndFadesOutWhenStopped) {
    SoundPlayHandle p = play("event:/Test/Loop");
    // Tick falls at 0.25, 1.25 and 2.25 seconds of playing, hence three.
    runFor(3000);
    EXPECT_EQ(heard.size(), 3u);
    // With true the sound leaves through its fade of 0.5 s: still Stopping after 300 ms, Stopped
    // after 600.
    EXPECT_EQ(engine.stop(p, true), SoundResult::Ok);
    EXPECT_EQ(stateOf(p), PlayState::Stopping);
    runFor(300);
    EXPECT_EQ(stateOf(p), PlayState::Stopping);
    size_t before = heard.size();
    runFor(300);
    EXPECT_EQ(stateOf(p), PlayState::Stopped);
    EXPECT_EQ(heard.size(), before); // a leaving sound raises no markers
    // Started again, it begins anew; stopped at once, it is stopped at once.
    EXPECT_EQ(engine.start(p), SoundResult::Ok);
    EXPECT_EQ(stateOf(p), PlayState::Playing);
    EXPECT_EQ(engine.stop(p, false), SoundResult::Ok);
    EXPECT_EQ(stateOf(p), PlayState::Stopped);
}

TEST_F(SoundEngineTest, ClockSetBackCountsAsNoTimeAndListenerMayStartSounds) {
    // A lambda passed as a plain function pointer can't capture, so it reaches the engine and
    // hands back its sound through statics.
    static SoundEngine* eng = nullptr;
    static SoundPlayHandle started;
    eng = &engine;
    SoundEventHandle ev;
    engine.findEvent("event:/Test/Timeline", &ev);
    SoundPlayHandle p;
    engine.create(ev, &p);
    engine.setMarkerListener(
        p,
        [](SoundPlayHandle, const char*, void*) {
            SoundEventHandle e;
            eng->findEvent("event:/Test/Short", &e);
            eng->create(e, &started);
            eng->start(started);
            return SoundResult::Ok;
        },
        nullptr);
    engine.start(p);
    engine.update(0); // set back: no time passes
    double pos = -1;
    engine.timeline(p, &pos);
    EXPECT_DOUBLE_EQ(pos, 0.0);
    // Follows the engine's clock back to 0. Left at 1000, the first step would pass 1010 ms at
    // once.
    clockNow = 0;
    // Marker A at 500 ms starts Short, which lasts 200 ms, so at 600 ms it is about halfway
    // through.
    runFor(600);
    PlayState s;
    EXPECT_EQ(engine.state(started, &s), SoundResult::Ok);
    EXPECT_EQ(s, PlayState::Playing);
}

TEST_F(SoundEngineTest, PoolRunsOutAndUnloadStalesEverything) {
    SoundEventHandle ev;
    engine.findEvent("event:/Test/Loop", &ev);
    std::vector<SoundPlayHandle> all(8);
    // Created plays take up a place even though none of them is started.
    for (auto& h : all)
        ASSERT_EQ(engine.create(ev, &h), SoundResult::Ok);
    SoundPlayHandle extra;
    EXPECT_EQ(engine.create(ev, &extra), SoundResult::OutOfInstances);
    // Unloading a bank also ends the plays made from its events, so their handles go stale with
    // it.
    EXPECT_EQ(engine.unloadBank(bank), SoundResult::Ok);
    PlayState s;
    EXPECT_EQ(engine.state(all[0], &s), SoundResult::InvalidHandle);
    EXPECT_EQ(engine.findEvent("event:/Test/Loop", &ev), SoundResult::NotFound);
    EXPECT_EQ(engine.unloadBank(bank), SoundResult::InvalidHandle);
    // Without the strings, paths cannot be looked up.
    ASSERT_EQ(engine.loadBank((dir / "test.bank").string(), &bank), SoundResult::Ok);
    EXPECT_EQ(engine.unloadBank(strings), SoundResult::Ok);
    EXPECT_EQ(engine.findEvent("event:/Test/Loop", &ev), SoundResult::NotFound);
    SoundBankHandle missing;
    EXPECT_EQ(engine.loadBank((dir / "none.bank").string(), &missing), SoundResult::FileNotFound);
}

} // namespace

namespace {

// A listener that pumps the engine again, as the music's set-up roll does when it starts the music.
SoundEngine* pumped = nullptr;
std::vector<std::string> pumpedHeard;
// Calls update() from inside an update. clockNow itself stays put, so the next delivery in the
// same step passes a clock 5 ms behind the last one.
SoundResult pumpAgain(SoundPlayHandle, const char* marker, void*) {
    pumpedHeard.push_back(marker);
    pumped->update(clockNow);
    pumped->update(clockNow + 5);
    return SoundResult::Ok;
}

} // namespace

TEST_F(SoundEngineTest, AListenerPumpingTheEngineGetsEveryMarkerOnce) {
    pumped = &engine;
    // SetUp() does not clear this list as it does heard.
    pumpedHeard.clear();
    SoundEventHandle ev;
    engine.findEvent("event:/Test/Timeline", &ev);
    SoundPlayHandle a, b;
    engine.create(ev, &a);
    engine.create(ev, &b);
    for (SoundPlayHandle p : {a, b}) {
        engine.setMarkerListener(p, &pumpAgain, nullptr);
        engine.start(p);
    }
    // One long step passes both markers of both plays: four deliveries from one walk of the list.
    clockNow += 2500;
    EXPECT_EQ(engine.update(clockNow), SoundResult::Ok);
    EXPECT_EQ(pumpedHeard.size(), 4u);
    // Moves both plays from about 2.5 to 2.7 s, short of their end at 3.0, to show that no marker
    // is delivered late or again.
    runFor(200);
    EXPECT_EQ(pumpedHeard.size(), 4u);
}
