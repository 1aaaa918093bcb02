// The Legate's and the Magistrate's screens: bribes, exhibitions, patronage,
// secrets and their vendors. Both officials deal alike, with their own keys.
#include <algorithm>
#include <iostream>
#include <string>

#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/Stats.h"
#include "audio/SoundManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "core/Utility.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "ludus/buttonHandler.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// These are matched against Gladiator::owner in vendorHasSlaves and passed to
// openVendorGladiators, so both must agree on them.
constexpr int OWNER_LEGATE_VENDOR = 0;
constexpr int OWNER_MAGISTRATE_VENDOR = 1;

// One official's keys, stats and words.
struct OfficialDesk {
    int actor;
    int form;
    // Each bribe button is paired with the number box that holds the amount offered.
    int bribeCoin, coinBox, bribeWine, wineBox;
    int exhibition, marriage, patronage, sellSecret, blackmail, close;
    int favourBar, nameLabel, slaves;
    int vendorOwner;
    // Blackmail spends ownSecret, the secret about this official, while a sale spends otherSecret,
    // the one about his rival. The two desks therefore name the same two stats in opposite order.
    int ownSecret, otherSecret, patronageStat;
    // The staff member and the research that slow the growth of this official's bribe thresholds.
    int researcher, bribeResearch;
    const char* title;
    const char* coinThanks;
    const char* wineThanks;
};

// The values are matched to the fields by position. Most are plain ints, so two swapped entries
// could compile unnoticed and wire a button to the wrong action; keep the order of the struct.
const OfficialDesk legateDesk{ACTOR_LEGATE,
                              GS_LEGATE,
                              BTN_LEGATE_BRIBE_COIN,
                              NUMBOX_LEGATE_BRIBE_COIN,
                              BTN_LEGATE_BRIBE_WINE,
                              NUMBOX_LEGATE_BRIBE_WINE,
                              BTN_LEGATE_EXHIBITION,
                              BTN_LEGATE_ARRANGE_MARRIAGE,
                              BTN_LEGATE_PATRONAGE,
                              BTN_LEGATE_SELL_SECRET,
                              BTN_LEGATE_BLACKMAIL_SECRET,
                              BTN_LEGATE_CLOSE,
                              FVR_LEGATE,
                              LABEL_LEGATE_NAME,
                              BTN_LEGATE_SLAVES,
                              OWNER_LEGATE_VENDOR,
                              STAT_LEGATE_SECRET,
                              STAT_MAGISTRATE_SECRET,
                              STAT_LEGATE_PATRONAGE,
                              ACTOR_EMPTOR,
                              BTN_EMPTOR_MONETIZE_LEGATE_BRIBE,
                              "The Legate",
                              "Thanks... I guess.",
                              "Ah... a gift?"};

const OfficialDesk magistrateDesk{ACTOR_MAGISTRATE,
                                  GS_MAGISTRATE,
                                  BTN_MAGISTRATE_BRIBE_COIN,
                                  NUMBOX_MAGISTRATE_BRIBE_COIN,
                                  BTN_MAGISTRATE_BRIBE_WINE,
                                  NUMBOX_MAGISTRATE_BRIBE_WINE,
                                  BTN_MAGISTRATE_EXHIBITION,
                                  BTN_MAGISTRATE_ARRANGE_MARRIAGE,
                                  BTN_MAGISTRATE_PATRONAGE,
                                  BTN_MAGISTRATE_SELL_SECRET,
                                  BTN_MAGISTRATE_BLACKMAIL_SECRET,
                                  BTN_MAGISTRATE_CLOSE,
                                  FVR_MAGISTRATE,
                                  LBL_MAGISTRATE_NAME,
                                  BTN_MAGISTRATE_SLAVES,
                                  OWNER_MAGISTRATE_VENDOR,
                                  STAT_MAGISTRATE_SECRET,
                                  STAT_LEGATE_SECRET,
                                  STAT_MAGISTRATE_PATRONAGE,
                                  ACTOR_VINTNER,
                                  BTN_VINTNER_MONETIZE_MAGISTRATE_BRIBE,
                                  "The Magistrate",
                                  "Gratitude... I suppose.",
                                  "Gratitude... I suppose."};

