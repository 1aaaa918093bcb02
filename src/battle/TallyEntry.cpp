/*
 * Runs one entry of the tally after a battle: it flies in at the centre, plays out its business
 * there and slides to its slot. TallyTrack moves the pose between timed keys, and its playing flag
 * tells TallyEntry when a flight has ended and the next phase may begin. start must come before
 * update; update advances the track and spot fade first, then the phases, and draw only reads the
 * result. A surrendered entry passes through a vote or clicking window and a verdict, a dead one
 * through a short pause, and others go straight to the slot, where rewards and training are given.
 */
#include "battle/TallyEntry.h"

#include <algorithm>
#include <allegro5/allegro_font.h>
#include <cmath>
#include <cstdio>
#include <string>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "battle/BattleTally.h"
#include "combat/Gladiator.h"
#include "gfx/SpriteNames.h"
#include "ludus/Deck.h"
#include "online/IrcBot.h"
#include "platform/Random.h"
#include "ui/HPBlinkerManager.h"
#include "ui/UI.h"
#include "ui/WrappedText.h"

namespace {

constexpr float CX = 320.0f, CY = 180.0f;
// A name under a slot keeps clear of its neighbours, 70 pixels apart.
constexpr int kNameRoom = 66;

// Signed, so that a difference between two times may be negative without wrapping.
std::int64_t now() {
    return static_cast<std::int64_t>(gameFlow.gameTime);
}

// Gives -1 for a name that is not in the table, which users of the index have to check before
// reading ui.sprites.
int uiSprite(const char* name) {
    for (int i = 0; i < MAX_UI_ELEMENTS; ++i)
        if (uiSpriteNames[i] == name) return i;
    return -1;
}

// The interface sprites the tally draws, looked up once.
struct TallySprites {
    int shadow = uiSprite("BOX-SHADOW");
    int box = uiSprite("ROUNDUP-BOX");
    int vuBox = uiSprite("VU-BOX");
    int vuNeedle = uiSprite("VU-NEEDLE");
    int bigRedX = uiSprite("BIGREDX");
    int coin = uiSprite("COIN-LARGE");
    int food = uiSprite("FOOD-LARGE");
    int wine = uiSprite("WINE-LARGE");
    int water = uiSprite("WATER-LARGE");
};

// Built on the first call, so the name searches run once and not on each frame.
const TallySprites& sprites() {
    static const TallySprites s;
    return s;
}

// Null for an id out of range as well as for an empty slot, so callers make one check for both.
Gladiator* gladiatorAt(int id) {
    return isGladiatorId(id) ? gladiators[id] : nullptr;
}

Gladiator* executioner() {
    return gladiatorAt(executionerID);
}

// Asked anew on each update: if the connection drops during the fate window, the entry goes on
// with the click meter but keeps the deadline it already had.
bool chatConnected() {
    return userState.twitchEnabled && bot.connected;
}

AnimationSingleLayer* redX() {
    const int id = sprites().bigRedX;
    return id >= 0 ? &ui.sprites[id] : nullptr;
}

// The cross is a single animation shared by the entries. Stopping it also detaches its target, so
// nothing overwrites the -1 that draw takes as hidden.
void hideRedX() {
    if (AnimationSingleLayer* x = redX()) {
        x->ani.done = true;
        x->ani.floatTarget = nullptr;
        x->currentFrame = -1.0f;
    }
}

void playRedX() {
    if (AnimationSingleLayer* x = redX()) x->play();
}

// A gladiator picture is that of a gladiator entry or of a slave reward.
bool showsGladiator(const TallyEntry& e) {
    return e.mode != TALLY_REWARD || e.rewardType == REWARD_SLAVES;
}

// Eight black copies, each one pixel off, form the outline; the white text must come last to lie
// on top.
void drawOutlinedCentred(ALLEGRO_FONT* font, float x, float y, const char* text) {
    const ALLEGRO_COLOR black = al_map_rgb(0, 0, 0);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) al_draw_text(font, black, x + dx, y + dy, ALLEGRO_ALIGN_CENTRE, text);
    al_draw_text(font, al_map_rgb(255, 255, 255), x, y, ALLEGRO_ALIGN_CENTRE, text);
}

} // namespace

// Grows linearly with the delay, from 20 seconds at 0 to 120 seconds at 1; 0.5 gives 70000 ms.
// Values outside that range are clamped.
int fateVoteWindowMs(float delay) {
    const float d = std::clamp(delay, 0.0f, 1.0f);
    return static_cast<int>((1.0f - d) * 20000.0f + d * 120000.0f);
}

