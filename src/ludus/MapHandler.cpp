// The map of championship games: which places may be fought, which are won,
// and why the others stay locked.
#include <iostream>
#include <string>

#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/Stats.h"
#include "ludus/buttonHandler.h"
#include "ui/MI_Button.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

constexpr int UISPR_LOCKED = 47;
constexpr int UISPR_MAP_CHECKMARK = 85;

float ledger(int slot) {
    return stats.slots[slot].value;
}

// Empty when the place is open, else the reason it is locked.
std::string lockReason(int i) {
    // Cases 3 and 6 to 8 share this count: with 2 champions beaten only place 3 opens, and with 3
    // beaten 6, 7 and 8 open as well.
    const float beaten = ledger(STAT_TOTAL_BOSSES_BEATEN);
    switch (i) {
    case 0:
    case 1:
    case 2:
        return "";
    case 3:
        return beaten >= 2 ? "" : "LOCKED: Defeat at least 2 Regional Champions to Unlock.";
    case 4:
        // The float is widened before the comparison, so a stored 0.3f, about 0.30000001 as a
        // double, still passes.
        return static_cast<double>(ledger(STAT_LEGATE_FAVOUR)) >= 0.3
                   ? ""
                   : "LOCKED: You will need the Legate's assistance to negotiate this fight and he does not "
                     "favour you.";
    case 5:
        return static_cast<double>(ledger(STAT_MAGISTRATE_FAVOUR)) >= 0.3
                   ? ""
                   : "LOCKED: You will need the Magistrate's assistance to negotiate this fight and he does "
                     "not "
                     "favour you.";
    case 6:
    case 7:
    case 8:
        return beaten >= 3 ? "" : "LOCKED: Defeat at least 3 Regional Champions to Unlock.";
    // No stat is read here, so this place stays locked for as long as it is unbeaten.
    case GRAND_CHAMPIONSHIP_INDEX:
        return "LOCKED: The Final Championship will take place after one year's time.";
    default:
        return "LOCKED";
    }
}

void hideMap() {
    if (ui.forms[GS_MAP].exists) ui.forms[GS_MAP].hide();
}

} // namespace

// Brings each place's button in line with the battle table. It can be run again at any time, since
// it works from the current stats and beaten flags.
void updateMapLocations() {
    Form& map = ui.forms[GS_MAP];
    for (int i = 0; i < BOSS_BATTLE_COUNT; ++i) {
        const BossBattle& e = gameFlow.bossBattleSetup[i];
        // The cast gives null for a null item and for one that is not an MI_Button, and that place
        // is then skipped.
        auto* b = dynamic_cast<MI_Button*>(map.getItemByKey(e.mapKey));
        if (!b) continue;
        // A win is tested before the locks, so a beaten place keeps its checkmark even if its lock
        // condition no longer holds.
        if (e.beaten) {
            b->enabled = false;
            b->instantTooltip = true;
            b->researched = true;
            b->uiSprite = UISPR_MAP_CHECKMARK;
            b->tooltipDisabled = e.name + "\r" + e.champion + " was defeated here.\n";
            continue;
        }
        const std::string reason = lockReason(i);
        b->parentTreeKey = -1;
        b->parent = nullptr;
        if (reason.empty()) {
            b->enabled = true;
            b->uiSprite = -1;
        } else {
            b->enabled = false;
            // Built afresh from tooltipEnabled, so repeated updates do not pile up lock reasons.
            b->tooltipDisabled = b->tooltipEnabled + "\r\r" + reason;
            b->instantTooltip = true;
            b->uiSprite = UISPR_LOCKED;
        }
    }
}

void buttonHandler_map(int key) {
    if (key >= BTN_MAP_POS_1 && key <= BTN_MAP_POS_15) {
        for (int i = 0; i < BOSS_BATTLE_COUNT; ++i) {
            if (gameFlow.bossBattleSetup[i].mapKey != key) continue;
            hideMap();
            gameFlow.setupChampionshipBattle(i, true);
            return;
        }
        // Reached only when no entry has this key, because a match returns from inside the loop.
        std::cout << " ERROR: buttonHandler_map(" << key << ") bossID=" << -1
                  << " -- couldnt find bossID mapped to this key in gameState.bossBattleSetup[]\n ";
    } else if (key == BTN_MAP_CLOSE) {
        hideMap();
    }
}