bool isLegate(const OfficialDesk& d) {
    return d.actor == ACTOR_LEGATE;
}

float ledger(int slot) {
    return stats.slots[slot].value;
}

// May be null, so callers test the result before using it.
Actor* official(const OfficialDesk& d) {
    return actors[d.actor];
}

const ALLEGRO_COLOR brown{100 / 255.0f, 60 / 255.0f, 20 / 255.0f, 1.0f};

// Turns off only the buttons whose availability depends on game state. The bribe controls and the
// close button are left alone, so the desk can still be closed.
void disableDesk(const OfficialDesk& d) {
    Form& f = ui.forms[d.form];
    for (int key : {d.sellSecret, d.blackmail, d.marriage, d.exhibition, d.patronage, d.slaves})
        f.setEnabledByKey(key, false);
}

// Stops at the first match. Empty slots, inactive gladiators and those dying or dead do not count,
// so a vendor left with only these has his button disabled.
bool vendorHasSlaves(int owner) {
    for (Gladiator* g : gladiators)
        if (g && g->owner == owner && g->active && g->currentState != GLAD_DYING &&
            g->currentState != GLAD_DEAD)
            return true;
    return false;
}

// Starts from all conditional buttons off, then turns on those whose conditions hold now. Whatever
// changes a secret, a patronage or the wine stock should be followed by this, or the form shows
// stale choices.
void refreshDesk(const OfficialDesk& d) {
    Actor* a = official(d);
    if (!a) return;
    disableDesk(d);
    Form& f = ui.forms[d.form];
    f.setValByKey(d.favourBar, a->temperament);
    f.setTxtByKey(d.nameLabel, a->name);

    const float wine = ledger(STAT_RES_WINE);
    f.setValByKey(d.wineBox, 0);
    f.setMaxByKey(d.wineBox, wine);
    if (wine > 0) f.setValByKey(d.wineBox, 1);
    // Offers just enough to meet the threshold, or the whole stock if that is less: with a
    // wineBribe of 8, a stock of 20 presets 8 and a stock of 5 presets 5.
    f.setValByKey(d.wineBox, std::min(wine, static_cast<float>(a->wineBribe)));
    f.setEnabledByKey(d.wineBox, wine > 0);
    f.setEnabledByKey(d.bribeWine, wine > 0);

    if (vendorHasSlaves(d.vendorOwner)) f.setEnabledByKey(d.slaves, true);
    if (ledger(d.ownSecret) > 0) f.setEnabledByKey(d.blackmail, true);
    if (ledger(d.otherSecret) > 0) f.setEnabledByKey(d.sellSecret, true);
    // Only the Legate's desk can enable marriage, and only while the daughter lives and is
    // unmarried.
    if (isLegate(d) && ledger(STAT_DAUGHTER_ALIVE) > 0 && ledger(STAT_DAUGHTER_MARRIED) <= 0)
        f.setEnabledByKey(d.marriage, true);
    // A negative stat means no patronage yet. patronage() stores the gladiator's id there, and
    // since 0 is a valid id, the test has to be below zero rather than zero or less.
    if (ledger(STAT_HAS_GLADIATORS) > 0 && ledger(d.patronageStat) < 0) f.setEnabledByKey(d.patronage, true);
    if (isLegate(d)) {
        std::cout << " stats.get(STAT_LEGATE_PATRONAGE) =" << ledger(STAT_LEGATE_PATRONAGE) << "\n";
        std::cout << " stats.get(STAT_HAS_GLADIATORS) =" << ledger(STAT_HAS_GLADIATORS) << "\n";
        std::cout << "gladiator patron id: " << a->patronGladiator << "\n";
    }
    // Enabled without a condition; the check on remaining days is made in exhibition() when the
    // button is pressed.
    f.setEnabledByKey(d.exhibition, true);
}

