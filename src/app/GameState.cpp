#include "app/GameState.h"
#include "core/Utility.h"
#include "core/GameTime.h"

#include <algorithm>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_video.h>
#include <iostream>

#include "ludus/CreditsManager.h"
#include "ludus/StoryEvents.h"
#include "platform/MessageBox.h"
#include "shell/DisplayManager.h"
#include "shell/InputManager.h"
#include "ludus/OptionHandlers.h"
#include "shell/Stats.h"
#include "core/SuperClock.h"
#include "shell/UserState.h"
#include "app/init.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "battle/BattleTally.h"
#include "battle/RopeManager.h"
#include "combat/Equipment.h"
#include "combat/GladiatorManager.h"
#include "events/EventManager.h"
#include "events/mainEventClass.h"
#include "save/YearSaver.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "gfx/WeatherManager.h"
#include "gfx/ShaderManager.h"
#include "online/IrcBot.h"
#include "online/ReplayManager.h"
#include "gfx/SpriteNames.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "ludus/buttonHandler.h"
#include "ui/HPBlinkerManager.h"
#include "ui/MI_Button.h"
#include "ui/StatusWidget.h"
#include "ui/UIKey.h"
#include "ludus/Ludus.h"
#include "ui/DragHandler.h"
#include "ui/UI.h"

GameState gameState;
GameFlow& gameFlow = gameState;

std::uint32_t currentGameTime() { return gameState.gameTime; }

namespace {

bool isPlayerInput(unsigned type) {
    switch (type) {
    case ALLEGRO_EVENT_KEY_DOWN:
    case ALLEGRO_EVENT_KEY_CHAR:
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN:
        return true;
    default:
        return false;
    }
}

// The defaults stand in for parts that are not in this build yet; each
// comment names the call it becomes.
GameState::Links defaultLinks() {
    GameState::Links l{};
    l.updateStory = updateStory;
    l.ircBotUpdate = [] { bot.update(); };
    l.creditsUpdate = [] { creditsManager.update(); };
    l.creditsStopMusic = [] { creditsManager.stopMusic(); };
    l.hpBlinkerUpdate = [] { hpBlinkerManager.update(); };
    l.statusWidgetsUpdate = [] {
        twitterWidget.update();
        facebookWidget.update();
        twitchWidget.update();
    };
    l.refreshBattleSetupControls = refreshBattleSetupControls;
    l.gladiatorInfoUpdate = gladiatorInfoUpdate;
    l.ludusUpdate = [] { ludus.update(); };
    l.battleUpdate = [] { battle.update(); };
    l.battleSetup = [] { return battle.setup(); };
    l.battleCleanup = [] { battle.cleanup(); };
    l.tallyUpdate = [] { battle_tally.update(); };
    l.storySceneryUpdate = [] {
        weatherManager.update();
        particleManager.update();
    };
    l.deckOpen = [] { return deck.isOpen; };
    l.deckForceClose = [] { deck.forceClose(); };
    l.battleIntroRunning = [] { return battle.introRunning; };
    l.battleSelectNextGladiator = [] { battle.selectNextGladiator(); };
    l.ludusMouseMove = [](const ALLEGRO_EVENT& ev) { ludus.onMouseMove(ev); };
    l.ludusMouseDown = [](const ALLEGRO_EVENT&) { ludus.onMouseDown(); };
    l.ludusMouseUp = [](const ALLEGRO_EVENT& ev) { ludus.onMouseUp(ev); };
    l.tallyScroll = [](const ALLEGRO_EVENT& ev) { battle_tally.scroll(ev); };
    l.tallyHandleClick = [] { battle_tally.handleClick(); };
    l.uiMouseAxes = [](const ALLEGRO_EVENT& ev) { ui.mouseAxes(ev); };
    l.uiMouseUp = [](const ALLEGRO_EVENT& ev) { ui.mouseUp(ev); };
    l.uiClick = [] { ui.click(); };
    l.uiKeyDown = [](const ALLEGRO_EVENT& ev) { ui.keyDown(ev); };
    l.formMouseDown = [](Form* form, const ALLEGRO_EVENT&) { form->mouseDown(); };
    l.reconnectButtonHit = [] {
        MI_Button* b = gameState.reconnectButton;
        return b && b->visible && b->isMouseOver();
    };
    l.reconnectButtonClick = [] {
        if (gameState.reconnectButton) gameState.reconnectButton->click();
    };
    l.hideInfoBox = [] { ui.infoBox.hide(); };
    l.eventAckOutcome = [] { eventManager.ackOutcome(); };
    l.eventSelectOption = [](int n) { mainEvent.selectOption(n); };
    l.eventBoxClickOption = [] { ui.eventBox.clickOption(); };
    l.prevGladiator = [] { buttonHandler(BTN_PREV_GLADIATOR); };
    l.nextGladiator = [] { buttonHandler(BTN_NEXT_GLADIATOR); };
    l.updateOptionsForm = [] { updateOptionsForm(); };
    l.ludusLoaded = [] { return ludus.loaded; };
    l.battleActive = [] { return battle.battleActive; };
    return l;
}

// The interface sprite of that name; -1 (nothing drawn) when absent.
int uiSpriteId(const char* name) {
    for (int i = 0; i < MAX_UI_ELEMENTS; ++i)
        if (uiSpriteNames[i] == name) return i;
    return -1;
}

// Sets or clears the battle flag of every binding that equals the key.
void setActionKeys(int key, bool down) {
    const struct {
        int InputManager::*binding;
        int flag;
    } map[] = {
        {&InputManager::keyInput_Up, 0},     {&InputManager::keyInput_Down, 1},
        {&InputManager::keyInput_Left, 2},   {&InputManager::keyInput_Right, 3},
        {&InputManager::keyInput_Run, 4},    {&InputManager::keyInput_Use, 7},
        {&InputManager::keyInput_Roll, 9},   {&InputManager::keyInput_Surrender, 10},
        {&InputManager::keyInput_Throw, 11},
    };
    for (const auto& m : map)
        if (inputManager.*m.binding == key) actionKeys[m.flag] = down;
}
} // namespace

