// The crowd's judgement of the fight: its boo level, what it throws, and how it
// greets the end.
#include <cmath>
#include <iostream>

#include "shell/GameFlow.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "combat/Gladiator.h"
#include "core/Utility.h"
#include "gfx/ParticleManager.h"
#include "ludus/Actor.h"
#include "platform/Random.h"

// Moves the crowd's mood by one small step at most every 100 ms, and not during the first six
// seconds. At 0.01 a step, the boo volume needs about ten dull seconds to climb from 0 to 1.
void Battle::crowdMoodStep() {
    const std::int64_t now = gameFlow.gameTime;
    if (controlledGladiatorID < 0 || nextBooUpdate >= now || now <= 6000) return;
    // A dull fight is one where the steered gladiator has not attacked, or no blood flowed, for 5 s.
    const bool dull = lastAttackTime < now - 5000 || static_cast<std::int64_t>(lastBloodTime) < now - 5000;
    const float step = dull ? 0.01f : -0.01f;
    crowdBooVolume += step;
    crowdBooTrend += step;
    // Only the volume is held between 0 and 1. The trend has no limits, so it remembers how long
    // the fight has been dull after the volume has reached its top.
    crowdBooVolume = std::fmin(1.0f, std::fmax(0.0f, crowdBooVolume));
    soundManager.setCrowdBoo(crowdBooVolume);
    nextBooUpdate = now + 100;
    maxCrowdBooVolume = std::fmax(maxCrowdBooVolume, crowdBooVolume);
    if (crowdBooTrend > 2.5f && crowdBooVolume > 0.8f) {
        float v;
        if (crowdBooTrend <= 1.5f)
            v = 0.0f;
        else if (crowdBooTrend >= 5.0f)
            v = 1.0f;
        else
            v = (crowdBooTrend - 1.5f) / 3.5f;
        crowdThrowKind = CROWD_THROW_GARBAGE;
        // The longer the boredom, the quicker the throws: a trend of 3.25 gives v 0.5 and an
        // interval of 1500 ms, and from 5 upwards it is 250 ms.
        crowdThrowInterval = static_cast<int>(2500.0f - v * 2500.0f + 250.0f);
    } else {
        crowdThrowKind = -1;
    }
}

bool Battle::onFightingFloor(float x, float y) const {
    if (arenaIsEllipse) return arenaEllipse.contains(x, y);
    // Sorting the corners lets the box be stored in either direction. Points on the edge count as
    // floor.
    const float lx = static_cast<float>(std::min(arenaBox.x1, arenaBox.x2));
    const float hx = static_cast<float>(std::max(arenaBox.x1, arenaBox.x2));
    const float ly = static_cast<float>(std::min(arenaBox.y1, arenaBox.y2));
    const float hy = static_cast<float>(std::max(arenaBox.y1, arenaBox.y2));
    return x >= lx && x <= hx && y >= ly && y <= hy;
}