// Goes through the public refresh functions, which lead back to refreshDesk with the matching
// desk.
void refresh(const OfficialDesk& d) {
    if (isLegate(d))
        refreshLegateForm();
    else
        refreshMagistrateForm();
}

// Takes the coin first and judges the offer afterwards, so an offer below the threshold is spent
// without raising favour. Each way out refreshes the desk.
void bribeCoin(const OfficialDesk& d) {
    if (isLegate(d)) std::cout << "BTN_LEGATE_BRIBE_COIN\n";
    Form& f = ui.forms[d.form];
    // An official who exists but is not present is treated like a missing one.
    Actor* a = official(d) && official(d)->present ? official(d) : nullptr;
    const float amount = f.getValByKey(d.coinBox);
    if (!a || amount <= 0) {
        if (!a)
            std::cout << " could not reward coin: actor_legate doesnt exist?\n";
        else if (isLegate(d))
            std::cout
                << " could not bribe coin: value of NUMBOX_LEGATE_BRIBE_COIN is not greater than zero\n";
        else
            std::cout
                << " could not bribe coin: value of NUMBOX ACTOR_MAGISTRATE _BRIBE_COIN is not greater than "
                   "zero\n";
        refresh(d);
        return;
    }
    if (isLegate(d))
        std::cout << "NUMBOX_LEGATE_BRIBE_COIN = " << amount
                  << "  (which is bigger than zero which is good.)\n";
    // A result of 0 is taken as a failed payment, and nothing about the official changes.
    if (stats.increment(-amount, STAT_RES_COIN, true) == 0) {
        std::cout << " could not bribe coin: stats.decrement returned 0\n";
        refresh(d);
        return;
    }
    if (isLegate(d)) std::cout << "stats.decrement worked  (which is good.)\n";
    // Kept as a separate copy because a->coinBribe is raised below.
    const float threshold = static_cast<float>(a->coinBribe);
    if (amount >= threshold) {
        a->changeTemperament(1.0f, true);
        // Meeting the threshold earns one step of favour and exceeding it earns a second: against
        // 64, an offer of 64 gives one and 65 gives two.
        if (amount > threshold) a->changeTemperament(1.0f, true);
        if (staffResearched(d.researcher, d.bribeResearch)) {
            // Capping before the increase keeps the Legate's researched threshold at 96 or less:
            // 100 is cut to 64 and then becomes 96.
            if (isLegate(d)) a->coinBribe = std::min(a->coinBribe, 64);
            // The fraction is dropped, so 25 becomes 37; without the research it would double to
            // 50.
            a->coinBribe = static_cast<int>(a->coinBribe * 1.5f);
        } else {
            a->coinBribe *= 2;
        }
        if (isLegate(d))
            std::cout << " bribe went through and our threshhold is increased to: " << a->coinBribe << "\n";
    } else {
        std::cout << " wasnt enough bribe to make a differnce.\n";
        a->popText(d.coinThanks, brown);
    }
    // Read again after the payment so that the box cannot offer more than is left. refreshDesk
    // sets up only the wine controls, so the coin limits have to be set here.
    const float coin = ledger(STAT_RES_COIN);
    f.setMaxByKey(d.coinBox, coin);
    if (coin <= 0) {
        f.setEnabledByKey(d.coinBox, false);
        f.setEnabledByKey(d.bribeCoin, false);
    }
    refresh(d);
}