GameState::Links GameState::links = defaultLinks();

bool GameState::setup() {
    gameTime = prevGameTime = 0;
    frameDelta = ludusTime = ludusDelta = battleTime = 0;
    battleSetupRefreshAt = 0;
    gameOver = gameWon = false;
    closePending = false;
    eventQueue = al_create_event_queue();
    if (!eventQueue) {
        std::cerr << "failed to create event_queue!\n";
        return false;
    }
    if (displayManager.display)
        al_register_event_source(eventQueue, al_get_display_event_source(displayManager.display));
    if (displayManager.timer)
        al_register_event_source(eventQueue, al_get_timer_event_source(displayManager.timer));
    // A missing device is skipped: start-up goes on without it.
    if (al_is_mouse_installed()) al_register_event_source(eventQueue, al_get_mouse_event_source());
    if (al_is_keyboard_installed()) al_register_event_source(eventQueue, al_get_keyboard_event_source());
    if (inputManager.joystickEnabled) al_register_event_source(eventQueue, al_get_joystick_event_source());
    state = GS_MAIN_MENU;
    running = true;
    redraw = true;
    return true;
}

bool GameState::isLudusState() const {
    return (state >= 7 && state <= 18) || (state >= 22 && state <= 41) || state == 47 || state == 48;
}

std::uint32_t GameState::boundClockSteps() {
    effectClock.stepElapsed(MAX_STEP_MS);
    return static_cast<std::uint32_t>(gameClock.stepElapsed(MAX_STEP_MS));
}

void GameState::update() {
    yearSaver.poll();
    if (state == GS_EXIT) return;
    // Before anything reads the clocks this pass: a stall since the last pass
    // (a slow frame, the machine asleep) only delays the game.
    boundClockSteps();
    // The window was closed during a load: now that the load is over, leave.
    if (closePending && state != GS_LOAD_NEW_GAME) {
        closePending = false;
        endGame();
        running = false;
        return;
    }
    links.updateStory();
    if (userState.twitchEnabled) links.ircBotUpdate();
    if (gameOver && state == GS_LUDUS && !creditsManager.running) {
        std::cout << " state =" << GS_LUDUS << "  and gameOver=" << 1 << " so ending game now.\n";
        endGame();
        setupMainMenu();
        return;
    }
    if (creditsManager.running) links.creditsUpdate();

    processEvent();
    // Again after the event: its own handling (a battle's set-up) may have stalled too.
    const std::uint32_t clockMs = boundClockSteps();

    stats.updateTweens();
    ui.update();
    frameTime = static_cast<float>(clockMs - lastClockMs) / 1000.0f;
    lastClockMs = clockMs;
    if (!shaderManager.blurAni.done) shaderManager.blurAni.update();
    links.hpBlinkerUpdate();
    soundManager.update();
    replayManager.update();
    links.statusWidgetsUpdate();

    advanceClocks(clockMs, state == GS_LUDUS && links.deckOpen());

    if (state == GS_BATTLE_SETUP && battleSetupRefreshAt != 0 && battleSetupRefreshAt < gameTime)
        battleSetupRefreshAt = links.refreshBattleSetupControls() ? 0 : gameTime + 500;
    if (state == GS_GLADIATOR_INFO) links.gladiatorInfoUpdate();

    // A screen or box over the yard covers the actor under the pointer.
    if (state != GS_LUDUS && isLudusState()) ludus.forgetHover();

    switch (state) {
    case GS_LUDUS:
        links.ludusUpdate();
        break;
    case GS_BATTLE:
        links.battleUpdate();
        // The fight has just ended: keys held down now belong to it, not to the tally.
        if (state == GS_BATTLE_TALLY) inputManager.holdKeysDownNow();
        break;
    case GS_BATTLE_TALLY:
        links.battleUpdate();
        links.tallyUpdate();
        break;
    case GS_STORY_EVENT:
        links.storySceneryUpdate();
        break;
    default:
        break;
    }
}