// A tie gives 0.5, and a lead of ten votes either way reaches the end of the scale. Seven for life
// against three for death is a lead of 4, so 4 / 20 + 0.5 = 0.7.
float chatVerdict(int live, int die) {
    return static_cast<float>(std::clamp(live - die, -10, 10)) / 20.0f + 0.5f;
}

// Turns a meter of 0 to 1 into an angle in radians from -0.8 to 0.8, with 0.5 upright; 0.7 gives
// 0.56 - 0.24 = 0.32. The jitter is added after the clamp, so it may push the needle slightly past
// either end.
float needleFor(float meter, float jitter) {
    const float m = std::clamp(meter, 0.0f, 1.0f);
    return 0.8f * m - 0.8f * (1.0f - m) + jitter;
}

// ---------------------------------------------------------------- track

void TallyTrack::addKey(float kx, float ky, float kscale, float kalpha, float krotation, std::uint64_t time) {
    // Callers add at most four keys; a fifth would be a programming slip, kept out of the array.
    if (keyCount >= MAX_KEYS) return;
    // Times count from the track's start and must be added in rising order, the first at 0,
    // because update searches the keys in sequence.
    keys[keyCount++] = TallyKey{kx, ky, kscale, kalpha, krotation, time};
}

// Resets to a visible pose at the origin and full size, unlike the transparent, enlarged pose the
// entry's constructor sets.
void TallyTrack::clear() {
    playing = false;
    keyCount = 0;
    x = y = rotation = 0.0f;
    scale = alpha = 1.0f;
    startTime = 0;
    elapsed = previousElapsed = 0;
}

// Takes the first key's pose at once, so a draw before the next update already shows the right
// place. Without keys the track stays stopped.
void TallyTrack::start() {
    playing = false;
    if (keyCount == 0) return;
    startTime = gameFlow.gameTime;
    elapsed = previousElapsed = 0;
    x = keys[0].x;
    y = keys[0].y;
    scale = keys[0].scale;
    alpha = keys[0].alpha;
    rotation = keys[0].rotation;
    playing = true;
}

void TallyTrack::update() {
    if (!playing || keyCount == 0) return;
    previousElapsed = elapsed;
    elapsed = static_cast<std::int64_t>(static_cast<std::uint64_t>(gameFlow.gameTime) - startTime);
    auto set = [this](const TallyKey& k) {
        x = k.x;
        y = k.y;
        scale = k.scale;
        alpha = k.alpha;
        rotation = k.rotation;
    };
    // A lone key has no end to reach, so its pose is held and playing stays true.
    if (keyCount == 1) {
        set(keys[0]);
        return;
    }
    // prev becomes the last key already reached and next the first one still ahead. With keys at 0
    // and 250, an elapsed 100 gives prev 0 and next 1; at 250 both are reached and next stays 0,
    // which stands for the end.
    int prev = 0, next = 0;
    for (int i = 0; i < keyCount; ++i) {
        if (static_cast<std::uint64_t>(elapsed) < keys[i].time) {
            next = i;
            break;
        }
        prev = i;
        next = 0;
    }
    if (next == 0) {
        set(keys[prev]);
        // The exact pose of the last key was set just before, so the move ends without a rounding
        // error. Clearing playing lets the entry change phase.
        playing = false;
        return;
    }
    const TallyKey& a = keys[prev];
    const TallyKey& b = keys[next];
    const double e = static_cast<double>(elapsed);
    double t = 0.0;
    if (static_cast<double>(a.time) >= e)
        t = 0.0;
    else if (e >= static_cast<double>(b.time))
        t = 1.0;
    else
        t = (e - a.time) / static_cast<double>(b.time - a.time);
    t = std::clamp(t, 0.0, 1.0);
    // Eases in and out with no speed at either end: a quarter of the time covers only about a
    // tenth of the way, while half the time covers exactly half.
    t = t * t * t * (t * (6.0 * t - 15.0) + 10.0);
    t = std::clamp(t, 0.0, 1.0);
    auto mix = [t](float p, float q) { return static_cast<float>((1.0 - t) * p + t * q); };
    x = mix(a.x, b.x);
    y = mix(a.y, b.y);
    scale = mix(a.scale, b.scale);
    alpha = mix(a.alpha, b.alpha);
    rotation = mix(a.rotation, b.rotation);
}

// ---------------------------------------------------------------- entry