// Follows the same course as bribeCoin: check, pay, compare with the threshold, then refresh. Wine
// below the threshold is used up too, and only draws a remark.
void bribeWine(const OfficialDesk& d) {
    Form& f = ui.forms[d.form];
    Actor* a = official(d) && official(d)->present ? official(d) : nullptr;
    const float amount = f.getValByKey(d.wineBox);
    if (!a) {
        std::cout << (isLegate(d) ? " could not reward wine: actor_legate doesnt exist?\n"
                                  : " could not reward wine: actor_magistrate doesnt exist?\n");
        refresh(d);
        return;
    }
    if (amount <= 0) {
        std::cout << " could not bribe wine: value of NUMBOX_LEGATE_BRIBE_WINE is not greater than zero\n";
        refresh(d);
        return;
    }
    if (stats.increment(-amount, STAT_RES_WINE, true) == 0) {
        std::cout << " could not bribe wine: stats.decrement returned 0\n";
        refresh(d);
        return;
    }
    const float threshold = static_cast<float>(a->wineBribe);
    if (amount >= threshold) {
        a->changeTemperament(1.0f, true);
        if (amount > threshold) a->changeTemperament(1.0f, true);
        const bool researched = staffResearched(d.researcher, d.bribeResearch);
        // With the research the wine threshold stays where it is; without it the threshold
        // doubles.
        const float multiplier = researched ? 1.0f : 2.0f;
        if (researched && !isLegate(d)) a->coinBribe = std::min(a->coinBribe, 64);
        // A threshold of 256 or more is set to 256 and grows no further; a lower one is
        // multiplied, so 64 becomes 128 without the research.
        a->wineBribe = a->wineBribe >= 256 ? 256 : static_cast<int>(a->wineBribe * multiplier);
    } else {
        a->popText(d.wineThanks, brown);
    }
    const float wine = ledger(STAT_RES_WINE);
    f.setMaxByKey(d.wineBox, wine);
    if (wine <= 0) {
        f.setEnabledByKey(d.wineBox, false);
        f.setEnabledByKey(d.bribeWine, false);
    }
    refresh(d);
}

void hideDesk(const OfficialDesk& d) {
    if (isLegate(d))
        ui.hideForm(d.form);
    else if (ui.forms[d.form].exists)
        ui.forms[d.form].hide();
}

// The desk closes first, so it is gone even when the exhibition is refused. With one day or less
// remaining, only the denied sound plays.
void exhibition(const OfficialDesk& d) {
    hideDesk(d);
    if (ludus.daysUntilEnd > 1)
        gameFlow.generateNextBattle(0, false, d.actor, 0, 0);
    else
        soundManager.ui(SND_BUTTON_CLICK_DENIED);
}

// Ties a random unpatroned gladiator to this official. A cool official or the lack of a suitable
// gladiator ends the attempt and costs a step of favour.
void patronage(const OfficialDesk& d) {
    Actor* a = official(d) && official(d)->present ? official(d) : nullptr;
    if (!a || ledger(STAT_HAS_GLADIATORS) <= 0) return;
    if (a->temperament <= 0.2f) {
        a->changeTemperament(-1.0f, true);
        a->popText("Not really interested.", al_map_rgb(200, 20, 20));
        refresh(d);
        return;
    }
    const int id = gladiatorManager.getRandomUnpatronedGladiator();
    // The id is range checked before it indexes the array, so a negative result from the search
    // ends up as null, just like an empty slot.
    Gladiator* g = id >= 0 && id < MAX_GLADIATORS ? gladiators[id] : nullptr;
    if (!g) {
        std::cout << "gladiatorManager couldnt find suitable gladiator...\n";
        a->changeTemperament(-1.0f, true);
        refresh(d);
        return;
    }
    std::cout << "legate patron gladiatorID: " << id << "\n";
    // The bond is recorded in three places that must agree: the gladiator's patron, the official's
    // patronGladiator and the patronage stat. The stat is what keeps refreshDesk from enabling the
    // button again.
    g->patron = d.actor;
    a->patronGladiator = id;
    a->changeTemperament(1.0f, true);
    stats.set(static_cast<float>(id), d.patronageStat);
    hideDesk(d);
    // Centre of the message box, which spans 200 to 440 across and 50 to 250 down.
    const int cx = 320, cy = 180;
    ui.infoBox.setup(
        cx - 120, cy - 130, cx + 120, cy + 70,
        a->name + " has agreed to become a patron of your ludus!\r\rHe has adopted " + g->name + " of " +
            g->province + " \r\r " + d.title +
            " will be responsible for this gladiator's food and water until the day that he dies "
            "on the field of battle.");
    ui.infoBox.show();
    // Hands control to the message box; the desk was hidden above so that the two do not overlap.
    gameFlow.state = GS_LUDUS_INFOBOX;
}