void GameState::advanceClocks(std::uint32_t now, bool deckOpen) {
    prevGameTime = gameTime;
    gameTime = now;
    frameDelta = static_cast<int>(gameTime - prevGameTime);
    ludusDelta = 0;
    if (state == GS_LUDUS) {
        if (deckOpen) {
            // School time slows while the cards are out, less so on harder settings.
            const float d = std::clamp(userState.difficulty, 0.0f, 1.0f);
            ludusDelta = static_cast<int>(((1.0f - d) * 0.25f + d) * static_cast<float>(frameDelta));
        } else {
            ludusDelta = frameDelta;
        }
        // A frame that took long (a stall, a busy machine) must not skip part of a
        // school day the player never saw drawn: the school runs slower instead.
        ludusDelta = std::min(ludusDelta, MAX_LUDUS_STEP_MS);
        ludusTime += ludusDelta;
    }
    if (state == GS_BATTLE || state == GS_BATTLE_TALLY) battleTime += frameDelta;
}

void GameState::processEvent() {
    al_wait_for_event(eventQueue, &currentEvent);
    // A key or a click that comes before the menu's first frame may lead off
    // the menu: the rest of start-up is made first.
    if (startUpPending && isPlayerInput(currentEvent.type)) finishStartUp();
    dispatch(currentEvent);
}

void GameState::dispatch(const ALLEGRO_EVENT& ev) {
    switch (ev.type) {
    case ALLEGRO_EVENT_TIMER:
        redraw = true;
        break;
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        // The load still holds what endGame frees: remember the close instead.
        if (state == GS_LOAD_NEW_GAME) {
            closePending = true;
            break;
        }
        endGame();
        running = false;
        break;
    case ALLEGRO_EVENT_DISPLAY_RESIZE:
        al_acknowledge_resize(ev.display.source);
        if (userState.followResize) displayManager.adoptDisplaySize();
        break;
    case ALLEGRO_EVENT_JOYSTICK_CONFIGURATION:
        al_reconfigure_joysticks();
        break;
    case ALLEGRO_EVENT_VIDEO_FINISHED:
        std::cout << "video over.\n";
        break;
    case ALLEGRO_EVENT_MOUSE_AXES:
    case ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY:
        inputManager.pointAt(ev);
        if (creditsManager.running) break;
        if (state == GS_LUDUS) {
            links.ludusMouseMove(ev);
        } else if (state == GS_BATTLE_TALLY) {
            links.tallyScroll(ev);
            links.uiMouseAxes(ev);
        } else if (state != GS_BATTLE) {
            links.uiMouseAxes(ev);
        }
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        // A press or release is hit-tested where it happened: no motion need have
        // brought the pointer there first.
        inputManager.pointAt(ev);
        if (waitingForKey) break;
        inputManager.onMouseButton(ev);
        if (creditsManager.running) break;
        if (state == GS_LUDUS)
            links.ludusMouseDown(ev);
        else if (!ui.formStack.empty())
            links.formMouseDown(ui.formStack.back(), ev);
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        inputManager.pointAt(ev);
        if (waitingForKey) break;
        inputManager.onMouseButton(ev);
        if (creditsManager.running) {
            links.creditsStopMusic();
            break;
        }
        if (links.reconnectButtonHit()) {
            links.reconnectButtonClick();
            break;
        }
        switch (state) {
        case GS_LUDUS_INFOBOX:
            links.hideInfoBox();
            state = GS_LUDUS;
            break;
        case GS_EVENT:
            // A click that acknowledges an outcome does nothing else.
            if (mainEvent.displayingOutcome)
                links.eventAckOutcome();
            else if (mainEvent.eventActive)
                links.eventBoxClickOption();
            break;
        case GS_BATTLE_TALLY:
            links.uiMouseUp(ev);
            links.uiClick();
            links.tallyHandleClick();
            break;
        case GS_LUDUS:
            links.ludusMouseUp(ev);
            break;
        case GS_BATTLE:
            break;
        default:
            links.uiMouseUp(ev);
            links.uiClick();
            break;
        }
        break;
    case ALLEGRO_EVENT_KEY_CHAR:
        links.uiKeyDown(ev);
        break;
    case ALLEGRO_EVENT_KEY_DOWN: {
        const bool newPress = inputManager.onKey(ev);
        switch (state) {
        case GS_LUDUS_INFOBOX:
            links.hideInfoBox();
            state = GS_LUDUS;
            break;
        case GS_BATTLE_TALLY:
            // A key pressed on the tally acts as a click; one still held from the fight does not.
            if (newPress) links.tallyHandleClick();
            break;
        case GS_GLADIATOR_INFO:
            if (ev.keyboard.keycode == inputManager.keyInput_Left || ev.keyboard.keycode == ALLEGRO_KEY_LEFT)
                links.prevGladiator();
            if (ev.keyboard.keycode == inputManager.keyInput_Right ||
                ev.keyboard.keycode == ALLEGRO_KEY_RIGHT)
                links.nextGladiator();
            break;
        case GS_BATTLE:
            setActionKeys(ev.keyboard.keycode, true);
            break;
        default:
            break;
        }
        break;
    }
    case ALLEGRO_EVENT_KEY_UP: {
        const int key = ev.keyboard.keycode;
        inputManager.onKey(ev);
        // A key let go is no longer held, whatever the screen: a key held as a fight ends and
        // released on the tally or in the school must not walk the fighter of the next battle.
        setActionKeys(key, false);
        if (waitingForKey) {
            if (rebindTarget) *rebindTarget = key;
            waitingForKey = false;
            rebindTarget = nullptr;
            links.updateOptionsForm();
            break;
        }
        if (key == ALLEGRO_KEY_ESCAPE) {
            if (state == GS_LUDUS && links.deckOpen()) {
                links.deckForceClose();
                break;
            }
            if (state == GS_IN_GAME_OPTIONS) {
                ui.hideForm(GS_IN_GAME_OPTIONS);
                break;
            }
            // Options over the loading screen would leave the game stuck in
            // the loading state once the load is done.
            if (state == GS_LOAD_NEW_GAME) break;
            const bool passes = state == GS_MAIN_MENU || state == GS_OPTIONS_CONFIG ||
                                (state == GS_BATTLE && links.battleIntroRunning());
            if (!passes) {
                ui.showForm(GS_IN_GAME_OPTIONS);
                std::cout << "HIT ESCAPE - GS_IN_GAME_OPTIONS=" << GS_IN_GAME_OPTIONS << "   state=" << state
                          << "\n";
                break;
            }
        }
        if (key == ALLEGRO_KEY_TAB && state == GS_BATTLE) links.battleSelectNextGladiator();
        if (state == GS_EVENT) {
            // A key that acknowledges an outcome does nothing else.
            if (mainEvent.displayingOutcome) {
                links.eventAckOutcome();
            } else if (mainEvent.eventActive) {
                std::cout << "mainevent.displayingOutcome: " << 0 << " \n";
                if (key >= ALLEGRO_KEY_1 && key <= ALLEGRO_KEY_4)
                    links.eventSelectOption(key - ALLEGRO_KEY_1 + 1);
            }
        }
        break;
    }
    default:
        break;
    }
}