TallyEntry::TallyEntry() {
    // The pose from which start flies the entry in: transparent and four times its size, so it
    // shrinks and fades into view.
    track.x = CX;
    track.y = CY;
    track.scale = 4.0f;
    track.alpha = 0.0f;
}

void TallyEntry::moveTo(float tx, float ty, float talpha, float tscale, std::int64_t durationMs) {
    // Starts from the pose of this moment, so a move may replace a running one without a jump. A
    // duration of zero or less ends on the next update, and rotation always returns to 0.
    const float fx = track.x, fy = track.y, fs = track.scale, fa = track.alpha, fr = track.rotation;
    track.keyCount = 0;
    track.addKey(fx, fy, fs, fa, fr, 0);
    track.addKey(tx, ty, tscale, talpha, 0.0f,
                 static_cast<std::uint64_t>(std::max<std::int64_t>(durationMs, 0)));
    track.start();
}

void TallyEntry::fadeSpot(float from, float to, int durationMs) {
    spotFrom = from;
    spotTo = to;
    spotStart = gameFlow.gameTime;
    spotLength = durationMs;
    spotAlpha = from;
}

void TallyEntry::stepSpot() {
    // Guards the division below and jumps straight to the end value.
    if (spotLength <= 0) {
        spotAlpha = spotTo;
        return;
    }
    const float t =
        std::clamp(static_cast<float>(now() - static_cast<std::int64_t>(spotStart)) / spotLength, 0.0f, 1.0f);
    spotAlpha = spotFrom + (spotTo - spotFrom) * t;
}

void TallyEntry::start() {
    visible = true;
    phase = TALLY_FLYING_IN;
    if (mode == TALLY_SURRENDERED) {
        // Stops left of the centre, leaving room for the meter that draw puts 200 pixels to the
        // right of the entry.
        moveTo(CX - 100.0f, CY, 1.0f, 1.0f, 250);
        if (!userState.twitchEnabled)
            hpBlinkerManager.add("Click As Fast As You Can To Save His Life!", al_map_rgb(255, 255, 255),
                                 CX - 100.0f, CY - 30.0f);
    } else {
        moveTo(CX, CY, 1.0f, 1.0f, 250);
    }
    chatMeter = needle = clickMeter = 0.0f;
    nextJitter = 0;
    executeTime = 0;
    // A dead entry has its cross from the outset; a surrendered one gets it when update sees
    // executeTime pass.
    showX = mode == TALLY_DEAD;
    // The spot is reset before fadeSpot, which writes the same fields.
    spotAlpha = spotFrom = spotTo = 0.0f;
    spotLength = 0;
    if (mode == TALLY_SURRENDERED || mode == TALLY_DEAD) fadeSpot(0.0f, 1.0f, 250);

    if (Gladiator* ex = executioner()) ex->setAnimation(ANIM_ATTACK_IDLE, true);
    // An earlier entry may have left the shared cross on its last frame, which would show over
    // this one. Entries already in their slot are not affected, since they draw a fixed frame.
    hideRedX();

    if (mode == TALLY_DEAD && gladiatorID >= 1) {
        if (Gladiator* g = gladiatorAt(gladiatorID)) {
            // Death left the body to the ground layer; the entry shows the fallen one again.
            g->layerOn[3] = true;
            g->currentFrame = 2.0f;
            g->forceRender = true;
            g->renderFrame();
        }
    }
}

// Plays the sound that suits the reward and marks it as paid, so update does this once. No stock
// or balance is changed here.
void TallyEntry::payReward() {
    paid = true;
    switch (rewardType) {
    case REWARD_COIN:
    case REWARD_CROWD_FAVOUR:
    case REWARD_CONSOLATION:
        soundManager.ui(SND_RES_COIN_UP);
        break;
    case REWARD_FOOD:
        soundManager.ui(SND_RES_FOOD);
        break;
    case REWARD_WINE:
        soundManager.ui(SND_RES_WINE);
        break;
    case REWARD_WATER:
        soundManager.ui(SND_RES_WATER);
        break;
    case REWARD_SLAVES:
    case REWARD_BLESSING:
        soundManager.ui(SND_UPGRADE);
        break;
    default:
        break;
    }
}

