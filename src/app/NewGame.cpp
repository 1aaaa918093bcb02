// A new game, built step by step behind the loading screen.
#include <allegro5/allegro.h>
#include <iostream>

#include "ludus/StoryEvents.h"
#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "app/init.h"
#include "audio/SoundManager.h"
#include "battle/RopeManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "events/EventManager.h"
#include "gfx/Atlas.h"
#include "gfx/AtlasCallbacks.h"
#include "gfx/Particle.h"
#include "gfx/ParticleManager.h"
#include "gfx/SpriteNames.h"
#include "gfx/WeatherManager.h"
#include "ludus/Ludus.h"
#include "battle/ChatCommands.h"
#include "online/IrcBot.h"
#include "online/ReplayManager.h"
#include "online/SteamManager.h"
#include "platform/Random.h"
#include "save/YearSaver.h"
#include "shell/Resources.h"
#include "ui/HPBlinkerManager.h"
#include "ui/StatusWidget.h"

// Stays -1 until buildExecutioner runs; each new game then overwrites it with the id it was given.
int executionerID = -1;

namespace {

// Searches the names in order and returns the first match. An unknown name gives -1, which the
// widget setups below receive as it is.
int spriteId(const char* name) {
    for (int i = 0; i < MAX_UI_ELEMENTS; ++i)
        if (uiSpriteNames[i] == name) return i;
    return -1;
}

// Divides one gameRand draw by 32767, so a draw of 16384 gives about 0.5.
float unitRand() {
    return static_cast<float>(gameRand()) / 32767.0f;
}

// Makes the gladiator, tries to equip seven pieces one by one, then poses him and renders a frame
// at once.
void buildExecutioner() {
    std::cout << " building executioner gladiator.\n";
    const int id = gladiatorManager.createOutfittedGladiator(0, 0, 13, 0);
    // Stored before the check below, so a failed creation leaves the returned id here too. Readers
    // must test it with isGladiatorId and look for a null entry.
    executionerID = id;
    if (!isGladiatorId(id) || !gladiators[id]) return;
    Gladiator* g = gladiators[id];
    g->name = "EXECUTIONER";
    // Number 151 stands twice on purpose of the loop: each pass asks for an instance of its own,
    // so he can hold two separate pieces of that kind.
    for (int equipmentId : {101, 140, 119, 151, 151, 95, 86}) {
        const int instance = newEquipmentInstance(equipmentId);
        // A negative instance means none was made; the other pieces are still tried.
        if (instance < 0) continue;
        g->equip(instance);
        // A piece his other gear leaves no place for goes back to the pool;
        // nobody holds it, so it would be lost to every later game.
        bool worn = false;
        // Whether the piece was taken is read from the slots themselves after equip, by looking
        // for this very instance.
        for (int slot = 0; slot < MAX_SLOTS; ++slot) worn = worn || g->equipmentSlots[slot] == instance;
        if (!worn) freeEquipmentInstance(instance);
    }
    // Direction and animation are set before update and renderFrame, so that the frame is made
    // from this pose.
    g->direction = DIR_DOWN;
    g->setAnimation(ANIM_ATTACK_IDLE);
    g->update();
    g->forceRender = true;
    g->renderFrame();
}

// Makes up to three recruits for the local player and stands each on a training spot. It needs
// ludus.load to have run, since it reads and marks ludus.trainingSpots.
void buildFirstGladiators() {
    std::cout << " building initial ludus gladiators...\n";
    std::cout << " displayManager.b_ludus_ground: " << static_cast<void*>(displayManager.b_ludus_ground)
              << "\n";
    const struct {
        int style;
        float base, spread;
    } recruits[] = {{0, 0.05f, 0.15f}, {2, 0.2f, 0.1f}, {2, 0.3f, 0.3f}};
    int placed = 0;
    for (const auto& r : recruits) {
        // One draw serves all three of the recruit's values, so they are equal. With base 0.05 and
        // spread 0.15, a draw of 0.5 gives 0.125; the three rows reach at most about 0.2, 0.3 and
        // 0.6.
        const float p = r.base + r.spread * unitRand();
        // The index counts recruits already placed, not rows tried: if the second row fails, the
        // third recruit gets spot 1.
        TrainingSpot& spot = ludus.trainingSpots[placed];
        const int id = gladiatorManager.createGladiator(
            static_cast<float>(spot.x), static_cast<float>(spot.y), localPlayerID, r.style, p, p, p);
        // A recruit that could not be made leaves its spot to the next one.
        if (!isGladiatorId(id) || !gladiators[id]) continue;
        gladiators[id]->groundBitmap = displayManager.b_ludus_ground;
        gladiators[id]->introduced = true;
        // The spot he stands on is his, so the return to the school keeps him there.
        spot.occupied = true;
        // The spot refers to its man by id, so the id and the occupied flag must be set together.
        spot.gladiatorID = id;
        std::cout << " gladiator " << id << " stands on training spot " << placed << "\n";
        ++placed;
    }
    std::cout << " done creating gladiators.\n";
}

// Registers nine chat words and then closes all nine, so none is left open by this step. A word
// added here needs a place in the closing list too.
void registerChatCommands() {
    // A name registered by an earlier game keeps its first registration.
    bot.addTrigger(onLiveDieVote, "!live");
    bot.addTrigger(onLiveDieVote, "!die");
    bot.addTrigger(onCheer, "!ya");
    bot.addTrigger(onCheer, "!boo");
    for (const char* n : {"!1", "!2", "!3", "!4", "!5"})
        bot.addTrigger(onOptionVote, n);
    // They open only while a vote or a battle runs.
    for (const char* n : {"!live", "!die", "!1", "!2", "!3", "!4", "!5", "!ya", "!boo"})
        bot.closeTrigger(n);
}

// Called after registerChatCommands, so the words are registered and closed before the bot starts.
void startChatBot() {
    if (userState.twitchEnabled) bot.startFromSettings(nullptr);
}

} // namespace