bool GameState::frameDue() const {
    return state != GS_EXIT && redraw && al_is_event_queue_empty(eventQueue);
}

SceneKind GameState::sceneFor(int st, bool creditsRunning, bool ludusLoaded, bool battleActive) {
    if ((st == GS_OPTIONS_CONFIG || st == GS_IN_GAME_OPTIONS || st == GS_STORY_EVENT || creditsRunning) &&
        ludusLoaded)
        return battleActive ? SCENE_BATTLE : SCENE_LUDUS;
    if (st == 7 || st == 9 || (st >= 11 && st <= 18) || st == 20 || (st >= 22 && st <= 41) || st == 47 ||
        st == 48)
        return SCENE_LUDUS;
    if (st == GS_BATTLE_TALLY) return SCENE_TALLY;
    if (st == GS_BATTLE) return SCENE_BATTLE;
    return SCENE_NONE;
}

void GameState::updateFps() {
    const int t = static_cast<int>(gameClock.getElapsed());
    if (t < fpsWindowStart + 1000) {
        framesCounted += 1;
        frameSeconds = static_cast<float>(t - lastFrameClock) / 1000.0f;
    } else {
        fps = framesCounted;
        framesCounted = 0;
        fpsWindowStart = t;
        if (fps > 0) frameSeconds = 1.0f / static_cast<float>(fps);
    }
    lastFrameClock = t;
}