// Raises the survivor's four skills and floats a text for each gain. It is marked as paid before
// the lookup, so it runs once even if the gladiator is gone.
void TallyEntry::train() {
    paid = true;
    Gladiator* g = gladiatorAt(gladiatorID);
    if (!g) return;
    int gains[4];
    for (int& gain : gains)
        gain = util.randomRange(0, 3);
    // With lost at 0 the rolls are replaced by a fixed 2 for each skill.
    if (lost == 0)
        for (int& gain : gains)
            gain = 2;
    static const char* const labels[4] = {"Agility Training +", "Weapon Training +", "Strength Training +",
                                          "Defense Training +"};
    // The order must match the labels, since both are indexed by k.
    float* fields[4] = {&g->agility, &g->weaponLvl, &g->strength, &g->defenseLvl};
    int shown = 0;
    for (int k = 0; k < 4; ++k) {
        if (gains[k] <= 0) continue;
        *fields[k] += static_cast<float>(gains[k]);
        // The page scrolls as a whole and the floating texts add its scroll
        // when drawn, so the text goes at the entry's place on the page.
        hpBlinkerManager.addTimed(4000, labels[k] + std::to_string(gains[k]), al_map_rgb(255, 255, 255),
                                  track.x, track.y + 15.0f * shown, 50.0f);
        // Counts shown texts, not skills, so a zero gain leaves no gap: gains of 2, 0, 1 and 3 put
        // texts at offsets 0, 15 and 30.
        ++shown;
        // A strength gain always sounds; the other three share one sound for the whole tally
        // through the flag in battle_tally.
        if (k == 2) {
            soundManager.ui(SND_UPGRADE);
        } else if (!battle_tally.upgradeSoundPlayed) {
            soundManager.ui(SND_UPGRADE);
            battle_tally.upgradeSoundPlayed = true;
        }
    }
    // Given whatever the rolls were, and capped at 60 and 1.
    g->aiProficiency = std::min(60, g->aiProficiency + 1);
    g->meditation = std::min(1.0f, g->meditation + 0.1f);
}

// Starts the blow and sets the time at which update brings up the cross, one second later. A
// creature that is neither gladiator nor boss keeps its animation but is still put in the dying
// state.
void TallyEntry::execute() {
    executeTime = now() + 1000;
    soundManager.ui(SND_EXECUTION);
    if (Gladiator* ex = executioner()) ex->setAnimation(ANIM_ATTACK_MID_ZWEI, false, 3.0f, -1.0f);
    if (Gladiator* g = gladiatorAt(gladiatorID)) {
        if (g->creatureType == CREATURE_GLADIATOR)
            g->setAnimation(ANIM_DECAPITATE, false, 5.0f, -1.0f);
        else if (g->creatureType == CREATURE_BOSS)
            g->setAnimation(ANIM_BOSS_DIE, false, 6.0f, -1.0f);
        g->currentState = GLAD_DYING;
    }
}

// Judges by the needle as last shown, jitter included. At an even vote the needle is jitter alone,
// so -0.03 condemns while -0.005 still spares.
void TallyEntry::settleFate() {
    if (needle < -0.01f) {
        execute();
    } else {
        if (Gladiator* ex = executioner()) ex->setAnimation(ANIM_STAND, true);
        if (Gladiator* g = gladiatorAt(gladiatorID)) {
            if (g->creatureType == CREATURE_GLADIATOR)
                g->setAnimation(ANIM_VICTORY1, true);
            else if (g->creatureType == CREATURE_BOSS)
                g->setAnimation(ANIM_BOSS_STAND, true);
        }
    }
    for (int i = 0; i < 15; ++i)
        soundManager.crowdReaction();
    phase = TALLY_VERDICT;
    // Longer than the second that execute waits, so the cross appears while the entry is still at
    // the centre and not already on its way to the slot.
    deadline = now() + 1500;
}

