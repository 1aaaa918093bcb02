// Every test of a binary starts from the same game, whatever ran before it
// and in whatever order: the school's calendar, the game's clocks and state,
// the random source, the clock's time source, the resource and user paths,
// the settings, the keys, who is steered, the view, the staff, the order of
// the coming events and the working folder are put back. A test binary never
// shows a native box either: a box is logged and kept for the test that looks
// for it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <iostream>

#include "app/GameState.h"
#include "combat/Gladiator.h"
#include "shell/InputManager.h"
#include "shell/Player.h"
#include "shell/UserState.h"
#include "core/Camera.h"
#include "core/SuperClock.h"
#include "events/EventManager.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "shell/Resources.h"
#include "support/FreshStart.h"

namespace {

struct Calendar {
    int msIntoDay, msPerDay, daysInYear, daysUntilEnd, daysUntilNextBattle, daysUntilNextEvent, daysPast,
        daysWithoutMagistrate, daysWithoutLegate;

    static Calendar now() {
        return {ludus.msIntoDay,    ludus.msPerDay,           ludus.daysInYear,
                ludus.daysUntilEnd, ludus.daysUntilNextBattle, ludus.daysUntilNextEvent,
                ludus.daysPast,     ludus.daysWithoutMagistrate, ludus.daysWithoutLegate};
    }
    void restore() const {
        ludus.msIntoDay = msIntoDay;
        ludus.msPerDay = msPerDay;
        ludus.daysInYear = daysInYear;
        ludus.daysUntilEnd = daysUntilEnd;
        ludus.daysUntilNextBattle = daysUntilNextBattle;
        ludus.daysUntilNextEvent = daysUntilNextEvent;
        ludus.daysPast = daysPast;
        ludus.daysWithoutMagistrate = daysWithoutMagistrate;
        ludus.daysWithoutLegate = daysWithoutLegate;
    }
};

struct Flow {
    int state;
    bool gameOver, gameWon;
    std::uint32_t gameTime, prevGameTime;
    int ludusTime, ludusDelta, battleTime;
    float frameTime, frameSeconds;

    static Flow now() {
        return {gameState.state,      gameState.gameOver,   gameState.gameWon,    gameState.gameTime,
                gameState.prevGameTime, gameState.ludusTime, gameState.ludusDelta, gameState.battleTime,
                gameState.frameTime,  gameState.frameSeconds};
    }
    void restore() const {
        gameState.state = state;
        gameState.gameOver = gameOver;
        gameState.gameWon = gameWon;
        gameState.gameTime = gameTime;
        gameState.prevGameTime = prevGameTime;
        gameState.ludusTime = ludusTime;
        gameState.ludusDelta = ludusDelta;
        gameState.battleTime = battleTime;
        gameState.frameTime = frameTime;
        gameState.frameSeconds = frameSeconds;
    }
};

// Where the game looks for its resources and the player's files.
std::string* const paths[] = {&ResourcesPath, &USER_DATA_PATH, &ReplayPath,    &UserPath_W,   &ReplayPath_W,
                              &UIPath,        &DbPath,         &CrowdPath,     &MapPath,      &GladiatorPath,
                              &ShaderPath,    &ParticlePath,   &ActorPath,     &AudioPath,    &BinPath,
                              &SoundtrackPath};
constexpr std::size_t PATH_COUNT = sizeof(paths) / sizeof(paths[0]);

std::vector<std::string> boxes;

// The shared game state a test may change and the next one may read.
struct World {
    Calendar calendar{};
    Flow flow{};
    unsigned int randState = 1;
    std::uint64_t (*reading)() = nullptr;
    std::string paths[PATH_COUNT];
    InputManager input;
    bool keys[sizeof actionKeys] = {};
    UserState settings;
    int player = 0, steered = -1;
    Camera view;
    Actor* staff[MAX_ACTORS] = {};
    std::vector<int> comingEvents;
    int nextEvent = 0;
    std::filesystem::path workingDir;

    void take() {
        calendar = Calendar::now();
        flow = Flow::now();
        randState = gameRandState();
        reading = SuperClock::reading;
        for (std::size_t i = 0; i < PATH_COUNT; ++i)
            paths[i] = *::paths[i];
        input = inputManager;
        std::memcpy(keys, actionKeys, sizeof keys);
        settings = userState;
        player = localPlayerID;
        steered = controlledGladiatorID;
        view = camera;
        std::copy(std::begin(actors), std::end(actors), staff);
        comingEvents = eventManager.AvailableEventIDs;
        nextEvent = eventManager.eventIndex;
        workingDir = std::filesystem::current_path();
    }
    void restore() const {
        calendar.restore();
        flow.restore();
        gameSrand(randState);
        SuperClock::reading = reading;
        for (std::size_t i = 0; i < PATH_COUNT; ++i)
            *::paths[i] = paths[i];
        inputManager = input;
        std::memcpy(actionKeys, keys, sizeof keys);
        userState = settings;
        localPlayerID = player;
        controlledGladiatorID = steered;
        camera = view;
        // Who works at the school: a test's own staff must not be found by the next one.
        std::copy(std::begin(staff), std::end(staff), actors);
        eventManager.AvailableEventIDs = comingEvents;
        eventManager.eventIndex = nextEvent;
        // The game changes folder as it loads: a test that never came back
        // must not decide where the next one reads.
        std::error_code failed;
        std::filesystem::current_path(workingDir, failed);
        if (failed) std::cerr << "cannot go back to " << workingDir << ": " << failed.message() << "\n";
    }
};

// Each suite begins from the process's own start; each test from the state
// its suite's set-up left, so a suite may prepare what all its tests share.
class FreshStart : public testing::EmptyTestEventListener {
  public:
    void OnTestProgramStart(const testing::UnitTest&) override {
        process.take();
        setErrorBoxShower([](const std::string& title, const std::string& heading, const std::string& text) {
            boxes.push_back(title + "|" + heading + "|" + text);
        });
    }
    void OnTestSuiteStart(const testing::TestSuite&) override {
        process.restore();
        suiteTaken = false;
    }
    void OnTestStart(const testing::TestInfo&) override {
        if (suiteTaken) {
            suite.restore();
        } else {
            suite.take();
            suiteTaken = true;
        }
        boxes.clear();
    }

  private:
    World process, suite;
    bool suiteTaken = false;
};

// Appended before gtest_main reads its flags, so it sees the whole run.
const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return true;
}();

} // namespace

const std::vector<std::string>& errorBoxesShown() {
    return boxes;
}
