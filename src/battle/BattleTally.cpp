/*
 * Runs the screen that follows a battle: it lays out gladiators and rewards as entries in columns,
 * reveals them one at a time and lets the player or the chat act on them. start() takes the id
 * lists and battle.rewards and gives each entry a slot, with layoutY carrying the next free height
 * from column to column. After that, update() advances the animations and the reveal, and draw()
 * paints the result onto a page bitmap. currentColumn drives the screen: once it reaches the last
 * column, a click cleans up the battle and empties the tally through reset().
 */
#include "battle/BattleTally.h"

#include <algorithm>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <cstdlib>
#include <iostream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "shell/WordLists.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "combat/Gladiator.h"
#include "gfx/Particle.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "gfx/SpriteNames.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "online/IrcBot.h"
#include "online/ReplayManager.h"
#include "platform/Random.h"
#include "ui/HPBlinkerManager.h"
#include "ui/StatusWidget.h"
#include "ui/UI.h"

BattleTally battle_tally;

const char* const tallyColumnTitles[TALLY_COLUMNS] = {" ",           "Survivors", "Dead",
                                                      "Surrendered", "Rewards",   " "};

namespace {

constexpr int CX = 320, CY = 180;
constexpr int SCREEN_H = 360;
constexpr int ROW_STEP = 70, ROW_HEIGHT = 85;

// Signed, so that it compares directly with the reveal times and with accoladesTime, where -1
// means nothing is pending.
std::int64_t now() {
    return static_cast<std::int64_t>(gameFlow.gameTime);
}

int uiSprite(const char* name) {
    for (int i = 0; i < MAX_UI_ELEMENTS; ++i)
        if (uiSpriteNames[i] == name) return i;
    return -1;
}

struct HeaderSprites {
    int inkblot = uiSprite("INKBLOT");
    int lossText = uiSprite("LOSS-TEXT");
    int victoryText = uiSprite("VICTORY-TEXT");
    int starburst = uiSprite("STARBURST");
    int accolades = uiSprite("ACCOLADES");
};

// The static is built on the first call, so the name searches run once and not at program
// start-up.
const HeaderSprites& headerSprites() {
    static const HeaderSprites s;
    return s;
}

Gladiator* gladiatorAt(int id) {
    return isGladiatorId(id) ? gladiators[id] : nullptr;
}

bool chatConnected() {
    return userState.twitchEnabled && bot.connected;
}

bool cheering() {
    return userState.use_twitch_chat_for_cheering;
}

// Maps a gameRand() value of 0 to lo and one of 32767 to hi, with the values between spread
// evenly.
float frand(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(gameRand()) / 32767.0f;
}

// A frame of -1 is what draw() takes as hidden. The sprite stays that way until update() plays it
// at accoladesTime.
void hideAccolades() {
    const int id = headerSprites().accolades;
    if (id < 0) return;
    ui.sprites[id].ani.done = true;
    ui.sprites[id].currentFrame = -1.0f;
}

// Draws the text in black at the eight neighbouring pixels, then in white on top, which keeps it
// readable on any background.
void drawOutlined(ALLEGRO_FONT* font, float x, float y, int align, const char* text) {
    const ALLEGRO_COLOR black = al_map_rgb(0, 0, 0);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) al_draw_text(font, black, x + dx, y + dy, align, text);
    al_draw_text(font, al_map_rgb(255, 255, 255), x, y, align, text);
}

} // namespace

void BattleTally::logRewards(const char* heading) {
    std::cout << heading;
    for (int i = 0; i < REWARD_TYPE_COUNT; ++i)
        std::cout << "\t i=" << i << "  " << rewardNames[i] << "=" << battle.rewards[i] << "\n";
}

// Empties the lists that the battle's end appends to, so the next battle starts from nothing. The
// card pointers are dropped, not deleted. currentColumn and the scroll values are left for start()
// to set.
void BattleTally::reset() {
    survivors.clear();
    surrendered.clear();
    dead.clear();
    blessingCards.clear();
    unusedIds.clear();
    slaves.clear();
    for (TallyColumn& c : columns) {
        c.done = false;
        c.count = 0;
        c.revealed = 0;
        c.revealTime = 0;
        c.entries.clear();
    }
}

