/*
 * Plays the game's sounds through one engine, which finds them by "event:/" paths after setup()
 * has loaded two banks. Long sounds live in slots that can be restarted, stopped and re-volumed,
 * while short ones are created, started and released in a single call and play out alone. Without
 * a successful setup() the playing calls return at once. update() has to run regularly: it moves
 * the engine along on the game clock and alternates the drone and the light music in the ludus.
 * Battle music is a chain in which a marker in the config roll starts the track, and the track's
 * own markers go to musicMarkerHandler.
 */
#include "audio/SoundManager.h"

#include <cstdio>
#include <iostream>

#include "core/Camera.h"
#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/UserState.h"
#include "shell/Resources.h"
#include "platform/Random.h"

SoundManager soundManager;

namespace {

// The scene point under the screen centre, before the camera.
constexpr float HALF_GAME_W = 320.0f;
constexpr float HALF_GAME_H = 180.0f;

// Tells oneShot() what to position. PLACE_WORLD moves the listener with the camera and places the
// sound; PLACE_LISTENER_ONLY moves the listener but gives the sound no position. PLACE_SCREEN
// leaves the camera out, so x and y count from the screen and scrolling does not shift the sound.
// PLACE_NONE touches neither.
enum Placement { PLACE_NONE, PLACE_WORLD, PLACE_LISTENER_ONLY, PLACE_SCREEN };

SoundPlace placeAt(float x, float y, float z) {
    SoundPlace p;
    p.position = {x, y, z};
    return p;
}

} // namespace

// A macro, so that __LINE__ is the line of the failing call and not one inside check().
#define CHECK(r) check((r), __LINE__)

// update() leaves the ludus music alone until the clock is 1500 past its value here.
SoundManager::SoundManager() : nextMusicCheck(static_cast<std::uint64_t>(gameFlow.gameTime) + 1500) {}

// The engine and the music timers share this clock, with any fraction dropped.
std::uint64_t SoundManager::now() const {
    return static_cast<std::uint64_t>(gameFlow.gameTime);
}

void SoundManager::check(SoundResult r, int line) {
    if (r == SoundResult::Ok) return;
    // Reported and dropped: a sound that cannot play never stops the game.
    std::snprintf(lastError, sizeof lastError, "%s(%d): sound engine error %d - %s", "src/audio/SoundManager",
                  line, static_cast<int>(r), soundResultText(r));
    // lastError keeps only the newest failure, so the count is what shows that there were others.
    ++errorCount;
}

// The order is shared with user[] in updateVolumes() and with mixFactors: index 3 must mean
// weapons in all three. The index is not checked, so it has to lie between 0 and VOLUME_COUNT - 1.
float* SoundManager::volumeSlot(int i) {
    float* v[VOLUME_COUNT] = {&vol_music,       &vol_light_music, &vol_drone,     &vol_weapons,
                              &vol_environment, &vol_npc,         &vol_creature,  &vol_gladiator,
                              &vol_ui,          &vol_crowd,       &vol_crowd_base};
    return v[i];
}

// Opens the device on a thread that setup(), closeDevice() or the destructor joins later. The
// thread stays joinable after its work is done, so a second call before that join does nothing.
void SoundManager::openDeviceInBackground() {
    if (deviceOpener.joinable()) return;
    deviceOpener = std::thread([this] { engine.open(output); });
}

// Joins first, so the engine is not closed while the thread is still opening it. The device may be
// open although setup() never ran or failed; then there are no banks to unload and closing the
// engine is enough.
void SoundManager::closeDevice() {
    if (deviceOpener.joinable()) deviceOpener.join();
    if (ready)
        cleanup();
    else
        engine.close();
}

// Destroying a std::thread that is still joinable ends the program, so it is joined even when
// nobody called closeDevice().
SoundManager::~SoundManager() {
    if (deviceOpener.joinable()) deviceOpener.join();
}