// Picks a landing point near the centre and a random direction, then walks outwards to find where
// in the stands the object starts. Other kinds, such as the -1 for no throwing, are ignored.
void Battle::crowdThrow(int kind) {
    if (kind != CROWD_THROW_GARBAGE && kind != CROWD_THROW_FLOWERS) return;
    float lx, ly;
    if (arenaIsEllipse) {
        lx = arenaEllipse.cx + static_cast<float>(gameRand() % 200 - 100);
        ly = arenaEllipse.cy + static_cast<float>(gameRand() % 200 - 100);
    } else {
        lx = static_cast<float>(arenaBox.x1 + (arenaBox.x2 - arenaBox.x1) / 2 + gameRand() % 140 - 70);
        ly = static_cast<float>(arenaBox.y1 + (arenaBox.y2 - arenaBox.y1) / 2 + gameRand() % 140 - 70);
    }
    float dx = static_cast<float>(gameRand()) / GAME_RAND_MAX * 200.0f - 100.0f;
    float dy = static_cast<float>(gameRand()) / GAME_RAND_MAX * 200.0f - 100.0f;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Scaling to length 1 makes each step below exactly 150 long, and the test avoids dividing by
    // zero.
    if (len != 0.0f) {
        dx /= len;
        dy /= len;
    }
    dx *= 150.0f;
    dy *= 150.0f;
    // Step out from the landing point until the start lies in the stands.
    float sx = lx + dx, sy = ly + dy;
    float ox = 0.0f, oy = 0.0f;
    bool found = false;
    // Tries six points, from 150 to 900 away from the landing point, and takes the first one off
    // the floor.
    for (int test = 0; test < 6; ++test) {
        if (!onFightingFloor(sx, sy)) {
            ox = static_cast<float>(static_cast<int>(sx));
            oy = static_cast<float>(static_cast<int>(sy));
            found = true;
            break;
        }
        sx += dx;
        sy += dy;
    }
    if (!found) ox = oy = 0.0f;
    const float tx = lx - sx, ty = ly - sy;
    if (kind == CROWD_THROW_GARBAGE)
        particleManager.spawnCrowdGarbage(ox, oy, 150.0f, tx, ty, 100.0f);
    else if (util.randomRange(0, 10) > 8)
        particleManager.spawnCrowdCoin(ox, oy, 150.0f, tx, ty, 100.0f);
    else
        particleManager.spawnCrowdRose(ox, oy, 150.0f, tx, ty, 100.0f);
}

// Judges by the loudest booing of the whole fight, not by the mood at its end. Above 0.5 brings
// garbage, up to 0.3 brings cheers, and anything between gets neither.
void Battle::crowdFinalReaction() {
    const std::int64_t now = gameFlow.gameTime;
    tallyStartTime = now + 1750;
    endPoseTime = now + 500;
    if (!userState.twitchEnabled && userState.twitterReplaysEnabled) replayStopTime = now + 1750;
    if (soundManager.ready) soundManager.stopBattleMusic();
    std::cout << " CROWD BOO VOLUME GOT TO: " << maxCrowdBooVolume << "\n";
    if (maxCrowdBooVolume > 0.5f) {
        std::cout << " THROWING GARBAGE - YOU sUCK maxCrowdBooVolume=" << maxCrowdBooVolume << "\n";
        nextCrowdThrow = 0;
        // Puts the tally off by two more seconds than usual, which leaves time for the throwing.
        tallyStartTime = now + 3750;
        crowdThrowKind = CROWD_THROW_GARBAGE;
        crowdThrowInterval = maxCrowdBooVolume > 0.8f ? 100 : 500;
        soundManager.crowdFinishBoo();
        const int host = gameFlow.battleHost;
        if ((host == ACTOR_LEGATE || host == ACTOR_MAGISTRATE) && actors[host] && actors[host]->present)
            actors[host]->changeTemperament(-1.0f, true);
    } else if (maxCrowdBooVolume <= 0.3f) {
        soundManager.crowdFinishCheer();
        // The statistic runs on across fights, so the value saved at the start is taken off: 1200
        // now and 800 then make 400, which passes the 300 needed and earns a reward of 40.
        const float blood =
            stats.slots[STAT_BLOOD_SPILLED].value - static_cast<float>(crowdBloodSpilledStart);
        std::cout << " blood spilled this match: " << blood
                  << "  crowdBloodSpilledStart:" << crowdBloodSpilledStart << "\n";
        if (blood > 300.0f) {
            std::cout << " THROWING COINS AND FLOWERS - WE HEART YOU\n";
            nextCrowdThrow = 0;
            tallyStartTime = now + 3750;
            crowdThrowKind = CROWD_THROW_FLOWERS;
            crowdThrowInterval = 150;
            rewards[REWARD_CROWD_FAVOUR] = static_cast<int>(blood) / 10;
        } else {
            std::cout << " NOT THROWING COINS AND FLOWERS - NOT ENOUGH BLOODSHED YOU LAZY FUCK.\n";
        }
    }
}