// Expects lost, the id lists and battle.rewards to be filled in already. It does not clear the
// lists, because they are its input.
void BattleTally::start() {
    std::cout << "BattleTally::start()...\n";
    upgradeSoundPlayed = false;
    voteOpen = false;
    layoutY = CY;
    scrollOffset = 0;
    minScroll = 0;
    nextAshTime = 0;
    // Ends a scroll still running from an earlier tally, which update() would otherwise go on
    // advancing over the fresh offset.
    scroller.done = true;
    hpBlinkerManager.clear();
    // The battle's particles end here; a weapon still in the air lands where it is first.
    for (Particle* p : particleManager.particles) {
        if (auto* w = dynamic_cast<PartWeapon*>(p); w && w->alive) w->finalize();
        p->alive = false;
    }

    std::cout << "userState.twitchEnabled:" << userState.twitchEnabled << "\n";
    if (userState.twitchEnabled) {
        std::cout << "bot.isConnected():" << bot.connected << "\n";
        if (bot.connected && !surrendered.empty()) {
            // Only announces the vote on the first surrendered gladiator. The voting itself opens
            // in openFateVote(), when his entry is revealed.
            if (Gladiator* g = gladiatorAt(surrendered.front())) {
                twitchWidget.setText("Voting begins shortly - Decide " + g->name + "'s fate!");
                twitchWidget.progressMax = 100;
                twitchWidget.progress = 1;
                twitchWidget.show();
                bot.votes.clear();
            }
        }
    } else {
        std::cout << "userState.twitterReplaysEnabled:" << userState.twitterReplaysEnabled << "\n";
        std::cout << "userState.facebookReplaysEnabled:" << userState.facebookReplaysEnabled << "\n";
        if (userState.replaysSupported &&
            (userState.twitterReplaysEnabled || userState.facebookReplaysEnabled))
            replayManager.startPlayback();
    }

    for (int k = 0; k < TALLY_COLUMNS; ++k) {
        TallyColumn& c = columns[k];
        c.done = false;
        c.count = 0;
        c.revealTime = 0;
        c.revealed = 0;
        c.entries.clear();
        c.title = tallyColumnTitles[k];
        // A y of 0 marks a column not yet placed; addRewardEntries() relies on this when it sets
        // the height of the rewards.
        c.y = 0;
        c.ruleWidth = 0;
        c.showTitle = k >= 2 && k <= 4;
    }
    currentColumn = 0;
    columns[0].revealTime = 2000;

    shaderManager.blurAni.startWithTarget(&shaderManager.blurAmount, shaderManager.blurAmount, 1.0f, 1000,
                                          false);

    accoladesTime = -1;
    if (!lost) {
        accoladesTime = now() + 1000;
        hideAccolades();
    }

    // The header and its backdrop tracks share their last leg: between 1500 and 2000 each moves
    // from CY to CY - 100, that is from 180 to 80, so they rise as one and clear the middle for
    // the entries. A change to one track's timing there needs the same change in the others.
    headerTrack.clear();
    headerTrack.addKey(CX, CY, 4.0f, 0.0f, 0.0f, 0);
    headerTrack.addKey(CX, CY, 0.5f, 1.0f, 0.0f, 500);
    headerTrack.addKey(CX, CY, 0.5f, 1.0f, 0.0f, 1500);
    headerTrack.addKey(CX, CY - 100, 0.5f, 1.0f, 0.0f, 2000);
    headerTrack.start();
    if (lost) {
        inkblotTrack.clear();
        inkblotTrack.addKey(CX, CY - 500, 0.0f, 1.0f, 0.0f, 0);
        inkblotTrack.addKey(CX, CY, 1.0f, 1.0f, 0.0f, 200);
        inkblotTrack.addKey(CX, CY, 1.0f, 1.0f, 0.0f, 1500);
        inkblotTrack.addKey(CX, CY - 100, 1.0f, 1.0f, 0.0f, 2000);
        inkblotTrack.start();
    } else {
        starburstTrackA.clear();
        starburstTrackA.addKey(CX, CY, 0.0f, 0.0f, 0.0f, 0);
        starburstTrackA.addKey(CX, CY, 1.5f, 1.0f, 0.0f, 300);
        starburstTrackA.addKey(CX, CY, 1.2f, 1.0f, 0.0f, 1500);
        starburstTrackA.addKey(CX, CY - 100, 1.0f, 1.0f, 0.0f, 2000);
        starburstTrackA.start();
        starburstTrackB.clear();
        starburstTrackB.addKey(CX, CY, 0.0f, 0.0f, 0.0f, 0);
        starburstTrackB.addKey(CX, CY, 1.5f, 1.0f, 0.0f, 100);
        starburstTrackB.addKey(CX, CY, 1.0f, 1.0f, 0.0f, 1500);
        starburstTrackB.addKey(CX, CY - 100, 1.0f, 1.0f, 0.0f, 2000);
        starburstTrackB.start();
    }

    // The order matters, because each call starts at the layoutY left by the one before. The
    // rewards come last and so lie lowest on the page.
    addGladiatorEntries(survivors, TALLY_SURVIVOR, 1);
    addGladiatorEntries(dead, TALLY_DEAD, 2);
    addGladiatorEntries(surrendered, TALLY_SURRENDERED, 3);

    int* r = battle.rewards;
    if (!lost) {
        addRewardEntries();
    } else {
        const int host = gameFlow.battleHost;
        Actor* official = isActorId(host) ? actors[host] : nullptr;
        // A host in good temper still pays a fifth, rounded down: 57 coins become a consolation of
        // 11, while 4 food become 0 and get no entry. The consolation is taken from the coins, so
        // it has to be worked out before they are set to 0.
        if (official && official->temperament > 0.2f) {
            std::cout << " battle was a loss but host is in good temperament so consolation prizes: \n";
            r[REWARD_FOOD] = static_cast<int>(0.2f * r[REWARD_FOOD]);
            r[REWARD_WINE] = static_cast<int>(0.2f * r[REWARD_WINE]);
            r[REWARD_WATER] = static_cast<int>(0.2f * r[REWARD_WATER]);
            r[REWARD_CONSOLATION] = static_cast<int>(0.2f * r[REWARD_COIN]);
            r[REWARD_COIN] = r[REWARD_SLAVES] = r[REWARD_BLESSING] = 0;
            addRewardEntries();
        } else {
            std::cout
                << " battle was a loss and host is NOT in good temperament so all rewards (except crowd "
                   "bonus coin) is being reset.\n";
            // Index 6 is passed over and keeps its value. No entries are added on this path, so
            // the rewards column stays empty and revealStep() passes straight through it.
            for (int i : {0, 1, 2, 3, 4, 5, 7})
                r[i] = 0;
        }
    }
    logRewards(" battle_tally::start() rewards[] structure:\n");
}