namespace {
// Every scene and the final copy are drawn with the game's default program
// once it is loaded; before that, with Allegro's own.
void useDefaultShader() {
    al_use_shader(shaderManager.ready ? shaderManager.defaultShader : nullptr);
}

void drawBattleZoomed(ALLEGRO_BITMAP* scene) {
    const BBox& box = battle.fighterBox;
    const float s = std::max({(box.x2 - box.x1 + 50) / 640.0f, (box.y2 - box.y1 + 20) / 360.0f, 0.5f});
    const float w = 640.0f * s, h = 360.0f * s;
    al_draw_scaled_bitmap(scene, 320.0f - w / 2, 180.0f - h / 2, w, h, 0, 0, 640, 360, 0);
}

// In a fight with nothing open or counting down, the interface layer holds
// only the battle's panel, the pointer and the hit numbers over the fighters.
bool interfaceLayerBare(int state) {
    return state == GS_BATTLE && ui.formStack.empty() && !ui.tooltip.visible && !ui.infoBox.visible &&
           !ui.infoBox.fadingIn && !ui.infoBox.fadingOut && !ui.eventBox.visible && !ui.eventBox.fadingIn &&
           !ui.eventBox.fadingOut && !userState.twitchEnabled && !waitingForKey && !battle.downcountRunning &&
           !creditsManager.running && !ui.noticeShowing();
}

// The arena layer graded onto the frame (the frame is the target).
void gradeBattle() {
    DisplayManager& dm = displayManager;
    al_set_target_bitmap(dm.b);
    weatherManager.applyLUT(battle.lutSet, nullptr, battle.vignetteInGrading ? battle.vignetteDrawn : nullptr);
    if (dm.b_battle) {
        if (battle.zoomEnabled)
            drawBattleZoomed(dm.b_battle);
        else
            al_draw_bitmap(dm.b_battle, 0, 0, 0);
    }
    useDefaultShader();
    passDone("battle grading");
}

struct GradeBox {
    int x1, y1, x2, y2; // x2, y2 past the end
};
constexpr int MAX_GRADE_BOXES = 128;

// The ground the boxes cover, as boxes that do not overlap: bands of rows cut
// at every box's top and bottom, each band's columns merged, and a band's box
// joined to the one just above when their columns match. When they would be
// more than room, the one box round them all.
int disjointBoxes(const GradeBox* in, int n, GradeBox* out) {
    if (n <= 0) return 0;
    int ys[2 * MAX_GRADE_BOXES];
    int ny = 0;
    for (int i = 0; i < n; ++i)
        ys[ny++] = in[i].y1, ys[ny++] = in[i].y2;
    std::sort(ys, ys + ny);
    ny = static_cast<int>(std::unique(ys, ys + ny) - ys);
    struct Span {
        int x1, x2;
    } spans[MAX_GRADE_BOXES];
    int above[MAX_GRADE_BOXES], here[MAX_GRADE_BOXES];
    int aboveCount = 0, count = 0;
    for (int k = 0; k + 1 < ny; ++k) {
        const int ya = ys[k], yb = ys[k + 1];
        int ns = 0;
        for (int i = 0; i < n; ++i)
            if (in[i].y1 <= ya && in[i].y2 >= yb) spans[ns++] = {in[i].x1, in[i].x2};
        std::sort(spans, spans + ns, [](const Span& l, const Span& r) { return l.x1 < r.x1; });
        int m = 0;
        for (int i = 0; i < ns; ++i) {
            if (m > 0 && spans[i].x1 <= spans[m - 1].x2)
                spans[m - 1].x2 = std::max(spans[m - 1].x2, spans[i].x2);
            else
                spans[m++] = spans[i];
        }
        int hereCount = 0;
        for (int j = 0; j < m; ++j) {
            int joined = -1;
            for (int q = 0; q < aboveCount && joined < 0; ++q) {
                const GradeBox& b = out[above[q]];
                if (b.y2 == ya && b.x1 == spans[j].x1 && b.x2 == spans[j].x2) joined = above[q];
            }
            if (joined >= 0) {
                out[joined].y2 = yb;
            } else {
                if (count == MAX_GRADE_BOXES) {
                    GradeBox all = in[0];
                    for (int i = 1; i < n; ++i)
                        all = {std::min(all.x1, in[i].x1), std::min(all.y1, in[i].y1), std::max(all.x2, in[i].x2),
                               std::max(all.y2, in[i].y2)};
                    out[0] = all;
                    return 1;
                }
                joined = count;
                out[count++] = {spans[j].x1, ya, spans[j].x2, yb};
            }
            here[hereCount++] = joined;
        }
        std::copy(here, here + hereCount, above);
        aboveCount = hereCount;
    }
    return count;
}

// The boxes, not overlapping, where the interface layer can hold anything: the
// panel's parts in its two bands (when the panel shows), the pointer and each
// hit number's text. Clear texels grade to nothing, so the rest needs no grading.
int interfaceCover(int pointer, int px, int py, bool panel, GradeBox* cover) {
    const int W = 640, H = 360;
    int pw = 0, ph = 0;
    if (pointer >= 0 && pointer < MAX_UI_ELEMENTS) {
        const AnimationSingleLayer& s = ui.sprites[pointer];
        for (int f = 0; f < std::max(1, std::min(s.frameCount, MAX_FRAMES)); ++f)
            if (ALLEGRO_BITMAP* b = s.frames[f].bitmap) {
                pw = std::max(pw, al_get_bitmap_width(b));
                ph = std::max(ph, al_get_bitmap_height(b));
            }
    }
    GradeBox boxes[MAX_GRADE_BOXES];
    int n = 0;
    bool overflow = false;
    auto add = [&](int x1, int y1, int x2, int y2) {
        x1 = std::max(0, x1), y1 = std::max(0, y1), x2 = std::min(W, x2), y2 = std::min(H, y2);
        if (x2 <= x1 || y2 <= y1) return;
        if (n == MAX_GRADE_BOXES) {
            overflow = true;
            return;
        }
        boxes[n++] = {x1, y1, x2, y2};
    };
    add(px - 1, py - 1, px + pw + 1, py + ph + 1);
    hpBlinkerManager.forEachInkBox(add);
    if (panel) {
        battle.forEachPanelBoxWithin(0, Battle::PANEL_TOP_ROWS, add);
        battle.forEachPanelBoxWithin(H - Battle::PANEL_BOTTOM_ROWS, H, add);
    }
    if (!overflow) return disjointBoxes(boxes, n, cover);
    cover[0] = {0, 0, W, H};
    return 1;
}

// The rest of the w x h frame outside the boxes (which do not overlap), as
// boxes that do not overlap: per band of rows between the boxes' edges, the
// gaps between the boxes crossing it; -1 when they would be more than `room`.
int uncoveredBoxes(const GradeBox* cover, int n, int w, int h, GradeBox* out, int room) {
    int ys[2 * MAX_GRADE_BOXES + 2];
    int ny = 0;
    ys[ny++] = 0, ys[ny++] = h;
    for (int i = 0; i < n; ++i)
        ys[ny++] = cover[i].y1, ys[ny++] = cover[i].y2;
    std::sort(ys, ys + ny);
    ny = static_cast<int>(std::unique(ys, ys + ny) - ys);
    int count = 0;
    for (int k = 0; k + 1 < ny; ++k) {
        const int ya = ys[k], yb = ys[k + 1];
        struct Span {
            int x1, x2;
        } spans[MAX_GRADE_BOXES];
        int ns = 0;
        for (int i = 0; i < n; ++i)
            if (cover[i].y1 <= ya && cover[i].y2 >= yb) spans[ns++] = {cover[i].x1, cover[i].x2};
        std::sort(spans, spans + ns, [](const Span& l, const Span& r) { return l.x1 < r.x1; });
        int x = 0;
        for (int i = 0; i <= ns; ++i) {
            const int gapEnd = i < ns ? spans[i].x1 : w;
            if (gapEnd > x) {
                if (count == room) return -1;
                out[count++] = {x, ya, gapEnd, yb};
            }
            if (i < ns) x = std::max(x, spans[i].x2);
        }
    }
    return count;
}

// Draws the bitmap's regions under the boxes at their own places. Boxes that
// do not overlap grade each pixel once: a pixel graded twice would blend twice.
void drawRegions(ALLEGRO_BITMAP* bitmap, const GradeBox* boxes, int n) {
    al_hold_bitmap_drawing(true);
    for (int i = 0; i < n; ++i) {
        const GradeBox& b = boxes[i];
        al_draw_bitmap_region(bitmap, static_cast<float>(b.x1), static_cast<float>(b.y1),
                              static_cast<float>(b.x2 - b.x1), static_cast<float>(b.y2 - b.y1),
                              static_cast<float>(b.x1), static_cast<float>(b.y1), 0);
    }
    al_hold_bitmap_drawing(false);
}

// Both layers graded onto the frame in one visit when nothing else is drawn
// between them: where the interface layer can hold anything, one program
// grades the arena, grades the layer and lays it over; elsewhere the arena's
// own grading. Two passes one after the other would make the renderer finish
// the first before the second may read the layer. False, with nothing drawn
// and no random number taken, when the frame needs them apart. `cover` holds
// the boxes where the layer can hold anything (interfaceCover).
bool gradeBattleUnderInterface(const GradeBox* cover, int count) {
    DisplayManager& dm = displayManager;
    if (battle.zoomEnabled || !dm.b_battle || !dm.b_ui || dragHandler.dragging) return false;
    for (const StatusWidget* w : {&twitterWidget, &facebookWidget})
        if (w->exists && w->visible) return false;
    const int W = 640, H = 360;
    if (al_get_bitmap_width(dm.b_battle) != W || al_get_bitmap_height(dm.b_battle) != H) return false;
    GradeBox rest[4 * MAX_GRADE_BOXES];
    const int restCount = uncoveredBoxes(cover, count, W, H, rest, 4 * MAX_GRADE_BOXES);
    if (restCount < 0) return false;
    al_set_target_bitmap(dm.b);
    float seeds[2] = {0.0f, 0.0f};
    ALLEGRO_BITMAP* vignette = battle.vignetteInGrading ? battle.vignetteDrawn : nullptr;
    if (!weatherManager.applyLUTUnderInterface(battle.lutSet, dm.b_battle, dm.b_ui, seeds, vignette)) return false;
    drawRegions(dm.b_battle, cover, count);
    weatherManager.applyLUT(battle.lutSet, seeds, vignette);
    drawRegions(dm.b_battle, rest, restCount);
    useDefaultShader();
    passDone("battle and interface grading");
    return true;
}
} // namespace