// Returns true only when the device opened and both banks loaded. ready stays false until the very
// end, which keeps the other methods idle after any failure.
bool SoundManager::setup() {
    ready = false;
    system = nullptr;
    // The background opening must be over before this thread uses the engine. The open() below
    // then runs here, where its result can be checked.
    if (deviceOpener.joinable()) deviceOpener.join();
    SoundResult r = engine.open(output);
    CHECK(r);
    if (r != SoundResult::Ok) return false;
    system = &engine;
    masterBank = stringsBank = {};
    // With a non-negative gameRand() the seed lies between 2 and 9999: a remainder of 0 gives 2,
    // and 9997 gives 9999.
    int seed = gameRand() % 9998 + 2;
    std::cout << " settings.cbSize= " << 108 << "  settings.randomSeed =" << seed << "\n";
    engine.setRandomSeed(static_cast<std::uint32_t>(seed));
    const char* files[2] = {"Master Bank.bank", "Master Bank.strings.bank"};
    SoundBankHandle* banks[2] = {&masterBank, &stringsBank};
    // Both banks are tried even if the first fails, so each failure is recorded; one failure is
    // enough to clear ok.
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        std::string path = AudioPath + "/" + files[i];
        std::cout << "loading bank: " << path << "\n";
        r = engine.loadBank(path, banks[i]);
        CHECK(r);
        ok = ok && r == SoundResult::Ok;
    }
    // The menu plays a handful of the bank's sounds: the rest is read on a
    // worker while it shows, and any sound played first reads its own at once.
    if (!deferSampleLoad) CHECK(engine.loadSamplesInBackground(masterBank));
    // Without its banks the sound system is of no use: it says so, and every call does nothing.
    if (!ok) {
        std::cout << "sound system not ready: its banks could not be loaded\n";
        engine.close();
        system = nullptr;
        return false;
    }
    ready = true;
    // Set before reportSampleLoad(), which does nothing unless a load is pending. When loading is
    // deferred nothing was queued here, and loadDeferredSamples() sets the flag later.
    sampleLoadPending = !deferSampleLoad;
    reportSampleLoad();
    return true;
}

// Starts the sample load that setup() left out, once. Called before setup() has succeeded, it only
// clears the flag, and a later setup() then loads the samples itself.
void SoundManager::loadDeferredSamples() {
    if (!deferSampleLoad) return;
    deferSampleLoad = false;
    if (!ready) return;
    CHECK(engine.loadSamplesInBackground(masterBank));
    sampleLoadPending = true;
    reportSampleLoad();
}

// Takes things down in the reverse order of setup(): samples, then the strings bank, the master
// bank and last the engine. A second call finds ready false and does nothing.
void SoundManager::cleanup() {
    if (!ready) return;
    CHECK(engine.unloadSamples(masterBank));
    CHECK(engine.unloadBank(stringsBank));
    CHECK(engine.unloadBank(masterBank));
    engine.close();
    system = nullptr;
    ready = false;
    battleCanRun = false;
    sampleLoadPending = false;
    // The slots are blanked without stopping each one, because the engine has already closed. No
    // old handle may survive into a later setup().
    crowdIdle = crowdVote = battleMusic = configRoll = resultSting = creditsMusic = menuMusic = drone =
        lightMusic = envNight = envMorning = envDay = envRain = SoundSlot{};
}

// Each gain is mix factor times user setting times master: 0.5 * 0.8 * 0.5 gives 0.2. Loops in the
// table that are playing change at once; other sounds pick up the new gain when they next start.
void SoundManager::updateVolumes() {
    if (!ready) return;
    const UserState& u = userState;
    // Entries follow the order of volumeSlot(), so several gains can share one setting: the last
    // two, crowd and crowd base, both take crowd_vol and differ only by their mix factors.
    const float user[VOLUME_COUNT] = {u.music_vol,   u.music_vol,   u.music_vol,   u.volWeapons,
                                      u.music_vol,   u.effects_vol, u.effects_vol, u.effects_vol,
                                      u.effects_vol, u.crowd_vol,   u.crowd_vol};
    for (int i = 0; i < VOLUME_COUNT; ++i)
        *volumeSlot(i) = mixFactors[i] * user[i] * u.volMaster;
    struct {
        SoundSlot* slot;
        float vol;
    } loops[] = {{&menuMusic, vol_music},     {&battleMusic, vol_music},  {&lightMusic, vol_light_music},
                 {&drone, vol_drone},         {&creditsMusic, vol_music}, {&envNight, vol_music},
                 {&envDay, vol_music},        {&envRain, vol_music},      {&envMorning, vol_music},
                 {&crowdIdle, vol_crowd_base}};
    for (auto& l : loops)
        if (isPlaying(l.slot->instance)) engine.setVolume(l.slot->instance, l.vol);
}

