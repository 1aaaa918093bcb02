#pragma once
#include <allegro5/allegro.h>
#include <cstdint>
#include <string>

#include "shell/GameFlow.h"

class Form;

// What a frame shows beneath the interface.
enum SceneKind { SCENE_NONE = 0, SCENE_LUDUS, SCENE_TALLY, SCENE_BATTLE };

// The top-level game object: state machine, event queue and game time.
class GameState : public GameFlow {
  public:
    ~GameState() override = default;

    bool setup();
    // One pass of the main loop's logic: exactly one event, then every service.
    void update();
    void render();
    // The two share panels over the finished scene in `b`, with whatever
    // program the scene left current there (the tally leaves the grading one).
    void drawSharePanels();
    // Waits for the next event and dispatches it.
    void processEvent();
    // Acts on one event by its type and the current state.
    void dispatch(const ALLEGRO_EVENT& ev);
    void endGame() override;
    bool isLudusState() const override;
    // Every form: the menu's, which its first frame shows, then the other screens'.
    void buildForms();
    void buildMenuForms();
    void buildScreenForms();
    void setupTrainingTreeButton(int key);
    void setupMarketButton(int key, const char* sprite);
    // Builds a new game behind the loading screen; false only when the school cannot load.
    bool initNewGame() override;
    void updateFps();

    // The campaign's progress: championships won and the share of the year used.
    void calculateProgress() override;
    // Winning streaks raise the dynamic difficulty, losing streaks lower it more.
    void updateDifficulty() override;
    // Arena opponents (owner 11) whose AI, equipment and statistics are drawn
    // from the three ranges; each end is clamped to [0, 1].
    void generateOpponentGladiators(int count, float aiLow, float aiHigh, float equipLow, float equipHigh,
                                    float statLow, float statHigh);
    // Draws an offer and shows the set-up screen; false when none can be made.
    bool generateNextBattle(int arenaType, bool withRewards, int host, int offerKind, int wager) override;
    void applyRolledRewards();
    bool initBattle() override;
    bool initFinalBattle();
    // The year's championships: the table, the map's buttons, and one row turned into a battle offer.
    void initBossBattles();
    void fillChampionshipMap();
    bool setupChampionshipBattle(int index, bool cancelAllowed) override;
    void spawnBossBattleOpponents(int index);
    void applyBossObstacles(int index);
    bool cleanupBattle() override;
    // Send a gladiator's cards back to the deck, or destroy them; ids outside 0..255 are ignored.
    void discardGladiatorCards(int id) override;
    void unmountGladiatorCards(int id) override;

    // A frame is drawn only when a tick asked for one and no event is waiting.
    bool frameDue() const;
    // Samples the game clock and advances the per-state clocks.
    // The most school time one frame may advance.
    static constexpr int MAX_LUDUS_STEP_MS = 100;
    // The most game time one pass may advance, whatever the real time it took.
    static constexpr int MAX_STEP_MS = 100;
    std::uint32_t boundClockSteps();
    void advanceClocks(std::uint32_t now, bool deckOpen);
    static SceneKind sceneFor(int state, bool creditsRunning, bool ludusLoaded, bool battleActive);

    std::uint64_t battleSetupRefreshAt = 0;
    ALLEGRO_EVENT_QUEUE* eventQueue = nullptr;
    ALLEGRO_EVENT currentEvent{};
    bool redraw = false;
    int frameDelta = 0;
    float frameSeconds = 0.0f;
    int fpsWindowStart = 0, fps = 0, framesCounted = 0, lastFrameClock = 0;
    std::uint32_t lastClockMs = 0;
    int loadStep = 0;
    // The first frame after start-up is reported once, so start-up time can be measured.
    bool firstFramePresented = false;
    // Set when what the game makes after its first frame could not be made: it stops, and fails.
    bool startFailed = false;
    // A window close that arrived while a new game was loading: acted on once
    // the load has ended, so nothing the load still uses is freed under it.
    bool closePending = false;

    // Calls into parts of the game that live elsewhere (the school, the
    // battle, the story, the interface's widgets). Each default does what
    // the game needs when that part is absent; tests put recorders here.
    struct Links {
        void (*updateStory)();
        void (*ircBotUpdate)();
        void (*creditsUpdate)();
        void (*creditsStopMusic)();
        void (*hpBlinkerUpdate)();
        void (*statusWidgetsUpdate)();
        bool (*refreshBattleSetupControls)();
        void (*gladiatorInfoUpdate)();
        void (*ludusUpdate)();
        void (*battleUpdate)();
        void (*tallyUpdate)();
        void (*storySceneryUpdate)();
        bool (*deckOpen)();
        void (*deckForceClose)();
        bool (*battleIntroRunning)();
        void (*battleSelectNextGladiator)();
        void (*ludusMouseMove)(const ALLEGRO_EVENT&);
        void (*ludusMouseDown)(const ALLEGRO_EVENT&);
        void (*ludusMouseUp)(const ALLEGRO_EVENT&);
        void (*tallyScroll)(const ALLEGRO_EVENT&);
        void (*tallyHandleClick)();
        void (*uiMouseAxes)(const ALLEGRO_EVENT&);
        void (*uiMouseUp)(const ALLEGRO_EVENT&);
        void (*uiClick)();
        void (*uiKeyDown)(const ALLEGRO_EVENT&);
        void (*formMouseDown)(Form*, const ALLEGRO_EVENT&);
        bool (*reconnectButtonHit)();
        void (*reconnectButtonClick)();
        void (*hideInfoBox)();
        void (*eventAckOutcome)();
        void (*eventSelectOption)(int option);
        void (*eventBoxClickOption)();
        void (*prevGladiator)();
        void (*nextGladiator)();
        void (*updateOptionsForm)();
        bool (*ludusLoaded)();
        bool (*battleActive)();
        bool (*battleSetup)();
        void (*battleCleanup)();
    };
    static Links links;
};

// The gladiator screen's upgrade pop-up over the part of the figure under the mouse.
void gladiatorInfoUpdate();

// Advances the loading screen by one step and draws it (new game only).
void pumpload(const std::string& text);

extern GameState gameState;