// Places ids in rows of up to eight, each row centred on CX. With 10 ids the first row starts at
// 320 - 280 + 35 = 75 and the second, holding 2, at 320 - 70 + 35 = 285. The 35 is half a step,
// because a slot is given by its centre.
void BattleTally::addGladiatorEntries(const std::vector<int>& ids, int mode, int column) {
    TallyColumn& c = columns[column];
    const int n = static_cast<int>(ids.size());
    c.y = layoutY;
    c.revealTime = now() + 1000;
    // Starts at half a step per entry of a full row and grows by a whole step for each entry
    // below: 2 entries give 70 + 140 = 210, so draw() runs the rule 105 pixels to each side.
    c.ruleWidth = std::min(n, 8) * ROW_STEP / 2;
    c.entries.reserve(c.entries.size() + ids.size());
    int remaining = n;
    int x0 = CX - std::min(remaining, 8) * ROW_STEP / 2 + 35;
    int i = 0;
    for (int id : ids) {
        TallyEntry e;
        e.mode = mode;
        e.gladiatorID = id;
        e.slotX = static_cast<float>(x0 + i * ROW_STEP);
        e.slotY = static_cast<float>(layoutY);
        if (Gladiator* g = gladiatorAt(id)) {
            g->forceRender = true;
            g->renderFrame();
        }
        c.entries.push_back(e);
        c.count += 1;
        c.ruleWidth += ROW_STEP;
        --remaining;
        if (++i == 8) {
            layoutY += ROW_HEIGHT;
            i = 0;
            x0 = CX - std::min(remaining, 8) * ROW_STEP / 2 + 35;
        }
    }
    // Leaves a gap below a part-filled row. A row of exactly eight has already moved layoutY on by
    // ROW_HEIGHT, and an empty list takes no height at all.
    if (i != 0) layoutY += 120;
    // scroll() adds SCREEN_H to this to get its lowest offset: a layoutY of 600 gives -670, so the
    // page can move to -310.
    minScroll = std::min(minScroll, -layoutY - 70);
}