void GameState::drawSharePanels() {
    al_set_target_bitmap(displayManager.b);
    shaderManager.useDepth(false, true);
    twitterWidget.draw();
    facebookWidget.draw();
}

void GameState::render() {
    if (!frameDue()) return;
    DisplayManager& dm = displayManager;
    shaderManager.useDepth(false, true);
    redraw = false;
    updateFps();
    util.holdOutlineCopies = frameShortcuts;

    const SceneKind scene = sceneFor(state, creditsManager.running, links.ludusLoaded(), links.battleActive());
    // A battle's arena layer is opaque and covers the whole frame: with the
    // shortcuts it is drawn first, the interface layer next, then both are
    // graded onto the frame, so each target is visited once and the frame
    // needs no clear of its own.
    const bool battleFirst = frameShortcuts && scene == SCENE_BATTLE && battle.setupDone && dm.b_battle;
    if (battleFirst) {
        // The kept panel is brought up to date first, so the interface layer is
        // visited once, after the arena, not twice round the panel.
        battle.preparePanel();
        al_set_target_bitmap(dm.b_battle);
        useDefaultShader();
        shaderManager.setSaturation(true);
        shaderManager.setMaxBrightness(1.0f);
        battle.drawScene(true); // its vignette left to the grading, when it can lay it
    } else {
        al_set_target_bitmap(dm.b);
        al_clear_to_color(al_map_rgb(128, 128, 128));
    }
    al_set_target_bitmap(dm.b_ui);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    // Allegro keeps a program per target bitmap: the interface layer takes the
    // game's program before its uniforms are set, from the first frame on.
    useDefaultShader();
    shaderManager.setSaturation(true);
    shaderManager.setMaxBrightness(1.0f);
    hpBlinkerManager.draw();
    ui.draw();
    passDone("clears, interface");

    if (userState.twitchEnabled && dm.font) {
        if (reconnectButton) reconnectButton->visible = false;
        const ALLEGRO_COLOR warn = al_map_rgba_f(1, 0.3f, 0.3f, 1);
        // Each line for itself: a lost server has lost the channel too.
        if (!bot.connected) {
            al_draw_text(dm.font, warn, 10, 10, 0, "[BOT DISCONNECTED FROM SERVER]");
            if (reconnectButton) reconnectButton->visible = true;
        }
        if (!bot.joined) al_draw_text(dm.font, warn, 10, 20, 0, "[BOT DISCONNECTED FROM CHANNEL]");
        if (reconnectButton && reconnectButton->visible) reconnectButton->drawStandalone();
    }

    switch (scene) {
    case SCENE_LUDUS:
        ludus.draw();
        al_set_target_bitmap(dm.b_ui);
        shaderManager.useDepth(false, true);
        if (state != GS_BATTLE_SETUP && state != GS_STORY_EVENT) ludus.drawHUD();
        al_set_target_bitmap(dm.b);
        weatherManager.applyLUT(0);
        if (dm.b_ludus) al_draw_bitmap(dm.b_ludus, 0, 0, 0);
        shaderManager.blur(dm.b);
        useDefaultShader();
        break;
    case SCENE_TALLY:
        battle.draw();
        al_set_target_bitmap(dm.b);
        weatherManager.applyLUT(battle.lutSet);
        if (dm.b_battle) al_draw_bitmap(dm.b_battle, 0, 0, 0);
        useDefaultShader();
        shaderManager.blur(dm.b);
        al_draw_filled_rectangle(0, 0, 640, 360, al_map_rgba_f(0, 0, 0, 0.35f));
        battle_tally.draw();
        al_set_target_bitmap(dm.b);
        shaderManager.LUTDrawing();
        if (dm.b_battle_tally) al_draw_bitmap(dm.b_battle_tally, 0, battle_tally.scrollOffset, 0);
        break;
    case SCENE_BATTLE:
        if (battleFirst) {
            battle.panelOverBareLayer = interfaceLayerBare(state);
            battle.drawOverlay(); // graded with the arena layer once the interface layer is done
            battle.panelOverBareLayer = false;
            break;
        }
        battle.draw();
        gradeBattle();
        break;
    case SCENE_NONE:
        break;
    }

    if (!battleFirst) drawSharePanels();
    al_set_target_bitmap(dm.b_ui);
    useDefaultShader();
    if (state == GS_STORY_EVENT && storyEvents.storyIndex >= 0 && storyEvents.storyIndex < MAX_STORY_EVENTS) {
        const int actorId = storyEvents.events[storyEvents.storyIndex].actorId;
        if (isActorId(actorId) && actors[actorId]) {
            actors[actorId]->hovered = false;
            actors[actorId]->draw();
        }
    }
    if (creditsManager.running) {
        shaderManager.useDepth(false, true);
        creditsManager.draw();
    }
    shaderManager.useDepth(false, true);
    hpBlinkerManager.drawOverForms();
    static const int pointer = uiSpriteId("NORMAL-MOUSE");
    const MouseState& m = inputManager.mouse;
    const int pointerX = static_cast<int>(m.sceneX) - 36, pointerY = static_cast<int>(m.sceneY) - 17;
    ui.drawElement(pointer, pointerX, pointerY, 1, false, false, false, 1, 0, -1);
    passDone("widgets, pointer");
    al_set_target_bitmap(dm.b);
    // In a fight with nothing open the interface layer holds only the panel, the
    // pointer and the hit numbers.
    const bool bare = battleFirst && interfaceLayerBare(state);
    GradeBox cover[MAX_GRADE_BOXES];
    const int coverCount = bare ? interfaceCover(pointer, pointerX, pointerY, !battle.battleOver, cover) : 0;
    const bool gradedTogether = bare && gradeBattleUnderInterface(cover, coverCount);
    if (battleFirst) {
        if (!gradedTogether) gradeBattle();
        drawSharePanels();
    }
    if (dragHandler.dragging && dragHandler.bitmap) {
        al_draw_bitmap(dragHandler.bitmap, m.sceneX + dragHandler.offsetX, m.sceneY + dragHandler.offsetY, 0);
    }
    if (!gradedTogether) {
        shaderManager.LUTDrawing();
        // The grading skips the layer's clear rest, where it would change nothing.
        if (bare)
            drawRegions(dm.b_ui, cover, coverCount);
        else
            al_draw_bitmap(dm.b_ui, 0, 0, 0);
    }
    if (userState.twitchEnabled) twitchWidget.draw();
    passDone("interface grading");

    useDefaultShader();
    dm.scaleToWindow();
    passDone("scale to window");
    al_flip_display();

    if (!firstFramePresented) {
        firstFramePresented = true;
        std::cout << "first frame presented at " << gameClock.getElapsed() << " ms.\n";
        dm.blitToWindow = true;
        // The menu shows: now what only later screens need.
        if (!finishStartUp()) {
            std::cout << "ERROR: the layers of later screens could not be made.\n";
            showErrorBox(dm.display, "Error", "Error", "The game could not load its pictures: see its log.");
            startFailed = true;
            running = false;
        }
    }

    if (!userState.twitchEnabled && userState.twitterReplaysEnabled) {
        shaderManager.useDepth(false, true);
        replayManager.updateFollow();
        replayManager.capture(dm.b);
    }
    useDefaultShader();
}