void SoundManager::logVolumes() const {
    const UserState& u = userState;
    std::cout << " sound volumes - music:" << u.music_vol << " effects:" << u.effects_vol
              << " crowd:" << u.crowd_vol << " weapons:" << u.volWeapons << " master:" << u.volMaster
              << " (music gain " << vol_music << ", ready " << (ready ? 1 : 0) << ")\n";
}

// An empty handle, an engine that is not ready and a failed query all count as not playing, so
// callers may pass a slot that was never started.
bool SoundManager::isPlaying(SoundPlayHandle instance) const {
    if (!ready || !instance) return false;
    PlayState st = PlayState::Stopped;
    return engine.state(instance, &st) == SoundResult::Ok && st == PlayState::Playing;
}

// Leaves the instance created but silent. The caller starts it, which gives time to set parameters
// first, as the battle music and crowd vote do.
void SoundManager::startSlot(SoundSlot& slot, const char* path, float volume) {
    // A slot holds one instance: the one it held before ends and goes back to the engine,
    // or every restart would leave one behind until the engine runs out.
    stopSlot(slot);
    // Cleared so that a failed look-up cannot leave the slot describing its previous sound.
    slot.description = {};
    CHECK(engine.findEvent(path, &slot.description));
    CHECK(engine.create(slot.description, &slot.instance));
    engine.setVolume(slot.instance, volume);
}

// Does nothing on an empty slot, so stopping twice is harmless.
void SoundManager::stopSlot(SoundSlot& slot) {
    if (!slot.instance) return;
    // Released as it stops: the engine frees it once its fade-out is over.
    engine.stop(slot.instance, true);
    engine.release(slot.instance);
    // Forgetting the handle is what keeps a later stop from releasing the same instance again.
    slot.instance = {};
}

// Lists the same slots that cleanup() blanks; a new slot belongs in both places. One-shots are in
// no slot and play to their end.
void SoundManager::stopAll() {
    if (!ready) return;
    for (SoundSlot* s : {&menuMusic, &battleMusic, &envRain, &envDay, &envMorning, &envNight, &lightMusic,
                         &drone, &crowdIdle, &crowdVote, &configRoll, &resultSting, &creditsMusic})
        stopSlot(*s);
}

// Unlike the other loops, menu music that is already playing is left alone, so repeated calls do
// not restart it.
void SoundManager::startMainMenuMusic() {
    if (!ready || isPlaying(menuMusic.instance)) return;
    startSlot(menuMusic, "event:/MainMenuMusic", vol_music);
    std::cout << "starting main menu music......\n";
    CHECK(engine.start(menuMusic.instance));
    CHECK(engine.update(now()));
    nextMusicCheck = now() + 1500;
}

void SoundManager::stopMainMenuMusic() {
    if (!ready) return;
    stopSlot(menuMusic);
}

void SoundManager::startDrone() {
    if (!ready || gameFlow.gameOver) return;
    startSlot(drone, "event:/Ludus/Drone", vol_drone);
    std::cout << "starting drone...\n";
    CHECK(engine.start(drone.instance));
    CHECK(engine.update(now()));
}

void SoundManager::startLightMusic() {
    if (!ready || gameFlow.gameOver) return;
    startSlot(lightMusic, "event:/Ludus/LightMusic", vol_light_music);
    std::cout << "starting light music...\n";
    CHECK(engine.start(lightMusic.instance));
    CHECK(engine.update(now()));
}