void BattleTally::addRewardEntries() {
    TallyColumn& c = columns[4];
    const int* r = battle.rewards;
    int count = 0;
    // Slaves and blessings get one entry per unit, other rewards a single entry carrying the whole
    // amount: 50 food and 3 slaves make 4 entries. The loop below must follow the same rule, or
    // its rows would be off centre.
    for (int t = 0; t < REWARD_TYPE_COUNT; ++t)
        if (r[t] > 0) count += (t == REWARD_SLAVES || t == REWARD_BLESSING) ? r[t] : 1;
    if (c.y == 0) c.y = layoutY;
    c.revealTime = now() + 1000;
    c.ruleWidth = std::min(count, 7) * ROW_STEP / 2;
    c.entries.reserve(c.entries.size() + count);
    int remaining = count;
    int x0 = CX - std::min(remaining, 7) * ROW_STEP / 2 + 35;
    int i = 0;
    for (int t = 0; t < REWARD_TYPE_COUNT; ++t) {
        if (r[t] <= 0) continue;
        const bool perUnit = t == REWARD_SLAVES || t == REWARD_BLESSING;
        const int entries = perUnit ? r[t] : 1;
        for (int k = 0; k < entries; ++k) {
            TallyEntry e;
            e.mode = TALLY_REWARD;
            e.rewardType = t;
            e.amount = perUnit ? 1 : r[t];
            e.slotX = static_cast<float>(x0 + i * ROW_STEP);
            e.slotY = static_cast<float>(layoutY);
            // Hands the cards out in order, one per blessing. The list can be shorter than the
            // reward, and then the entry keeps its default card.
            if (t == REWARD_BLESSING && !blessingCards.empty()) {
                e.card = blessingCards.front();
                blessingCards.erase(blessingCards.begin());
                // The card settles, centred on its entry, at half size.
                if (Card* card = e.card) {
                    card->scaleAni.startWithTarget(&card->scale, card->scale, 0.5f, 100, false);
                    card->xAni.startWithTarget(&card->x, card->x, 0.0f, 100, false);
                    card->yAni.startWithTarget(&card->y, card->y, 0.0f, 100, false);
                    card->alphaAni.startWithTarget(&card->alpha, card->alpha, 1.0f, 100, false);
                }
            }
            // Pairs each slave entry with the next gladiator from the list, so the entry shows the
            // one actually gained.
            if (t == REWARD_SLAVES && !slaves.empty()) {
                e.gladiatorID = slaves.front();
                slaves.erase(slaves.begin());
            }
            c.entries.push_back(e);
            c.count += 1;
            c.ruleWidth += ROW_STEP;
            --remaining;
            if (++i == 7) {
                layoutY += ROW_HEIGHT;
                i = 0;
                x0 = CX - std::min(remaining, 7) * ROW_STEP / 2 + 35;
            }
        }
    }
    if (i != 0) layoutY += 100;
    minScroll = std::min(minScroll, -layoutY - 70);
}