void GameState::endGame() {
    // Before anything of the year is freed.
    yearSaver.leave();
    state = GS_EXIT;
    // Whatever is still in the air marks bitmaps that go with this game (the school's ground, the
    // arena's): no particle may outlive them into the next. A weapon in flight lands first, while its
    // piece still exists.
    particleManager.clear();
    equipmentManager.cleanup();
    soundManager.stopAll();
    if (hpBlinkerManager.blinkerTarget) al_destroy_bitmap(hpBlinkerManager.blinkerTarget);
    hpBlinkerManager.blinkerTarget = nullptr;
    ropeManager.cleanup();
    gladiatorManager.cleanup();
    if (particleManager.tempBMP) al_destroy_bitmap(particleManager.tempBMP);
    particleManager.tempBMP = nullptr;
    std::cout << "particleManager.finalCleanup()\n";
    ludusTime = battleTime = 0;
    gameTime = prevGameTime = 0;
    frameSeconds = 0.0f;
    if (battle.battleActive) battle.cleanup();
    ludus.cleanup();
    atlas.reset();
    for (InfoBox* box : {static_cast<InfoBox*>(&ui.infoBox), static_cast<InfoBox*>(&ui.eventBox)}) {
        box->visible = box->fadingIn = box->fadingOut = false;
        box->alpha = 0.0f;
    }
    ui.eventBox.clearOptions();
    ui.formStack.clear();
    gameOver = false;
}