void SoundManager::startEnvironmentNight() {
    if (!ready || gameFlow.gameOver) return;
    // Clears all four environment slots first, so the night, morning, day and rain loops replace
    // one another and do not pile up.
    stopEnvironment();
    changeDir(AudioPath);
    startSlot(envNight, "event:/Ludus/EnvironmentNight", vol_environment);
    std::cout << "SOUND MANAGER:  starting nighttime environment sounds  vol_environment=" << vol_environment
              << "\n";
    CHECK(engine.start(envNight.instance));
}

void SoundManager::startEnvironmentMorning() {
    if (!ready || gameFlow.gameOver) return;
    stopEnvironment();
    startSlot(envMorning, "event:/Ludus/EnvironmentMorning", vol_environment);
    std::cout << "SOUND MANAGER:  starting Morning environment sounds vol_environment=" << vol_environment
              << "\n";
    CHECK(engine.start(envMorning.instance));
}

void SoundManager::startEnvironmentDay() {
    if (!ready || gameFlow.gameOver) return;
    stopEnvironment();
    startSlot(envDay, "event:/Ludus/EnvironmentDay", vol_environment);
    std::cout << "SOUND MANAGER:  starting Day environment sounds vol_environment=" << vol_environment
              << "\n";
    CHECK(engine.start(envDay.instance));
}

void SoundManager::startEnvironmentRain() {
    if (!ready || gameFlow.gameOver) return;
    stopEnvironment();
    startSlot(envRain, "event:/Ludus/EnvironmentRain", vol_environment);
    std::cout << "SOUND MANAGER: starting Rain environment sounds vol_environment=" << vol_environment
              << "\n";
    CHECK(engine.start(envRain.instance));
}

void SoundManager::stopEnvironment() {
    if (!ready) return;
    for (SoundSlot* s : {&envNight, &envDay, &envRain, &envMorning})
        stopSlot(*s);
}

void SoundManager::stopEnvironmentRain() {
    if (!ready) return;
    stopSlot(envRain);
}

void SoundManager::startCreditsMusic() {
    if (!ready) return;
    startSlot(creditsMusic, "event:/CreditsMusic", vol_music);
    CHECK(engine.start(creditsMusic.instance));
    CHECK(engine.update(now()));
    std::cout << " started credits music.\n";
}

void SoundManager::stopCreditsMusic() {
    if (!ready) return;
    stopSlot(creditsMusic);
    if (creditsMusic.instance) CHECK(engine.release(creditsMusic.instance));
    creditsMusic.instance = {};
    std::cout << " stopped credits music.\n";
}

// Says once that the bank's samples are all read: at set-up when there was
// nothing to read (a silent device), else at the update that takes the last.
void SoundManager::reportSampleLoad() {
    if (!sampleLoadPending || engine.samplesLoading()) return;
    sampleLoadPending = false;
    std::cout << "loadSampleData...done\n";
}

void SoundManager::update() {
    if (!ready) return;
    CHECK(engine.update(now()));
    reportSampleLoad();
    std::uint64_t t = now();
    // Two waits must both be over: 1500 since the last check and 5000 since the last change. After
    // a change at 10000 the next check falls due at 11500, but nothing happens until 15000.
    if (t < nextMusicCheck || t < lastMusicChange + 5000) return;
    nextMusicCheck = t + 1500;
    if (!gameFlow.isLudusState()) return;
    // The state names the piece started last: 0 is the drone, 1 the light music. Any other value
    // means neither has had its turn, so the menu music is allowed to finish first.
    switch (ludusMusicState) {
    case 0:
        if (isPlaying(drone.instance)) return;
        // The drone must be found silent at two checks, which leaves a pause before the light
        // music. Found silent at 20000 it counts 1; at 21500 it counts 2 and the light music
        // starts.
        if (++ludusMusicChecks >= 2) {
            ludusMusicState = 1;
            ludusMusicChecks = 0;
            lastMusicChange = t;
            startLightMusic();
        }
        break;
    case 1:
        // Here one silent check is enough, so the drone follows the light music without the extra
        // pause.
        if (isPlaying(lightMusic.instance)) return;
        ludusMusicState = 0;
        ludusMusicChecks = 0;
        lastMusicChange = t;
        startDrone();
        break;
    default:
        if (isPlaying(menuMusic.instance)) return;
        ludusMusicState = 1;
        ludusMusicChecks = 0;
        lastMusicChange = t;
        startLightMusic();
        break;
    }
}