// Runs the build in a fixed order, with a pumpload call before each stage. It returns false when
// start-up cannot be finished or the school cannot be loaded; in both cases it leaves before
// setting GS_LUDUS, making gladiators or starting the year saver.
bool GameState::initNewGame() {
    // Begun before the menu's first frame, the game still needs what that frame leaves for later.
    if (!finishStartUp()) return false;
    difficulty = 0.0f;
    winStreak = lossStreak = 0;
    loadStep = 0;
    pumpload("");

    pumpload("Loading Particles...");
    particleManager.setup();
    // A missing bitmap is only logged here; the build goes on.
    std::cout << (particleManager.tempBMP ? "SUCCESS : particleManager.tempBMP="
                                          : "ERROR:   particleManager.tempBMP=")
              << static_cast<void*>(particleManager.tempBMP) << "\n";

    pumpload("Loading Story...");
    setupStoryEvents();

    pumpload("Loading Gladiator Manager...");
    atlas.setup();
    // The flag outlives a single game, so a later new game does not set up the replay bitmaps
    // again.
    if (!replayManager.bitmapsCreated) replayManager.setup();
    gladiatorManager.setup();

    const int W = displayManager.gameW, H = displayManager.gameH;
    // The numbers run top, right, bottom: two bars 150 wide are stacked at 0 to 34 and 34 to 68,
    // while the third fills the bottom 34 rows over the full width, 1046 to 1080 when H is 1080.
    twitterWidget.setup(0, 150, 34, spriteId("TWITTER"), "TWITTER WIDGET", al_map_rgba(51, 204, 255, 255));
    facebookWidget.setup(34, 150, 68, spriteId("FACEBOOK"), "FACEBOOK WIDGET", al_map_rgba(79, 81, 147, 255));
    twitchWidget.setup(H - 34, W, H, spriteId("TWITCH"), "TWITCH WIDGET", al_map_rgba(113, 82, 229, 255));
    twitchWidget.collapsed = false;

    ludusTime = 0;
    battleTime = 0;
    battleHost = 2;
    dustAlpha = 1.0f;

    pumpload("Boss Atlas");
    atlas.loadBossAtlas_binary(SHEET_BOSS, "./gladiators/boss_atlas");
    pumpload("Gladiator Atlas");
    atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR, "./gladiators/gladiator_atlas");
    pumpload("Gladiator Equipment");
    atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR_EQUIPMENT, "./gladiators/gladiator_equipment");
    pumpload("Lions - Oh my!");
    atlas.loadLionAtlas_binary(SHEET_LION, "./gladiators/lion_atlas");
    pumpload("Actors");
    atlas.loadAtlas_cb(atlas_callback_actor, SHEET_ACTORS, "./actors/actors");
    pumpload("Particles");
    atlas.loadAtlas_cb(atlas_callback_particle, SHEET_PARTICLES, "./particles/particles");
    pumpload("Crowd");
    atlas.loadCrowdAtlas_binary(SHEET_CROWD, "./crowd/crowd");
    pumpload("Crowd Alternate");
    atlas.loadCrowdAtlas_binary(SHEET_CROWD_PIT, "./crowd/crowd_pit");
    pumpload("Ludus");
    atlas.loadAtlas_cb(atlas_callback_ludus, SHEET_LUDUS, "./maps/ludus_animations");

    pumpload("Weather");
    weatherManager.setup();

    pumpload("Player State");
    // The working directory belongs to the whole process, and this method does not itself change
    // it back.
    changeDir(GladiatorPath);
    std::cout << " chdir(GladiatorPath.c_str())=" << GladiatorPath << "  -- Current working directory is "
              << curDir() << "\n\n\n\n";

    pumpload("Polygons - Gladiator");
    loadPolygons(0);
    pumpload("Polygons - Lion");
    loadPolygons(1);
    pumpload("Polygons - Boss");
    loadPolygons(2);

    pumpload("Draw Order - Gladiator");
    loadGladiatorDrawOrder_bin("gladiator_draworder.bin");
    pumpload("Draw Order - Crowd Male");
    atlas.loadDrawOrder(-4, "./crowd/crowd-male_draw-order.txt");
    pumpload("Draw Order - Crowd Female");
    atlas.loadDrawOrder(-5, "./crowd/crowd-female_draw-order.txt");
    pumpload("Draw Order - Boss");
    loadBossDrawOrder_bin("./gladiators/boss_draworder.bin");

    pumpload("Statistics");
    stats.initNewGame();
    SteamManager::requestStats();

    pumpload("Ropes");
    ropeManager.setup();

    pumpload("Equipment Manager");
    std::cout << " equipmentManager.setup()";
    // Comes before the icons are built and before buildExecutioner asks for equipment instances.
    equipmentManager.setup();
    std::cout << " DONE.\n";
    pumpload("Building Equipment");
    std::cout << " equipmentManager.buildEquipmentIcons()";
    equipmentManager.buildEquipmentIcons();
    std::cout << " DONE.\n";

    pumpload("Blinker Setup");
    // The target of an earlier game is destroyed first; overwriting the pointer would leak that
    // bitmap.
    if (hpBlinkerManager.blinkerTarget) al_destroy_bitmap(hpBlinkerManager.blinkerTarget);
    hpBlinkerManager.blinkerTarget = al_create_bitmap(300, 800);

    pumpload("Ludus Setup");
    // Must succeed before any gladiator is built, because the recruits take their positions from
    // the training spots.
    if (!ludus.load()) {
        std::cout << "GameState::initNewGame() - ludus.setup() failed.\n";
        return false;
    }
    std::cout << " done ludus.setup().\n";

    pumpload("Building Gladiators");
    buildExecutioner();
    pumpload("Building More Gladiators");
    buildFirstGladiators();

    pumpload("Loading Events");
    eventManager.loadEventIDs();

    std::cout << " GameState::initNewGame() - DONE.\n";
    std::cout << " setting state = GS_LUDUS and calling ludus.returnToLudus();\n";
    // The recruits already hold their spots when returnToLudus runs, which is what keeps them in
    // place.
    state = GS_LUDUS;
    ludus.returnToLudus(false);

    if (soundManager.ready) soundManager.stopMainMenuMusic();

    registerChatCommands();
    startChatBot();

    initBossBattles();
    fillChampionshipMap();
    // Started last, when the new game is fully built. With no user folder the saver is not begun,
    // and the game still counts as started.
    if (!USER_DATA_PATH.empty()) yearSaver.begin(USER_DATA_PATH);
    return true;
}