void TallyEntry::update() {
    if (card) card->update();
    track.update();
    if (mode == TALLY_SURRENDERED || mode == TALLY_DEAD) stepSpot();

    const std::int64_t t = now();
    // Zero means that no execution is pending, and resetting it makes the cross start once.
    if (executeTime != 0 && executeTime <= t) {
        playRedX();
        showX = true;
        executeTime = 0;
    }

    // Phases that wait for a flight are handled here. moveTo sets playing again, so a reward or
    // training waits until the slide into the slot is over.
    if (!track.playing) {
        if (phase == TALLY_FLYING_IN) {
            if (mode == TALLY_SURRENDERED) {
                if (chatConnected()) {
                    deadline = t + fateVoteWindowMs(userState.twitchDelay);
                    // Chat starts at an even vote, while without chat the meter starts empty and
                    // has to be clicked up; left alone, it ends in an execution.
                    chatMeter = 0.5f;
                } else {
                    deadline = t + util.randomRange(1500, 10000);
                    chatMeter = 0.0f;
                }
                phase = TALLY_FATE_WINDOW;
            } else if (mode == TALLY_DEAD) {
                deadline = t + 250;
                phase = TALLY_DEAD_PAUSE;
                playRedX();
            } else {
                phase = TALLY_IN_SLOT;
                moveTo(slotX, slotY, 1.0f, 0.5f, 500);
            }
        } else if (phase == TALLY_IN_SLOT) {
            // A reward with an amount of zero or less is never paid, so it stays silent.
            if (mode == TALLY_REWARD && !paid && rewardType >= 0 && amount > 0) {
                // A survivor trains only when final is set, and until then is asked again on each
                // update.
                payReward();
            } else if (mode == TALLY_SURVIVOR && !paid && final && gladiatorAt(gladiatorID)) {
                train();
            }
        }
    }

    if (phase == TALLY_DEAD_PAUSE && deadline <= t) {
        phase = TALLY_IN_SLOT;
        moveTo(slotX, slotY, 1.0f, 0.5f, 500);
        fadeSpot(1.0f, 0.0f, 500);
    }

    if (phase == TALLY_FATE_WINDOW) {
        float meter;
        float v;
        if (chatConnected()) {
            chatMeter = chatVerdict(bot.countVotes("!live"), bot.countVotes("!die"));
            v = std::clamp((chatMeter + 1.0f) / 2.0f, 0.0f, 1.0f);
            meter = chatMeter;
        } else {
            // The meter drains with frame time instead of per call, and the clamp keeps it between
            // 0 and 1.
            clickMeter = std::clamp(clickMeter - clickDecay * gameFlow.frameTime, 0.0f, 1.0f);
            v = clickMeter;
            meter = clickMeter;
        }
        // The needle moves every 5 to 50 ms. start sets nextJitter to 0, so the first update of
        // the window always gives it a value before settleFate can read it.
        if (nextJitter <= t) {
            const float jitter = static_cast<float>(gameRand()) / 32767.0f * 0.1f - 0.05f;
            needle = needleFor(meter, jitter);
            nextJitter = t + util.randomRange(5, 50);
        }
        soundManager.setCrowdVote(v);
        if (deadline <= t) settleFate();
    } else if (phase == TALLY_VERDICT && deadline <= t) {
        phase = TALLY_IN_SLOT;
        moveTo(slotX, slotY, 1.0f, 0.5f, 500);
        fadeSpot(1.0f, 0.0f, 500);
    }

    // Keeps the executioner moving in each phase of this entry and refreshes the bitmap that draw
    // then copies.
    if (mode == TALLY_SURRENDERED) {
        if (Gladiator* ex = executioner()) {
            ex->update();
            ex->forceRender = true;
            ex->renderFrame();
        }
    }
}