// ---- battle music, config roll, stings and crowd loops ----

void SoundManager::startBattleSetupMusic() {
    if (!ready) return;
    // Old battle music goes first, so the new roll still leads to new music and its markers.
    if (isPlaying(battleMusic.instance)) stopBattleMusic();
    // Must come after stopBattleMusic(), which clears it. Left false, the roll's marker would only
    // write a log line and no battle music would follow.
    battleCanRun = true;
    startConfigRoll();
    stopSlot(menuMusic);
    stopSlot(drone);
    stopSlot(lightMusic);
    stopEnvironment();
}

void SoundManager::startConfigRoll() {
    if (!ready) return;
    startSlot(configRoll, "event:/Battle/ConfigRoll", vol_music);
    std::cout << "starting config roll\n";
    CHECK(engine.start(configRoll.instance));
    // Passing this lets the callback reach the right manager. The marker is the only link from the
    // roll to the battle music.
    engine.setMarkerListener(configRoll.instance, &ConfigRollCallback, this);
}

// Does not look at the marker's name: whichever marker arrives ends the wait. Without a user
// pointer it falls back on the global manager.
SoundResult ConfigRollCallback(SoundPlayHandle instance, const char* marker, void* user) {
    SoundManager& sm = user ? *static_cast<SoundManager*>(user) : soundManager;
    if (!sm.ready) return SoundResult::Ok;
    // Released once: the slot forgets the instance, so a later stop cannot release it again.
    sm.engine.release(instance);
    // The slot may hold a newer roll by now, so it is emptied only if it still holds the instance
    // that sent the marker.
    if (sm.configRoll.instance.id == instance.id) sm.configRoll.instance = {};
    if (sm.battleCanRun)
        sm.startBattleMusic();
    else
        std::cout << " not starting battle music: soundManager.battleCanRun=" << sm.battleCanRun << "\n";
    return SoundResult::Ok;
}

void SoundManager::startBattleMusic() {
    if (!ready) return;
    int n = nextBattleTrack;
    // Tracks 1 to 8 take turns. After Music8 the stored number is 9, which becomes 1 on the next
    // call, as does zero or a negative number.
    if (n >= 9 || n < 1) n = 1;
    char path[64];
    std::snprintf(path, sizeof path, "event:/Battle/Music%d", n);
    nextBattleTrack = n + 1;
    std::cout << "starting battle music: " << path << "\n";
    startSlot(battleMusic, path, vol_music);
    // Reset so that a failed look-up cannot leave the index found for the previous track.
    runIntroIndex = -1;
    CHECK(engine.paramIndex(battleMusic.description, "RunIntro", &runIntroIndex));
    // Set before the start, so the track begins with RunIntro at 0; setRunIntro() raises it to 1
    // later. The value is read back only for the log.
    CHECK(engine.setParam(battleMusic.instance, runIntroIndex, 0.0f));
    std::cout << " we JUST set RunIntro to 0.0.\n";
    float v = 0;
    CHECK(engine.param(battleMusic.instance, runIntroIndex, &v));
    std::cout << "CONFIRM RunIntro:" << v << "\n";
    CHECK(engine.start(battleMusic.instance));
    CHECK(engine.update(now()));
    engine.setMarkerListener(battleMusic.instance, &MarkerCallback, this);
}

// Hands the marker's name on unchanged. With no handler set, the marker is only logged.
SoundResult MarkerCallback(SoundPlayHandle, const char* marker, void* user) {
    SoundManager& sm = user ? *static_cast<SoundManager*>(user) : soundManager;
    std::cout << "MarkerCallback() GOT MARKER: " << marker << "\n";
    if (sm.musicMarkerHandler) sm.musicMarkerHandler(marker);
    return SoundResult::Ok;
}