// Follows the cheers that still arrive during the tally. The total is worked out from the amount
// before cheers and not added to the last one, so repeated calls change nothing unless the votes
// do. With 100 coins before cheers, 12 cheers and 5 boos it is 107; an entry showing 105 floats up
// a "+2".
void BattleTally::updateCoinReward() {
    if (lost || !cheering()) return;
    const int coins = std::max(0, battle.cheerYa - battle.cheerBoo + battle.coinRewardBeforeCheers);
    battle.rewards[REWARD_COIN] = coins;
    for (TallyEntry& e : columns[4].entries) {
        if (e.mode != TALLY_REWARD || e.rewardType != REWARD_COIN) continue;
        const int d = coins - e.amount;
        e.amount = coins;
        if (d > 0) {
            hpBlinkerManager.addRising("+" + std::to_string(d), al_map_rgb(20, 220, 20), e.track.x, e.track.y,
                                       15.0f);
            soundManager.ui(SND_RES_COIN_UP);
        } else if (d < 0) {
            hpBlinkerManager.addRising("-" + std::to_string(-d), al_map_rgb(220, 20, 20), e.track.x,
                                       e.track.y, 15.0f);
            soundManager.ui(SND_RES_COIN_DOWN);
        }
    }
}

void BattleTally::openFateVote(const TallyEntry& entry) {
    Gladiator* g = gladiatorAt(entry.gladiatorID);
    if (!g) return;
    const std::string text = g->name + " " + randomCowardInsult() + " surrendered! VOTE: !live / !die?";
    twitchWidget.setText(text);
    twitchWidget.text = text;
    // The chat handlers measure how long their floating votes may last from this moment, so it is
    // set again for each gladiator.
    twitchWidget.timerStart = gameFlow.gameTime;
    twitchWidget.progressMax = fateVoteWindowMs(userState.twitchDelay);
    twitchWidget.progress = 1;
    twitchWidget.timerRunning = true;
    twitchWidget.show();
    bot.openTrigger("!live");
    bot.openTrigger("!die");
    // Each viewer votes once on each gladiator.
    bot.votes.clear();
    voteOpen = true;
    bot.sendAction(text);
}

// Moves the reveal on by at most one step per call: it waits, starts the next entry, or closes the
// column and schedules the next one. An empty column has nothing to wait for and closes as soon as
// its time comes.
void BattleTally::revealStep() {
    const int c = currentColumn;
    TallyColumn& col = columns[c];
    const std::int64_t t = now();
    if (col.revealTime == 0 || col.revealTime > t) return;

    const int n = col.revealed;
    if (n > 0 && n <= static_cast<int>(col.entries.size())) {
        const TallyEntry& last = col.entries[n - 1];
        const float bottom = last.track.y + 70.0f;
        // Scrolls down when the newest entry reaches below the screen. With its track at y 335 the
        // bottom is 405 and the target 360 - 405 - 100 = -145, which leaves that edge 100 pixels
        // above the bottom of the screen.
        if (bottom > SCREEN_H)
            scroller.start(&scrollOffset, static_cast<float>(scrollOffset), SCREEN_H - bottom - 100.0f,
                           500.0f);
        // The next entry waits until the last one rests in its slot, looking again every 500 ms.
        // The same wait keeps a column open until its final entry has settled, and so the vote on
        // a surrendered gladiator too.
        if (last.phase != TALLY_IN_SLOT) {
            col.revealTime = t + 500;
            return;
        }
    }
    if (n < static_cast<int>(col.entries.size())) {
        TallyEntry& e = col.entries[n];
        e.start();
        col.revealed += 1;
        soundManager.playTallyBoxHit();
        if (c == 3 && chatConnected()) openFateVote(e);
        return;
    }

    if (c == 3) {
        soundManager.stopCrowdVote();
        // The triggers are closed even if the connection has dropped meanwhile; only the message
        // needs it.
        if (voteOpen) {
            if (bot.connected) bot.sendAction(" Voting closed.");
            bot.closeTrigger("!live");
            bot.closeTrigger("!die");
        }
    }
    col.done = true;
    if (c < TALLY_COLUMNS - 1) {
        currentColumn = c + 1;
        columns[currentColumn].revealTime = t + 500;
        if (currentColumn == 3 && !columns[3].entries.empty()) soundManager.startCrowdVote();
        // Reaching the last column ends the reveal, so every entry is told that it is final and
        // how the battle went.
        if (currentColumn == TALLY_COLUMNS - 1)
            for (TallyColumn& k : columns)
                for (TallyEntry& e : k.entries) {
                    e.final = true;
                    e.lost = lost ? 1 : 0;
                }
    }
}