void TallyEntry::draw() {
    if (!visible) return;
    const TallySprites& s = sprites();
    const float x = track.x, y = track.y, scale = track.scale, alpha = track.alpha;
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);

    // Drawn from back to front: shadow, box, meter, fighters or icon, cross, then text.
    if (phase != TALLY_IN_SLOT)
        ui.drawElement(s.shadow, ix, iy, spotAlpha, true, true, false, scale, 0.0f, -1);
    ui.drawElement(s.box, ix, iy, alpha, true, true, false, scale, 0.0f, -1);

    if (mode == TALLY_SURRENDERED && (phase == TALLY_FATE_WINDOW || phase == TALLY_VERDICT)) {
        ui.drawElement(s.vuBox, ix + 200, iy - 14, spotAlpha, true, true, false, 1.0f, 0.0f, -1);
        // The needle turns about its foot, at the bottom of its picture.
        if (s.vuNeedle >= 0 && ui.sprites[s.vuNeedle].frames[0].bitmap) {
            ALLEGRO_BITMAP* n = ui.sprites[s.vuNeedle].frames[0].bitmap;
            al_draw_tinted_rotated_bitmap(
                n, al_map_rgba_f(spotAlpha, spotAlpha, spotAlpha, spotAlpha), al_get_bitmap_width(n) / 2.0f,
                static_cast<float>(al_get_bitmap_height(n)), x + 215.0f, y + 64.0f, needle, 0);
        }
    }

    // Half the picture's side, so it is drawn from x - sz with width 2 * sz: 256 pixels across at
    // full size and 128 at the slot's scale of 0.5.
    const float sz = 128.0f * scale;
    // Allegro's default blending expects premultiplied colour, so a fade has to lower all four
    // channels together.
    const ALLEGRO_COLOR tint = al_map_rgba_f(alpha, alpha, alpha, alpha);
    if (mode == TALLY_SURRENDERED && phase != TALLY_IN_SLOT) {
        if (Gladiator* ex = executioner(); ex && ex->renderBMP)
            al_draw_tinted_scaled_bitmap(ex->renderBMP, tint, 0, 0, al_get_bitmap_width(ex->renderBMP),
                                         al_get_bitmap_height(ex->renderBMP), x - sz - 10.0f,
                                         y - sz + 30.0f * scale, 2.0f * sz, 2.0f * sz, 0);
    }
    // For rewards other than slaves this is null whatever gladiatorID holds, which leads to the
    // icon branch below.
    Gladiator* g = showsGladiator(*this) ? gladiatorAt(gladiatorID) : nullptr;
    if (g && g->renderBMP) {
        // Offsets that seat the figure in its box. They are multiplied by the scale, so it keeps
        // its place in the box while the entry shrinks.
        float dx = -5.0f, dy = 50.0f;
        if (mode == TALLY_SURRENDERED) dx = 20.0f, dy = 40.0f;
        if (mode == TALLY_DEAD) dx = 10.0f, dy = 40.0f;
        if (g->creatureType == CREATURE_LION) dy -= 10.0f;
        al_draw_tinted_scaled_bitmap(g->renderBMP, tint, 0, 0, al_get_bitmap_width(g->renderBMP),
                                     al_get_bitmap_height(g->renderBMP), x - sz + dx * scale,
                                     y - sz + dy * scale, 2.0f * sz, 2.0f * sz, 0);
    } else if (mode == TALLY_REWARD) {
        int icon = -1;
        switch (rewardType) {
        case REWARD_COIN:
        case REWARD_CROWD_FAVOUR:
        case REWARD_CONSOLATION:
            icon = s.coin;
            break;
        case REWARD_FOOD:
            icon = s.food;
            break;
        case REWARD_WINE:
            icon = s.wine;
            break;
        case REWARD_WATER:
            icon = s.water;
            break;
        default:
            break;
        }
        if (icon >= 0) ui.drawElement(icon, ix, iy, alpha, true, true, false, scale, 0.0f, -1);
        if (card) card->drawAt(static_cast<float>(ix), static_cast<float>(iy), scale);
    }

    if (mode == TALLY_SURRENDERED || mode == TALLY_DEAD) {
        AnimationSingleLayer* rx = redX();
        if (rx && rx->frameCount > 0) {
            // In the slot the last frame is named outright, so the mark stays put when another
            // entry hides or replays the shared animation. Before that the running animation is
            // shown, unless hideRedX has set its frame to -1.
            if (phase == TALLY_IN_SLOT) {
                if (showX)
                    ui.drawElement(s.bigRedX, ix, iy, 1.0f, true, true, false, 1.0f, 0.0f,
                                   rx->frameCount - 1);
            } else if (rx->currentFrame >= 0.0f) {
                ui.drawElement(s.bigRedX, ix, iy, 1.0f, true, true, false, 1.0f, 0.0f, -1);
            }
        }
    }

    ALLEGRO_FONT* small = displayManager.font;
    // The amount falls back to the small font; with no small font there is no text at all.
    ALLEGRO_FONT* large = displayManager.font_large ? displayManager.font_large : displayManager.font;
    if (!small) return;
    if (showsGladiator(*this)) {
        // The name waits until the slide is over and is cut to the room between slots.
        if (g && phase == TALLY_IN_SLOT && !track.playing)
            al_draw_text(small, al_map_rgb(255, 255, 255), x, y + 20.0f, ALLEGRO_ALIGN_CENTRE,
                         fitText(small, g->name, kNameRoom).c_str());
    } else if (rewardType != REWARD_BLESSING && rewardType >= 0 && rewardType < REWARD_TYPE_COUNT &&
               amount > 0) {
        al_draw_text(small, al_map_rgb(255, 255, 255), x, y + 20.0f, ALLEGRO_ALIGN_CENTRE,
                     rewardNames[rewardType]);
        // Sixteen bytes are enough for any 32-bit number, which takes at most 11 characters and
        // the terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d", amount);
        // Half a line is taken off y because Allegro places text by its top edge; this centres the
        // number on the icon.
        drawOutlinedCentred(large, x, y - al_get_font_line_height(large) / 2.0f, text);
    }
}