// Relies on the instance and parameter index left by startBattleMusic(), so it only makes sense
// after that call.
void SoundManager::setRunIntro() {
    if (!ready) return;
    CHECK(engine.setParam(battleMusic.instance, runIntroIndex, 1.0f));
    std::cout << " we JUST set RunIntro to 1.0.\n";
    float v = 0;
    CHECK(engine.param(battleMusic.instance, runIntroIndex, &v));
    std::cout << "CONFIRM RunIntro:" << v << "\n";
}

void SoundManager::stopBattleMusic() {
    if (!ready) return;
    // Cleared before the slots are stopped, so a marker still arriving from the roll cannot start
    // a new track.
    battleCanRun = false;
    stopSlot(battleMusic);
    stopSlot(configRoll);
    if (configRoll.instance) CHECK(engine.release(configRoll.instance));
    configRoll.instance = {};
}

// The config roll does not count, so this is false between startBattleSetupMusic() and the roll's
// marker.
bool SoundManager::isBattleMusicPlaying() const {
    return ready && isPlaying(battleMusic.instance);
}

// Victory and defeat share resultSting, so starting one ends the other, and stopBattleResult()
// stops either.
void SoundManager::playVictory() {
    if (!ready) return;
    startSlot(resultSting, "event:/Battle/Victory", vol_music);
    CHECK(engine.start(resultSting.instance));
}

void SoundManager::playDefeat() {
    if (!ready) return;
    startSlot(resultSting, "event:/Battle/Defeat", vol_music);
    CHECK(engine.start(resultSting.instance));
}

void SoundManager::stopBattleResult() {
    if (!ready) return;
    stopSlot(resultSting);
    if (resultSting.instance) CHECK(engine.release(resultSting.instance));
    resultSting.instance = {};
}

void SoundManager::startCrowdIdle() {
    if (!ready) return;
    startSlot(crowdIdle, "event:/Crowd/HugeIdle", vol_crowd_base);
    std::cout << "starting /Crowd/HugeIdle  vol_crowd_base=" << vol_crowd_base << " \n";
    CHECK(engine.start(crowdIdle.instance));
    CHECK(engine.update(now()));
}

void SoundManager::stopCrowdIdle() {
    if (!ready) return;
    stopSlot(crowdIdle);
}

void SoundManager::startCrowdVote() {
    if (!ready) return;
    startSlot(crowdVote, "event:/Crowd/HugeVote", vol_crowd_base);
    CHECK(engine.paramIndex(crowdVote.description, "Vote", &voteParamIndex));
    // The parameter gets its first value before the start, so the crowd does not begin on another
    // one; setCrowdVote() moves it from there.
    CHECK(engine.setParam(crowdVote.instance, voteParamIndex, 0.5f));
    CHECK(engine.update(now()));
    CHECK(engine.start(crowdVote.instance));
    CHECK(engine.update(now()));
}

// Shares the slot and voteParamIndex with startCrowdVote(), so it replaces a running vote. The
// index is looked up again because it belongs to a different event, and the value begins at 0
// instead of 0.5.
void SoundManager::startCrowdBoo() {
    if (!ready) return;
    startSlot(crowdVote, "event:/Crowd/HugeBoo", vol_crowd_base);
    CHECK(engine.paramIndex(crowdVote.description, "Vote", &voteParamIndex));
    CHECK(engine.setParam(crowdVote.instance, voteParamIndex, 0.0f));
    CHECK(engine.update(now()));
    CHECK(engine.start(crowdVote.instance));
    CHECK(engine.update(now()));
}

// Acts on whichever of the vote and boo loops is in the slot, so one of them must have been
// started first.
void SoundManager::setCrowdVote(float value) {
    if (!ready) return;
    CHECK(engine.setParam(crowdVote.instance, voteParamIndex, value));
    CHECK(engine.update(now()));
}

void SoundManager::setCrowdBoo(float value) {
    setCrowdVote(value);
}

void SoundManager::stopCrowdVote() {
    if (!ready) return;
    stopSlot(crowdVote);
}