void pumpload(const std::string& text) {
    GameState& gs = gameState;
    if (gs.state != GS_LOAD_NEW_GAME) {
        std::cout << " pumpload() ERROR state:" << gs.state << "  GS_LOAD_NEW_GAME=" << GS_LOAD_NEW_GAME
                  << "  so not pumping load!\n";
        return;
    }
    gs.loadStep += 1;
    Form& loading = ui.forms[GS_LOAD_NEW_GAME];
    loading.setTxtByKey(LBL_LOADING_DETAILS, text);
    loading.setMaxByKey(HSCROLL_LOADING_PROGRESS, 35.0f);
    loading.setValByKey(HSCROLL_LOADING_PROGRESS, static_cast<float>(gs.loadStep));
    std::cout << " pumpload(" << gs.loadStep << "): " << text << "\n";
    // A step of the load takes what input and ticks came meanwhile, but never
    // waits for one: the load's pace is its own work's, not the clock's.
    if (!al_is_event_queue_empty(gs.eventQueue)) gs.update();
    gs.redraw = true;
    // The rest is dropped, but a closed window is not forgotten: the game
    // leaves once the load has ended.
    ALLEGRO_EVENT dropped;
    while (al_get_next_event(gs.eventQueue, &dropped))
        if (dropped.type == ALLEGRO_EVENT_DISPLAY_CLOSE) gs.closePending = true;
    gs.render();
}