// Sells this official a secret about his rival, for coin and one step of favour.
void sellSecret(const OfficialDesk& d) {
    Actor* a = official(d);
    if (!a || ledger(d.otherSecret) <= 0) return;
    stats.increment(-1.0f, d.otherSecret, true);
    if (!isLegate(d)) gameFlow.calculateProgress();
    // The wine threshold doubles as a measure of what he can pay, held between 1 and 200: a
    // wineBribe of 256 adds 200 to the random part.
    const int pay = util.randomRange(3, 35) + static_cast<int>(std::clamp(a->wineBribe, 1, 200));
    stats.increment(static_cast<float>(pay), STAT_RES_COIN, true);
    a->changeTemperament(1.0f, true);
    refresh(d);
}

// Uses a secret against the official himself. It can pay more than a sale, as it grows with game
// progress and has higher limits, but it costs five steps of favour.
void blackmail(const OfficialDesk& d) {
    Actor* a = official(d);
    if (!a || ledger(d.ownSecret) <= 0) return;
    stats.increment(-1.0f, d.ownSecret, true);
    // Comes before the payment is worked out, since that reads gameFlow.gameProgress.
    if (!isLegate(d)) gameFlow.calculateProgress();
    // With progress 0.5, a roll of 40 and a wineBribe of 64, the pay is 50 + 40 + 64 = 154 coins.
    const int pay = static_cast<int>(100.0f * gameFlow.gameProgress + util.randomRange(3, 75) +
                                     static_cast<int>(std::clamp(a->wineBribe, 1, 500)));
    stats.increment(static_cast<float>(pay), STAT_RES_COIN, true);
    for (int i = 0; i < 5; ++i)
        a->changeTemperament(-1.0f, true);
    refresh(d);
}

// Compares in a chain of ifs because the keys are fields of the desk, not constants a switch could
// use. A key that matches none of them does nothing.
void handleDesk(const OfficialDesk& d, int key) {
    if (key == d.bribeCoin)
        bribeCoin(d);
    else if (key == d.bribeWine)
        bribeWine(d);
    else if (key == d.exhibition)
        exhibition(d);
    else if (key == d.patronage)
        patronage(d);
    else if (key == d.sellSecret)
        sellSecret(d);
    else if (key == d.blackmail)
        blackmail(d);
    else if (key == d.close)
        hideDesk(d);
    else if (key == d.slaves)
        openVendorGladiators(d.vendorOwner);
}

} // namespace

void disableLegateButtons() {
    disableDesk(legateDesk);
}

void disableMagistrateButtons() {
    disableDesk(magistrateDesk);
}

void refreshLegateForm() {
    refreshDesk(legateDesk);
}

void refreshMagistrateForm() {
    refreshDesk(magistrateDesk);
}

// The three equipment shops are opened only from the Legate's screen, so their keys are handled
// here and the rest go to the shared desk code.
void buttonHandler_legate(int key) {
    switch (key) {
    case BTN_LEGATE_WEAPONS:
        openVendorInventory(EQTYPE_WEAPON);
        return;
    case BTN_LEGATE_ARMOUR:
        openVendorInventory(EQTYPE_ARMOUR);
        return;
    case BTN_LEGATE_SHIELD:
        openVendorInventory(EQTYPE_SHIELD);
        return;
    default:
        handleDesk(legateDesk, key);
    }
}

void buttonHandler_magistrate(int key) {
    handleDesk(magistrateDesk, key);
}