// ---- one-shots ----

void SoundManager::placeListener(bool withCamera) {
    // The listener sits at the middle of the view: with the camera at (100, 0) that is (420, 180).
    float cx = withCamera ? camera.x : 0.0f, cy = withCamera ? camera.y : 0.0f;
    CHECK(engine.setListener(placeAt(HALF_GAME_W + cx, HALF_GAME_H + cy, 0)));
}

// False when the id is outside 0 to 255, no look-up is set, or the look-up fails. On success a
// voice the look-up left null becomes an empty string, so callers can always format it.
bool SoundManager::gladiatorAt(int id, float* x, float* y, const char** voice) const {
    if (id < 0 || id > 255 || !gladiatorLookup) return false;
    const char* v = "";
    if (!gladiatorLookup(id, x, y, &v)) return false;
    if (voice) *voice = v ? v : "";
    return true;
}

// Joins the three parts into a path, with no separators added, and cuts it at 159 characters.
// Volume and place are set before the start so that the sound is right from its first moment.
void SoundManager::oneShot(const char* prefix, const char* part1, const char* part2, float volume,
                           int placement, float x, float y) {
    char path[160];
    std::snprintf(path, sizeof path, "%s%s%s", prefix, part1, part2);
    SoundEventHandle desc;
    SoundPlayHandle inst;
    CHECK(engine.findEvent(path, &desc));
    CHECK(engine.create(desc, &inst));
    engine.setVolume(inst, volume);
    if (placement == PLACE_WORLD || placement == PLACE_LISTENER_ONLY) placeListener(true);
    if (placement == PLACE_SCREEN) placeListener(false);
    // Sounds are placed at depth 2 and the listener at depth 0, so the two never coincide, even
    // for a sound at the centre of the view.
    if (placement == PLACE_WORLD || placement == PLACE_SCREEN) CHECK(engine.setPlace(inst, placeAt(x, y, 2)));
    CHECK(engine.start(inst));
    // No slot keeps the instance, so it is released straight after starting and the engine frees
    // it when it ends.
    CHECK(engine.release(inst));
    lastOneShot = inst;
}

void SoundManager::ui(SoundKind kind) {
    if (!ready) return;
    oneShot("event:/UI/", soundKindPart(SoundFamily::Ui, kind), "", vol_ui, PLACE_NONE);
}

void SoundManager::npc(SoundKind kind) {
    if (!ready) return;
    oneShot("event:/NPC/", soundKindPart(SoundFamily::Npc, kind), "", vol_npc, PLACE_NONE);
}

// A gladiator that cannot be found makes no sound, because both the place and the voice in the
// path come from the look-up.
void SoundManager::glad(int gladiatorId, SoundKind kind) {
    if (!ready) return;
    if (gladiatorId < 0 || gladiatorId > 255) {
        std::cout << "SoundManager::glad() ERROR: GladiatorID=" << gladiatorId << "\n";
        return;
    }
    float x = 0, y = 0;
    const char* voice = "";
    if (!gladiatorAt(gladiatorId, &x, &y, &voice)) return;
    float vol = gameFlow.state == GS_BATTLE ? vol_creature : vol_gladiator;
    char prefix[64];
    // No slash is put after the voice, so the voice string must bring its own if the path needs
    // one.
    std::snprintf(prefix, sizeof prefix, "event:/Gladiator/%s", voice);
    oneShot(prefix, soundKindPart(SoundFamily::Glad, kind), "", vol, PLACE_WORLD, x, y);
}

// Unlike glad(), an unknown gladiator is still heard, just without a position. Outside battle the
// weapon gain drops to a fifth: 0.5 becomes 0.1.
void SoundManager::gladGeneric(int gladiatorId, SoundKind kind) {
    if (!ready) return;
    float vol = gameFlow.state == GS_BATTLE ? vol_weapons : vol_weapons * 0.2f;
    float x = 0, y = 0;
    bool placed = gladiatorAt(gladiatorId, &x, &y, nullptr);
    oneShot("event:/Gladiator/Generic/", soundKindPart(SoundFamily::GladGeneric, kind), "", vol,
            placed ? PLACE_WORLD : PLACE_LISTENER_ONLY, x, y);
}