// The tracks and entries move before revealStep(), which therefore judges the positions and phases
// of this update and not those of the previous one.
void BattleTally::update() {
    if (!userState.twitchEnabled && userState.twitterReplaysEnabled) {
        replayManager.dump_pre_render();
        if (replayManager.playbackActive) replayManager.playbackAni.update();
    }
    deck.update();
    headerTrack.update();
    if (!scroller.done) scroller.update();

    const std::int64_t t = now();
    if (accoladesTime >= 0 && accoladesTime <= t) {
        const int id = headerSprites().accolades;
        if (id >= 0) ui.sprites[id].play();
        // Back to -1, so the accolades are started once.
        accoladesTime = -1;
    }
    if (Gladiator* ex = gladiatorAt(executionerID)) ex->inPlay = true;

    if (lost) {
        inkblotTrack.update();
        // Adds one ash particle at most per update and no sooner than 15 ms after the last, so
        // slow frames are not made up for.
        if (nextAshTime <= t) {
            particleManager.spawnAsh(headerTrack.x, headerTrack.y, 0.0f, frand(-15.0f, 15.0f),
                                     frand(-4.0f, 4.0f), 0.0f, frand(0.5f, 4.0f));
            nextAshTime = t + 15;
        }
    } else {
        starburstTrackA.update();
        starburstTrackB.update();
    }
    particleManager.update();

    updateCoinReward();
    for (TallyColumn& c : columns)
        for (TallyEntry& e : c.entries)
            e.update();
    revealStep();
}

// Draws onto the tally page and puts the previous target back at the end. The early return comes
// before the target is changed, so it has nothing to restore.
void BattleTally::draw() {
    ALLEGRO_BITMAP* page = displayManager.b_battle_tally;
    if (!page) return;
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(page);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    shaderManager.useDepth(false, false);

    // The page scrolls as a whole (the render step draws it at scrollOffset),
    // so everything on it is drawn at its own place.
    const HeaderSprites& s = headerSprites();
    const float time = static_cast<float>(gameFlow.gameTime);
    if (lost) {
        const TallyTrack& k = inkblotTrack;
        ui.drawElement(s.inkblot, static_cast<int>(k.x), static_cast<int>(k.y), k.alpha, true, true, false,
                       k.scale, time / 50000.0f, -1);
        // Drawn between the two elements, so the ash lies over the inkblot but under the text.
        particleManager.drawWorld();
        ui.drawElement(s.lossText, static_cast<int>(headerTrack.x), static_cast<int>(headerTrack.y),
                       headerTrack.alpha, true, true, false, headerTrack.scale, 0.0f, -1);
    } else {
        const TallyTrack& a = starburstTrackA;
        const TallyTrack& b = starburstTrackB;
        // The random factor makes this starburst flicker by up to a tenth. The second one turns
        // the opposite way, since its time is divided by a negative number.
        ui.drawElement(s.starburst, static_cast<int>(a.x), static_cast<int>(a.y), a.alpha * frand(0.9f, 1.0f),
                       true, true, false, a.scale * 0.6f, time / 10000.0f, -1);
        ui.drawElement(s.starburst, static_cast<int>(b.x), static_cast<int>(b.y), b.alpha, true, true, false,
                       a.scale * 0.6f, time / -10000.0f, -1);
        const int hx = static_cast<int>(headerTrack.x), hy = static_cast<int>(headerTrack.y);
        if (s.accolades >= 0 && ui.sprites[s.accolades].currentFrame >= 0.0f) {
            ui.drawElement(s.accolades, hx + 70, hy - 80, 1.0f, false, false, false, 1.0f, 0.0f, -1);
            ui.drawElement(s.accolades, hx - 170, hy - 80, 1.0f, false, false, true, 1.0f, 0.0f, -1);
        }
        ui.drawElement(s.victoryText, hx, hy, headerTrack.alpha, true, true, false, headerTrack.scale, 0.0f,
                       -1);
    }

    ALLEGRO_FONT* font = displayManager.font;
    for (int k = 0; k <= currentColumn && k < TALLY_COLUMNS; ++k) {
        const TallyColumn& c = columns[k];
        // A title appears only once its column has revealed an entry, so nothing is given away in
        // advance.
        if (c.entries.empty() || c.revealed == 0 || !c.showTitle) continue;
        const float y = static_cast<float>(c.y);
        if (font)
            drawOutlined(font, CX, y - 60.0f - al_get_font_line_height(font) / 2.0f, ALLEGRO_ALIGN_CENTRE,
                         c.title.c_str());
        const ALLEGRO_COLOR rule = al_map_rgba_f(1.0f, 1.0f, 1.0f, 0.8f);
        al_draw_line(CX - 25.0f, y - 54.0f, CX - c.ruleWidth / 2.0f, y - 54.0f, rule, 1.0f);
        al_draw_line(CX + 25.0f, y - 54.0f, CX + c.ruleWidth / 2.0f, y - 54.0f, rule, 1.0f);
    }
    for (TallyColumn& c : columns)
        for (TallyEntry& e : c.entries) {
            e.scrollOffset = scrollOffset;
            e.draw();
        }
    if (!userState.twitchEnabled && userState.replaysSupported && userState.twitterReplaysEnabled)
        replayManager.drawPlayback();

    if (currentColumn == TALLY_COLUMNS - 1 && font && displayManager.b_ui) {
        // The hint goes onto the interface bitmap and not the page, so it keeps its corner while
        // the page scrolls.
        al_set_target_bitmap(displayManager.b_ui);
        al_draw_text(font, al_map_rgb(255, 255, 255), 640 - 15, SCREEN_H - 25, ALLEGRO_ALIGN_RIGHT,
                     "Return to Ludus...");
    }
    if (previous) al_set_target_bitmap(previous);
}