// An id out of range is logged; one in range that the look-up does not know is passed over
// silently.
void SoundManager::boss(int gladiatorId, SoundKind kind) {
    if (!ready) return;
    if (gladiatorId < 0 || gladiatorId > 255) {
        std::cout << "SoundManager::boss() ERROR: GladiatorID=" << gladiatorId << "\n";
        return;
    }
    float x = 0, y = 0;
    if (!gladiatorAt(gladiatorId, &x, &y, nullptr)) return;
    oneShot("event:/Boss/", soundKindPart(SoundFamily::Boss, kind), "", vol_creature, PLACE_WORLD, x, y);
}

void SoundManager::lion(int gladiatorId, SoundKind kind) {
    if (!ready) return;
    // The id is checked here too: a bad one plays nothing rather than reading past the table.
    float x = 0, y = 0;
    if (!gladiatorAt(gladiatorId, &x, &y, nullptr)) return;
    oneShot("event:/Lion/", soundKindPart(SoundFamily::Lion, kind), "", vol_creature, PLACE_WORLD, x, y);
}

void SoundManager::equip(int gladiatorId, SoundKind material, SoundKind action) {
    if (!ready) return;
    float vol = gameFlow.state == GS_BATTLE ? vol_weapons : vol_weapons * 0.5f;
    float x = 100, y = 100;
    // Set again because a failed look-up may already have written to x or y. The sound then plays
    // from (100, 100) instead of being dropped.
    if (!gladiatorAt(gladiatorId, &x, &y, nullptr)) x = y = 100;
    oneShot("event:/Equip/", soundKindPart(SoundFamily::EquipMaterial, material),
            soundKindPart(SoundFamily::EquipAction, action), vol, PLACE_WORLD, x, y);
}

void SoundManager::crowdTaunt() {
    if (ready) oneShot("event:/Crowd/taunt", "", "", vol_crowd, PLACE_NONE);
}
void SoundManager::crowdReaction() {
    if (ready) oneShot("event:/Crowd/reaction", "", "", vol_crowd, PLACE_NONE);
}
// The finishing cheer and boo use the crowd base gain, the taunt and reaction the crowd gain, so
// the two pairs can be mixed apart under one user setting.
void SoundManager::crowdFinishCheer() {
    if (ready) oneShot("event:/Crowd/HugeFinishCheer", "", "", vol_crowd_base, PLACE_NONE);
}
void SoundManager::crowdFinishBoo() {
    if (ready) oneShot("event:/Crowd/HugeFinishBoo", "", "", vol_crowd_base, PLACE_NONE);
}
void SoundManager::playTallyBoxHit() {
    if (ready) oneShot("event:/Battle/TallyBoxHit", "", "", vol_music, PLACE_NONE);
}

void SoundManager::magGood() {
    if (!ready) return;
    // Fixed at (470, 230), right of and below the centre (320, 180), wherever the camera is.
    oneShot("event:/Mag/Good", "", "", vol_npc, PLACE_SCREEN, HALF_GAME_W + 150, HALF_GAME_H + 50);
    std::cout << "event:/Mag/Good\n";
}
void SoundManager::magBad() {
    if (!ready) return;
    oneShot("event:/Mag/Bad", "", "", vol_npc, PLACE_SCREEN, HALF_GAME_W + 150, HALF_GAME_H + 50);
    std::cout << "event:/Mag/Bad\n";
}
void SoundManager::legGood() {
    // The mirror image of the Mag sounds: (170, 230), as far to the left of the centre as those
    // are to the right.
    if (ready) oneShot("event:/Leg/Good", "", "", vol_npc, PLACE_SCREEN, HALF_GAME_W - 150, HALF_GAME_H + 50);
}
void SoundManager::legBad() {
    if (ready) oneShot("event:/Leg/Bad", "", "", vol_npc, PLACE_SCREEN, HALF_GAME_W - 150, HALF_GAME_H + 50);
}