// Tries the share widgets first and returns on a hit, so a click on one of them does not also
// leave the screen.
void BattleTally::handleClick() {
    if (!userState.twitchEnabled && userState.twitterReplaysEnabled) {
        if (twitterWidget.visible && twitterWidget.isMouseOver()) {
            std::cout << " click was on twitter widget.\n";
            replayManager.twitterShare = true;
            replayManager.dump();
            replayManager.playbackActive = false;
            return;
        }
        if (facebookWidget.visible && facebookWidget.isMouseOver()) {
            std::cout << " click was on facebookWidget widget.\n";
            replayManager.facebookShare = true;
            replayManager.dump();
            replayManager.playbackActive = false;
            return;
        }
    }
    if (currentColumn == TALLY_COLUMNS - 1) {
        if (chatConnected() && cheering()) {
            bot.sendAction("Game Cheering closed.");
            bot.closeTrigger("!ya");
            bot.closeTrigger("!boo");
            bot.votes.clear();
        }
        shaderManager.blurAni.startWithTarget(&shaderManager.blurAmount, shaderManager.blurAmount, 0.0f, 1000,
                                              false);
        hpBlinkerManager.clear();
        gameFlow.cleanupBattle();
        // A widget whose share was requested stays visible after the screen is left.
        if (!replayManager.facebookShare) facebookWidget.hide();
        if (!replayManager.twitterShare) twitterWidget.hide();
        if (userState.twitchEnabled) twitchWidget.hide();
        reset();
        return;
    }
    // Without chat, a click feeds the meter of the entry revealed last. While chat is connected,
    // clicks leave the meter alone.
    if (!chatConnected()) {
        TallyColumn& c = columns[currentColumn];
        if (c.revealed > 0 && c.revealed <= static_cast<int>(c.entries.size())) {
            TallyEntry& e = c.entries[c.revealed - 1];
            e.clickMeter += e.clickStep;
        }
    }
}

void BattleTally::scroll(ALLEGRO_EVENT event) {
    const int dz = event.mouse.dz;
    if (dz > 0) {
        scrollOffset += 30;
        if (scrollOffset > 0) scrollOffset = 0;
    } else if (dz < 0) {
        scrollOffset -= 30;
        scrollOffset = std::max(scrollOffset, -2048);
        // Without entries layoutY is 180 and minScroll -250, so this limit is 110. That is above
        // 0, which is why the cap at 0 has to come last.
        scrollOffset = std::max(scrollOffset, minScroll + SCREEN_H);
        // A tally shorter than the screen has nothing to scroll: the wheel
        // never pushes the page below the top.
        scrollOffset = std::min(scrollOffset, 0);
    }
}
