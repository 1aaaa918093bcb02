/*
 * Tests the gladiator manager through the global tables it works on: the gladiators, the equipment
 * instances, the school, the officials and the stats ledger. The ids it returns are indices into
 * the gladiator table, so a test creates a fighter, looks it up by id and checks what the call
 * left in the other tables. The manager and these tables are shared, so steps inside a test build
 * on one another and their order matters. Where code draws at random, tests either fix the seed,
 * accept a range or leave a single candidate. Captured standard output shows which path a call
 * took when the result alone does not tell.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "shell/Stats.h"
#include "shell/WordLists.h"
#include "combat/CombatFixture.h"
#include "ludus/Actor.h"

namespace {
class Manager : public CombatTest {
  protected:
    // Counts slots, not pieces: a two-handed weapon is reported by both hands, so a single sword
    // gives 2.
    int slotsWearing(const Gladiator& g, int equipmentID) {
        int count = 0;
        for (int slot = 0; slot < MAX_SLOTS; slot++)
            count += g.getEquipmentIDInSlot(slot) == equipmentID ? 1 : 0;
        return count;
    }
};
} // namespace

TEST_F(Manager, CreationFillsTheFirstFreeSlotUntilTheTableIsFull) {
    // Slot k gets position (k, 2k), so slot 9 must later read (9, 18). ASSERT stops the test here,
    // since the refusals below mean nothing unless the table is full.
    for (int k = 0; k < MAX_GLADIATORS; k++)
        ASSERT_EQ(gladiatorManager.createGladiator(k, 2 * k, 2, STYLE_DEFAULT, 0, 0, 0), k);
    Gladiator* before = gladiators[0];
    EXPECT_TRUE(before->active);
    EXPECT_FLOAT_EQ(gladiators[9]->x, 9.0f);
    EXPECT_FLOAT_EQ(gladiators[9]->y, 18.0f);
    // Taken with the table full and compared again after the refusals: a creator that picked gear
    // before finding no slot would raise this number.
    int used = inUseCount();

    testing::internal::CaptureStdout();
    // Asks for full progress on a styled fighter, the case that would take the most gear if the
    // refusal came too late.
    EXPECT_EQ(gladiatorManager.createGladiator(0, 0, 2, STYLE_THRAEX, 1, 1, 1), -1);
    EXPECT_EQ(gladiatorManager.createPlayerGladiator(0, 0), -1);
    EXPECT_EQ(gladiatorManager.createOutfittedGladiator(0, 0, 2, 5), -1);
    EXPECT_EQ(gladiatorManager.startBoss(0, 0), -1);
    EXPECT_EQ(gladiatorManager.startLion(0, 0, 12), -1);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(" couldnt start a lion.\n"), std::string::npos);
    EXPECT_EQ(gladiators[0], before);
    EXPECT_EQ(inUseCount(), used);

    // A slot is free again once its gladiator is ended.
    gladiatorManager.endGladiator(42);
    // Slot 42 is the one gap in a full table, so the first-free search has to return exactly that.
    EXPECT_EQ(gladiatorManager.createGladiator(0, 0, 2, STYLE_DEFAULT, 0, 0, 0), 42);
}

TEST_F(Manager, WhichInactiveRecordsEachCreatorMayReuse) {
    struct Case {
        const char* what;
        bool setupDone, garbage;
        bool gladiator, outfitted, lion, boss;
    };
    // After the two state flags come the creators that may reuse such a record. The outfitted and
    // boss creators take an inactive record in each state, while the plain and lion creators take
    // it just when it was never set up.
    const Case cases[] = {
        {"never set up", false, false, true, true, true, true},
        {"set up, inactive", true, false, false, true, false, true},
        {"dead, awaiting collection", true, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        auto check = [&](const char* creator, bool reuses, auto create) {
            // Start from an empty table for each creator, so the planted record in slot 0 is the
            // only one that can influence the choice.
            gladiatorManager.cleanup();
            auto* old = new Gladiator();
            old->setupDone = c.setupDone;
            old->canBeGarbageCollected = c.garbage;
            // The table takes over the raw pointer; the test never deletes it.
            gladiators[0] = old;
            int id = create();
            EXPECT_EQ(id == 0, reuses) << c.what << " / " << creator;
            // The pointer is compared only after a refusal. On reuse the test leaves open whether
            // the record is refilled in place or replaced by a new one.
            if (!reuses) EXPECT_EQ(gladiators[0], old) << c.what << " / " << creator;
        };
        check("createGladiator", c.gladiator,
              [] { return gladiatorManager.createGladiator(0, 0, 2, STYLE_DEFAULT, 0, 0, 0); });
        check("createOutfittedGladiator", c.outfitted,
              [] { return gladiatorManager.createOutfittedGladiator(0, 0, 2, 0); });
        check("startLion", c.lion, [] { return gladiatorManager.startLion(0, 0, 12); });
        check("startBoss", c.boss, [] { return gladiatorManager.startBoss(0, 0); });
    }
}

TEST_F(Manager, StyledGladiatorsClimbTheirUpgradePaths) {
    struct Case {
        int style;
        float weapon, shield, armour;
        int weaponHand, shieldHand, alternate, helm, torso, skirt;
    };
    // 38 is what an empty slot reports, as the row with zero progress shows. Full progress selects
    // index n - 1, the end of a path, so helm 13 of 14 is piece 113. At 0.5 the helm index is 13 x
    // 0.5 = 6.5, cut to 6, which is piece 120. The Retiarius row shows that piece 126 comes with
    // the style even at zero progress.
    const Case cases[] = {
        {STYLE_THRAEX, 1, 1, 1, 163, 144, 38, 113, 182, 93},
        {STYLE_THRAEX, 0, 0, 0, 38, 38, 38, 38, 38, 38},
        // Index trunc((n - 1) x progress): blade 1 of 4, helm 6 of 14, torso 5 of 12, skirt 6 of 14;
        // a progress of 0.001 or less gives nothing.
        {STYLE_THRAEX, 0.5f, 0.0005f, 0.5f, 132, 38, 38, 120, 176, 87},
        {STYLE_RETIARIUS, 0, 0, 0, 38, 38, 126, 38, 38, 38},
        // Murmillo: a second blade instead of a shield.
        {STYLE_MURMILLO, 0.5f, 1, 0, 165, 165, 38, 38, 38, 38},
    };
    for (const Case& c : cases) {
        int id = gladiatorManager.createGladiator(0, 0, 2, c.style, c.weapon, c.shield, c.armour);
        ASSERT_GE(id, 0);
        Gladiator& g = *gladiators[id];
        EXPECT_EQ(g.fightingStyle, c.style);
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_WEAPON_HAND), c.weaponHand) << c.style << " " << c.weapon;
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_SHIELD_HAND), c.shieldHand) << c.style << " " << c.weapon;
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_ALTERNATE), c.alternate) << c.style;
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_HELM), c.helm) << c.style << " " << c.armour;
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_TORSO_HIGH), c.torso) << c.style << " " << c.armour;
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_TORSO_LOW), c.skirt) << c.style << " " << c.armour;
        for (int slot = 0; slot < MAX_SLOTS; slot++) {
            int instance = g.equipmentSlots[slot];
            // Empty slots all point at one shared instance that belongs to nobody in particular,
            // so only real pieces must carry the creator's owner number.
            if (instance != noneInstance) EXPECT_EQ(equipmentInstance[instance].owner, 2);
        }
        gladiatorManager.endGladiator(id);
    }

    // A second two-handed sword finds no hand: it goes back to the pool rather than being lost.
    emptyPool();
    // The pool was emptied just before, so the count below covers this gladiator alone. Shield
    // progress is 0, yet the style still tries for a second blade.
    int id = gladiatorManager.createGladiator(0, 0, 2, STYLE_MURMILLO, 1, 0, 0);
    ASSERT_GE(id, 0);
    // One instance of 101 fills both hands. If the refused second sword stayed in use, the count
    // that follows would be 3 instead of 2.
    EXPECT_EQ(slotsWearing(*gladiators[id], 101), 2);
    EXPECT_EQ(inUseCount(), 2); // the empty-slot piece and the sword
}

TEST_F(Manager, OutfitsByNumber) {
    struct Case {
        int outfit;
        int weaponHand, shieldHand;
    };
    // Outfits 0 and 9 both leave the hands empty, and 1 gives a blade without a shield. Outfit 2
    // is left out of this table because its shield is checked by type below, not by a fixed id.
    for (const Case c :
         {Case{0, 38, 38}, Case{1, 165, 38}, Case{3, 165, 69}, Case{4, 165, 69}, Case{9, 38, 38}}) {
        int id = gladiatorManager.createOutfittedGladiator(5, 6, 4, c.outfit);
        ASSERT_GE(id, 0);
        const Gladiator& g = *gladiators[id];
        EXPECT_EQ(g.owner, 4);
        // Outfitted fighters must not yield, unlike those from createGladiator, for whom it is a
        // matter of chance.
        EXPECT_FALSE(g.willYield);
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_WEAPON_HAND), c.weaponHand) << c.outfit;
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_SHIELD_HAND), c.shieldHand) << c.outfit;
        gladiatorManager.endGladiator(id);
    }

    int id = gladiatorManager.createOutfittedGladiator(0, 0, 4, 2);
    ASSERT_GE(id, 0);
    EXPECT_EQ(equipment[gladiators[id]->getEquipmentIDInSlot(SLOT_SHIELD_HAND)].type, EQTYPE_SHIELD);

    // Outfit 5 draws its pieces at random. Twenty fixed seeds cover many draws and keep a failure
    // repeatable; the seed is printed with each failed check.
    for (unsigned seed = 1; seed <= 20; seed++) {
        gameSrand(seed);
        testing::internal::CaptureStdout();
        int full = gladiatorManager.createOutfittedGladiator(0, 0, 4, 5);
        std::string log = testing::internal::GetCapturedStdout();
        ASSERT_GE(full, 0);
        const Gladiator& g = *gladiators[full];
        EXPECT_NE(g.getEquipmentIDInSlot(SLOT_WEAPON_HAND), EQUIPMENT_NONE) << seed;
        EXPECT_NE(g.getEquipmentIDInSlot(SLOT_HELM), EQUIPMENT_NONE) << seed;
        EXPECT_NE(g.getEquipmentIDInSlot(SLOT_TORSO_HIGH), EQUIPMENT_NONE) << seed;
        EXPECT_NE(g.getEquipmentIDInSlot(SLOT_TORSO_LOW), EQUIPMENT_NONE) << seed;
        EXPECT_NE(g.getEquipmentIDInSlot(SLOT_LEFT_LEG), EQUIPMENT_NONE) << seed;
        // One pauldron pick, worn on both arms.
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_LEFT_ARM), g.getEquipmentIDInSlot(SLOT_RIGHT_ARM)) << seed;
        EXPECT_NE(g.getEquipmentIDInSlot(SLOT_LEFT_ARM), EQUIPMENT_NONE) << seed;
        EXPECT_NE(log.find("Outfitting "), std::string::npos);
        // Ending the fighter each round frees its slot, so the loop does not depend on how much
        // room the table has.
        gladiatorManager.endGladiator(full);
    }
}

TEST_F(Manager, OutfitFiveFallsBackToAGladius) {
    std::vector<int> weapons = equipmentManager.listWeapons;
    // Remembered separately because the fallback piece is switched on by hand below, whatever its
    // state was before.
    const bool fallbackEnabled = equipment[165].enabled;
    for (int id : weapons)
        equipment[id].enabled = false;
    equipment[165].enabled = true; // the fallback itself is in play
    // The three candidates left to draw from do not include 165, so a gladius in the hand can only
    // have come from the fallback.
    equipmentManager.listWeapons = {68, 99, 100};
    testing::internal::CaptureStdout();
    int id = gladiatorManager.createOutfittedGladiator(0, 0, 4, 5);
    std::string log = testing::internal::GetCapturedStdout();
    // The shared tables are put back before the first ASSERT, because a failing ASSERT leaves the
    // test at once and would skip the restoring for whatever runs next.
    equipment[165].enabled = fallbackEnabled;
    for (int w : weapons)
        equipment[w].enabled = true;
    equipmentManager.listWeapons = weapons;
    ASSERT_GE(id, 0);
    EXPECT_EQ(gladiators[id]->getEquipmentIDInSlot(SLOT_WEAPON_HAND), 165);
    // The log tells the two paths apart: the fallback line must appear and the text of a regular
    // weapon pick must not.
    EXPECT_NE(log.find("FALLBACK - Outfitting "), std::string::npos) << log;
    EXPECT_EQ(log.find("with weapon type"), std::string::npos) << log;

    // The net is a weapon pick that leaves the hand empty: the gladius follows.
    equipmentManager.listWeapons = {126};
    id = gladiatorManager.createOutfittedGladiator(0, 0, 4, 5);
    equipmentManager.listWeapons = weapons;
    EXPECT_EQ(gladiators[id]->getEquipmentIDInSlot(SLOT_ALTERNATE), 126);
    EXPECT_EQ(gladiators[id]->getEquipmentIDInSlot(SLOT_WEAPON_HAND), 165);
}

TEST_F(Manager, PlayerCharacterBossesAndLions) {
    int me = gladiatorManager.createPlayerGladiator(10, 20);
    ASSERT_GE(me, 0);
    const Gladiator& player = *gladiators[me];
    EXPECT_EQ(player.name, "VELMOR");
    EXPECT_TRUE(player.isPlayerCharacter);
    EXPECT_EQ(player.owner, localPlayerID);
    EXPECT_TRUE(player.inPlay);
    EXPECT_EQ(player.animationID, 13);
    EXPECT_EQ(player.voiceFolder, "Female/");
    EXPECT_EQ(player.getEquipmentIDInSlot(SLOT_WEAPON_HAND), 163);
    EXPECT_FLOAT_EQ(player.maxHP, 50.0f);
    EXPECT_FLOAT_EQ(player.agility, 25.0f);
    EXPECT_EQ(player.aiProficiency, 60);
    EXPECT_TRUE(player.techniques[TRAIN_CRIT] && player.techniques[TRAIN_WIND_SPRINT]);
    // Adding up the bools counts the layers that are on. The exact total of 7 also catches a stray
    // layer, which checking single indices would miss.
    int layersOn = 0;
    for (bool on : player.layerOn)
        layersOn += on;
    EXPECT_EQ(layersOn, 4 + 3); // body and three costume layers, plus the qama's three
    EXPECT_TRUE(player.layerOn[266] && player.layerOn[268]);

    int boss = gladiatorManager.startBoss(1, 2);
    ASSERT_GE(boss, 0);
    // The boss gets owner 11 without being told, while a lion takes its owner from the third
    // argument.
    EXPECT_EQ(gladiators[boss]->owner, 11);
    EXPECT_EQ(gladiators[boss]->creatureType, CREATURE_BOSS);
    EXPECT_TRUE(gladiators[boss]->active && gladiators[boss]->inPlay);

    int lion = gladiatorManager.startLion(3, 4, 12);
    ASSERT_GE(lion, 0);
    Gladiator& beast = *gladiators[lion];
    EXPECT_EQ(beast.creatureType, CREATURE_LION);
    EXPECT_EQ(beast.owner, 12);
    EXPECT_TRUE(beast.inPlay);
    // Lions wear nothing. The attempt to equip must leave the hand on the shared empty instance
    // and also detach the sword, or the piece would stay tied to an animal that cannot use it.
    int sword = piece(165);
    assignInstanceToGladiator(sword, lion, -1);
    beast.equip(sword, SLOT_WEAPON_HAND);
    EXPECT_EQ(beast.getInstanceInSlot(SLOT_WEAPON_HAND), noneInstance);
    EXPECT_EQ(equipmentInstance[sword].gladiatorID, -1);
}

TEST_F(Manager, YieldingDependsOnDifficultyAndOwner) {
    struct Case {
        float difficulty;
        int owner;
        int minYielders, maxYielders; // of 100
    };
    // At difficulty 0.9 nobody yields, whoever owns them. At 0.5 the ranges centre on 70 of 100
    // for owner 3 and 30 of 100 for owner 2, with 15 either way to allow for chance.
    for (const Case c :
         {Case{0.9f, 3, 0, 0}, Case{0.9f, 2, 0, 0}, Case{0.5f, 3, 55, 85}, Case{0.5f, 2, 15, 45}}) {
        userState.difficulty = c.difficulty;
        int yielders = 0;
        for (int k = 0; k < 100; k++) {
            int id = gladiatorManager.createGladiator(0, 0, c.owner, STYLE_DEFAULT, 0, 0, 0);
            ASSERT_GE(id, 0);
            yielders += gladiators[id]->willYield;
        }
        // Empties the table between cases; otherwise the four rounds would need room for 400
        // gladiators.
        gladiatorManager.cleanup();
        EXPECT_GE(yielders, c.minYielders) << c.difficulty << "/" << c.owner;
        EXPECT_LE(yielders, c.maxYielders) << c.difficulty << "/" << c.owner;
    }
}

TEST_F(Manager, OwnersAndTheLocalList) {
    int a = gladiatorManager.createGladiator(0, 0, 3, STYLE_DEFAULT, 0, 0, 0);
    int b = gladiatorManager.createGladiator(0, 0, 2, STYLE_DEFAULT, 0, 0, 0);
    // Owner 3 is the local school, so a is listed and b, owned by 2, is not.
    EXPECT_EQ(gladiatorManager.localPlayerGladiators, std::list<int>{a});

    // Already listed: nothing changes, not even the owner field.
    gladiators[a]->owner = 7;
    gladiatorManager.setGladiatorOwner(a, 3);
    // The 7 was planted by hand: had the call gone past its check of the list, the field would
    // read 3 again.
    EXPECT_EQ(gladiators[a]->owner, 7);
    EXPECT_EQ(gladiatorManager.localPlayerGladiators.size(), 1u);

    // Ownership and list must move together: b joins as its owner becomes 3, and a leaves as its
    // owner becomes 2.
    gladiatorManager.setGladiatorOwner(b, 3);
    gladiatorManager.setGladiatorOwner(a, 2);
    EXPECT_EQ(gladiatorManager.localPlayerGladiators, std::list<int>{b});
    EXPECT_EQ(gladiators[a]->owner, 2);
    // Owner 14 is refused, and so are ids outside the table. After all three calls b is still
    // listed and still owned by 3.
    gladiatorManager.setGladiatorOwner(b, 14);
    gladiatorManager.setGladiatorOwner(-1, 3);
    gladiatorManager.setGladiatorOwner(200, 3);
    EXPECT_EQ(gladiatorManager.localPlayerGladiators, std::list<int>{b});
    EXPECT_EQ(gladiators[b]->owner, 3);

    // Make the places that can refer to b do so: a training spot, the selection, the controlled id
    // and a piece of gear. Ending b must clear them, or the selection would keep a pointer to a
    // gladiator that is gone.
    ludus.trainingSpots[2].occupied = true;
    ludus.trainingSpots[2].gladiatorID = b;
    ludus.selectedGladiator = gladiators[b];
    controlledGladiatorID = b;
    int sword = piece(165);
    assignInstanceToGladiator(sword, b, -1);
    gladiatorManager.endGladiator(b);
    EXPECT_EQ(gladiators[b], nullptr);
    EXPECT_TRUE(gladiatorManager.localPlayerGladiators.empty());
    EXPECT_FALSE(ludus.trainingSpots[2].occupied);
    EXPECT_EQ(ludus.trainingSpots[2].gladiatorID, -1);
    EXPECT_EQ(ludus.selectedGladiator, nullptr);
    EXPECT_EQ(controlledGladiatorID, -1);
    // The sword stays in the school's inventory.
    EXPECT_TRUE(equipmentInstance[sword].inUse);
    EXPECT_EQ(equipmentInstance[sword].owner, 3);
    EXPECT_EQ(equipmentInstance[sword].gladiatorID, -1);

    // Ending b twice reports an empty slot. The log is compared whole, so it also proves that the
    // ids just outside the table, -1 and MAX_GLADIATORS, are ignored without a message.
    testing::internal::CaptureStdout();
    gladiatorManager.endGladiator(b);
    gladiatorManager.endGladiator(-1);
    gladiatorManager.endGladiator(MAX_GLADIATORS);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "GladiatorManager::endGladiator(" + std::to_string(b) + " );\n\t ERROR - gladiators[" +
                       std::to_string(b) + "] IS NULL;\n");

    // Two fighters of the same owner, so a search that stopped at the first match would leave one
    // behind and fail the loop below.
    gladiatorManager.createGladiator(0, 0, 11, STYLE_DEFAULT, 0, 0, 0);
    gladiatorManager.createGladiator(0, 0, 11, STYLE_DEFAULT, 0, 0, 0);
    gladiatorManager.endGladiatorsOf(11);
    for (Gladiator* g : gladiators)
        if (g) EXPECT_NE(g->owner, 11);
}

// Each pick has at most one valid candidate at the time of the call, which makes the random result
// certain.
TEST_F(Manager, RandomPicksAmongTheLocalGladiators) {
    EXPECT_EQ(gladiatorManager.getRandomUnpatronedGladiator(), -1);
    int only = gladiatorManager.createGladiator(0, 0, 3, STYLE_DEFAULT, 0, 0, 0);
    EXPECT_EQ(gladiatorManager.getRandomUnpatronedGladiator(), only);
    // The default style does not count as styled, so the only gladiator there is does not qualify.
    EXPECT_EQ(gladiatorManager.pickStyledGladiator(), -1);
    gladiators[only]->patron = 2;
    EXPECT_EQ(gladiatorManager.getRandomUnpatronedGladiator(), -1);

    // The lion belongs to owner 3 and so is on the local list. Given a style by hand, it passes
    // the styled pick but not the human one, and it is not offered as an unpatroned gladiator
    // either.
    int lion = gladiatorManager.startLion(0, 0, 3);
    gladiators[lion]->fightingStyle = STYLE_THRAEX;
    EXPECT_EQ(gladiatorManager.pickStyledGladiator(), lion);
    EXPECT_EQ(gladiatorManager.pickStyledHumanGladiator(), -1);
    EXPECT_EQ(gladiatorManager.getRandomUnpatronedGladiator(), -1);

    int styled = gladiatorManager.createGladiator(0, 0, 3, STYLE_MURMILLO, 0, 0, 0);
    EXPECT_EQ(gladiatorManager.pickStyledHumanGladiator(), styled);
    // Being out of play is enough to drop the last human candidate, even though he stays on the
    // list.
    gladiators[styled]->inPlay = false;
    EXPECT_EQ(gladiatorManager.pickStyledHumanGladiator(), -1);
}

TEST_F(Manager, FreedMenKeepTheFifteenMostValuable) {
    // Prices 3 + 20 x wins.
    auto freeOne = [](int wins, const std::string& name) {
        int id = gladiatorManager.createGladiator(0, 0, 3, STYLE_DEFAULT, 0, 0, 0);
        gladiators[id]->battlesWon = wins;
        gladiators[id]->name = name;
        gladiatorManager.addFreeMan(id);
        // The gladiator is ended right after being listed, so the roster entry has to hold its own
        // copy of name and price.
        gladiatorManager.endGladiator(id);
    };
    // Freed from cheapest to dearest, so each newcomer must move ahead of all the earlier ones.
    // The list ends up running from 15 wins (323) down to 1 win (23).
    for (int k = 1; k <= 15; k++)
        freeOne(k, "man" + std::to_string(k));
    ASSERT_EQ(gladiatorManager.freeMen.size(), 15u);
    EXPECT_EQ(gladiatorManager.freeMen.front().price, 3 + 20 * 15);
    EXPECT_EQ(gladiatorManager.freeMen.back().name, "man1");

    // With no wins the price is 3, below man1's 23, so a full list turns him away.
    freeOne(0, "cheapest");
    EXPECT_EQ(gladiatorManager.freeMen.size(), 15u);
    EXPECT_EQ(gladiatorManager.freeMen.back().name, "man1");
    // Eight wins price him at 163. He goes in, and man1 at 23 drops off the end, leaving man2 at
    // 43 as the last.
    freeOne(8, "second eight");
    EXPECT_EQ(gladiatorManager.freeMen.back().name, "man2");
    // Equal prices keep the order they were freed in.
    auto it = gladiatorManager.freeMen.begin();
    while (it->name != "man8")
        ++it;
    EXPECT_EQ((++it)->name, "second eight");

    gladiatorManager.addFreeMan(-1);
    gladiatorManager.addFreeMan(MAX_GLADIATORS);
    gladiatorManager.addFreeMan(200);
    EXPECT_EQ(gladiatorManager.freeMen.size(), 15u);

    int id = gladiatorManager.createGladiator(0, 0, 3, STYLE_DEFAULT, 0, 0, 0);
    Gladiator& g = *gladiators[id];
    assignInstanceToGladiator(piece(100), id, -1);
    // Forty wins give 3 + 20 x 40 = 803, far above the rest, so the new entry is certain to be at
    // the front where it is read below.
    g.battlesWon = 40;
    // The roster keeps agility as a whole number: 12.7 is cut to 12, not rounded to 13.
    g.agility = 12.7f;
    // Switch off the layers that creation may have set, so that only 0 and 6 are on. The first
    // appearance field then finds 6, and the second finds nothing and stores -1.
    for (int layer : {0, 4, 5, 6, 7, 1})
        g.layerOn[layer] = false;
    g.layerOn[0] = g.layerOn[6] = true;
    gladiatorManager.addFreeMan(id);
    const GladiatorRoster& top = gladiatorManager.freeMen.front();
    EXPECT_EQ(top.agility, 12);
    EXPECT_EQ(top.appearanceLayerA, 6);
    EXPECT_EQ(top.appearanceLayerB, -1);
    // Piece 100 is two-handed, so the roster records the same id for both hands.
    EXPECT_EQ(top.equipmentIDs[SLOT_WEAPON_HAND], 100);
    EXPECT_EQ(top.equipmentIDs[SLOT_SHIELD_HAND], 100);
    EXPECT_EQ(top.equipmentIDs[SLOT_HELM], EQUIPMENT_NONE);
}

TEST_F(Manager, ChatNamesAreGivenOnceEach) {
    userState.twitchEnabled = true;
    userState.use_twitch_chat = true;
    gladiatorManager.twitchNames = {"alba", "brutus", "alba", "cato"};
    int first = gladiatorManager.createGladiator(0, 0, 3, STYLE_DEFAULT, 0, 0, 0);
    EXPECT_EQ(gladiators[first]->name, "alba");
    // Taking "alba" also removed its second entry further down, so one viewer cannot name two
    // gladiators.
    EXPECT_EQ(gladiatorManager.twitchNames, (std::list<std::string>{"brutus", "cato"}));

    // A name an active gladiator already bears is dropped when met.
    gladiators[first]->name = "brutus";
    // "brutus" comes first but is borne by an active gladiator, so he is thrown away and the
    // search goes on to "cato". Both are gone from the queue afterwards.
    EXPECT_EQ(gladiatorManager.takeTwitchName(), "cato");
    EXPECT_TRUE(gladiatorManager.twitchNames.empty());
    gladiatorManager.twitchNames = {"brutus"};
    // When the only name left is dropped, the result is an empty string rather than a name already
    // in use.
    EXPECT_EQ(gladiatorManager.takeTwitchName(), "");
    EXPECT_TRUE(gladiatorManager.twitchNames.empty());
    // Exact, case-sensitive comparison.
    gladiatorManager.twitchNames = {"Brutus"};
    EXPECT_EQ(gladiatorManager.takeTwitchName(), "Brutus");

    testing::internal::CaptureStdout();
    EXPECT_EQ(gladiatorManager.takeTwitchName(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " twitchNames.size()=0 - cannot return name.\n");

    // Names stay out when chat naming is off.
    userState.use_twitch_chat = false;
    gladiatorManager.twitchNames = {"decimus"};
    int quiet = gladiatorManager.createGladiator(0, 0, 3, STYLE_DEFAULT, 0, 0, 0);
    // With chat naming off the queue is not touched at all: the name is neither used nor removed.
    EXPECT_NE(gladiators[quiet]->name, "decimus");
    EXPECT_EQ(gladiatorManager.twitchNames.size(), 1u);
}

TEST_F(Manager, AViewerNamedLikeTheOldChampionFightsAsHeDid) {
    userState.twitchEnabled = true;
    userState.use_twitch_chat = true;
    // One exact match and two near misses, a longer name and one with a capital, which must fight
    // as ordinary newcomers.
    for (const char* name : {"theferrow", "theferrowx", "Theferrow"}) {
        SCOPED_TRACE(name);
        gladiatorManager.twitchNames = {name};
        const int id = gladiatorManager.createGladiator(0, 0, 3, STYLE_DEFAULT, 0, 0, 0);
        ASSERT_GE(id, 0);
        const Gladiator& g = *gladiators[id];
        ASSERT_EQ(g.name, name);
        const bool champion = g.name == "theferrow";
        // The four values are tested together, so an ordinary gladiator may share one of them by
        // chance without failing.
        EXPECT_EQ(g.meditation == 1.0f && g.aiProficiency == 60 && g.aggro == 1.0f && g.battlesWon == 9,
                  champion);
        if (!champion) continue;
        EXPECT_GE(g.agility, 20.0f);
        EXPECT_LT(g.agility, 50.0f);
        // Casting to int and back changes nothing only for a whole number: 37 passes, 37.5 would
        // come back as 37. Together with the bounds this allows 20 to 49.
        EXPECT_EQ(g.agility, static_cast<float>(static_cast<int>(g.agility)));
        for (float level : {g.weaponLvl, g.defenseLvl}) {
            EXPECT_GE(level, 5.0f);
            EXPECT_LT(level, 10.0f);
        }
    }
}

TEST_F(Manager, TheMainThreadNeverWaitsOnTheChatLock) {
    gladiatorManager.twitchNames = {"flavia"};
    // Two signals keep the threads in step: locked says the chat thread holds the mutex, and
    // release lets it go. Without the first wait, the main thread might reach the mutex before the
    // chat thread does.
    std::atomic<bool> locked{false}, release{false};
    std::thread chat([&] {
        std::lock_guard<std::mutex> lock(gladiatorManager.twitchMutex);
        locked = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    testing::internal::CaptureStdout();
    // Both calls run while the other thread holds the lock, and release is set only after them. If
    // either one waited for the mutex, the test would hang here.
    EXPECT_EQ(gladiatorManager.takeTwitchName(), "");
    gladiatorManager.setup();
    std::string log = testing::internal::GetCapturedStdout();
    release = true;
    // The thread has to be joined before it goes out of scope, since destroying a joinable
    // std::thread ends the whole program.
    chat.join();
    EXPECT_NE(log.find(" !twitchMutex.try_lock() failed - cannot return name.\n"), std::string::npos);
    EXPECT_EQ(gladiatorManager.twitchNames.size(), 1u);

    // The same call with the lock free does empty the queue, so it was the held lock that kept the
    // name a moment ago.
    gladiatorManager.setup();
    EXPECT_TRUE(gladiatorManager.twitchNames.empty());
}

TEST_F(Manager, SetupAndCleanupEmptyEverything) {
    int id = gladiatorManager.createGladiator(0, 0, 3, STYLE_THRAEX, 1, 1, 1);
    gladiatorManager.addFreeMan(id);
    gladiatorManager.twitchNames = {"gaius"};
    // The shared empty-slot piece always accounts for 1, so anything above that is gear worn by
    // the new gladiator.
    EXPECT_GT(inUseCount(), 1);
    testing::internal::CaptureStdout();
    gladiatorManager.cleanup();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GladiatorManager::cleanup()...done.\n");
    for (Gladiator* g : gladiators)
        EXPECT_EQ(g, nullptr);
    EXPECT_TRUE(gladiatorManager.localPlayerGladiators.empty());
    EXPECT_TRUE(gladiatorManager.freeMen.empty());
    EXPECT_TRUE(gladiatorManager.twitchNames.empty());
    // Worn gear of a reset gladiator goes back to the pool.
    EXPECT_EQ(inUseCount(), 1);
}

TEST_F(Manager, ReinforceTemperamentsPushesEachFurtherAlong) {
    int happy = gladiatorManager.createGladiator(0, 0, 3, STYLE_DEFAULT, 0, 0, 0);
    int sad = gladiatorManager.createGladiator(0, 0, 3, STYLE_DEFAULT, 0, 0, 0);
    gladiators[happy]->setTemperament(0.3f);
    // Exactly 0 falls on the low side and must go below zero, while 0.3 must rise.
    gladiators[sad]->setTemperament(0.0f);
    gladiatorManager.reinforceTemperaments();
    EXPECT_GT(gladiators[happy]->temperament, 0.3f);
    EXPECT_LT(gladiators[sad]->temperament, 0.0f);
    EXPECT_EQ(gladiators[happy]->temperamentHistory.back(), 1.0f);
}

namespace {
// Compares contents, not pointers, because word is a std::string. An empty list gives false.
bool listed(const WordList& list, const std::string& word) {
    for (int k = 0; k < list.count; k++)
        if (word == list.words[k]) return true;
    return false;
}
} // namespace

TEST_F(Manager, NewcomersAreNamedFromTheWordLists) {
    // Over a few seeds every kind of combatant draws its name (and a
    // gladiator its province) from the lists, and not always the same one.
    std::set<std::string> names;
    for (unsigned seed : {1u, 7u, 99u, 2024u}) {
        gameSrand(seed);
        int plain = gladiatorManager.createGladiator(0, 0, 2, STYLE_DEFAULT, 0, 0, 0);
        int styled = gladiatorManager.createGladiator(0, 0, 3, STYLE_THRAEX, 0.5f, 0.5f, 0.5f);
        int outfitted = gladiatorManager.createOutfittedGladiator(0, 0, 11, 5);
        int boss = gladiatorManager.startBoss(0, 0);
        for (int id : {plain, styled, outfitted, boss}) {
            ASSERT_GE(id, 0);
            EXPECT_TRUE(listed(romanNominaList, gladiators[id]->name)) << gladiators[id]->name;
            EXPECT_TRUE(listed(provincesList, gladiators[id]->province)) << gladiators[id]->province;
            // The set keeps copies, so the names survive the cleanup at the end of each round.
            names.insert(gladiators[id]->name);
        }
        int lion = gladiatorManager.startLion(0, 0, 12);
        ASSERT_GE(lion, 0);
        EXPECT_TRUE(listed(romanNominaList, gladiators[lion]->name)) << gladiators[lion]->name;
        gladiatorManager.cleanup();
    }
    // There are four kinds of fighter in each round. If each kind drew the same name under every
    // seed there could be at most 4 different names, so more than 4 proves that the draw varies.
    EXPECT_GT(names.size(), 4u);

    // A queued viewer's name replaces the drawn one; the player keeps her own.
    userState.twitchEnabled = true;
    userState.use_twitch_chat = true;
    gladiatorManager.twitchNames = {"viewer_one"};
    int viewer = gladiatorManager.createGladiator(0, 0, 2, STYLE_DEFAULT, 0, 0, 0);
    EXPECT_EQ(gladiators[viewer]->name, "viewer_one");
    EXPECT_TRUE(listed(provincesList, gladiators[viewer]->province));
    // The queue is empty now, although chat naming is still on, so the name has to come from the
    // list again.
    int drawn = gladiatorManager.createGladiator(0, 0, 2, STYLE_DEFAULT, 0, 0, 0);
    EXPECT_TRUE(listed(romanNominaList, gladiators[drawn]->name));
    EXPECT_EQ(gladiators[gladiatorManager.createPlayerGladiator(0, 0)]->name, "VELMOR");
}

TEST_F(Manager, TheLedgerKnowsWhetherTheSchoolHasGladiators) {
    auto flag = [] { return stats.slots[STAT_HAS_GLADIATORS]; };
    // Set to the wrong value first, so the 0 expected below must have been written by creating the
    // foe.
    stats.set(1.0f, STAT_HAS_GLADIATORS);
    // An opponent alone leaves the school empty.
    int foe = gladiatorManager.createGladiator(0, 0, 11, STYLE_DEFAULT, 0, 0, 0);
    EXPECT_FLOAT_EQ(flag().value, 0.0f);

    struct Step {
        const char* what;
        std::function<void()> act;
        float expected;
    };
    int a = -1, b = -1;
    // The steps form one story and cannot be reordered: the first two fill a and b, which later
    // steps read through the references they captured. After a is sold the school still has b, so
    // the flag stays 1; ending b brings it to 0.
    const Step steps[] = {
        {"first own gladiator",
         [&] { a = gladiatorManager.createGladiator(0, 0, 3, STYLE_DEFAULT, 0, 0, 0); }, 1},
        {"second, outfitted", [&] { b = gladiatorManager.createOutfittedGladiator(0, 0, 3, 1); }, 1},
        {"one sold to the Legate", [&] { gladiatorManager.setGladiatorOwner(a, 0); }, 1},
        {"the last one ended", [&] { gladiatorManager.endGladiator(b); }, 0},
        {"the foe given to the school", [&] { gladiatorManager.setGladiatorOwner(foe, 3); }, 1},
        {"the foe taken back", [&] { gladiatorManager.setGladiatorOwner(foe, 11); }, 0},
        {"the player character", [&] { gladiatorManager.createPlayerGladiator(0, 0); }, 1},
    };
    for (const Step& step : steps) {
        // Preset the opposite of the expected value, so a step that leaves the flag alone fails
        // even where the answer is the same as in the step before.
        stats.set(step.expected ? 0.0f : 1.0f, STAT_HAS_GLADIATORS);
        step.act();
        EXPECT_FLOAT_EQ(flag().value, step.expected) << step.what;
        EXPECT_FLOAT_EQ(flag().shown, step.expected) << step.what;
    }
}

TEST_F(Manager, EndingAPatronsGladiatorEndsThePatronage) {
    // The actors table only borrows these two locals; the end of the test sets its entries back to
    // null.
    Actor legate, magistrate;
    actors[ACTOR_LEGATE] = &legate;
    actors[ACTOR_MAGISTRATE] = &magistrate;
    struct Case {
        int patron;
        bool present, active;
        bool ends;
    };
    // Patronage ends only for the official who is the patron, and only while he is both present
    // and active. The last row has no patron, so nothing may change.
    const Case cases[] = {
        {ACTOR_MAGISTRATE, true, true, true},
        {ACTOR_LEGATE, true, true, true},
        {ACTOR_MAGISTRATE, true, false, false},
        {ACTOR_LEGATE, false, true, false},
        {-1, true, true, false},
    };
    for (const Case& c : cases) {
        for (Actor* official : {&legate, &magistrate}) {
            official->present = c.present;
            official->active = c.active;
        }
        int id = gladiatorManager.createGladiator(0, 0, 3, STYLE_DEFAULT, 0, 0, 0);
        ASSERT_GE(id, 0);
        gladiators[id]->patron = c.patron;
        // Both officials and both ledger entries claim this gladiator, so clearing the wrong one,
        // or both, would show up.
        legate.patronGladiator = magistrate.patronGladiator = id;
        stats.set(static_cast<float>(id), STAT_LEGATE_PATRONAGE);
        stats.set(static_cast<float>(id), STAT_MAGISTRATE_PATRONAGE);

        gladiatorManager.endGladiator(id);

        bool magistrateEnds = c.ends && c.patron == ACTOR_MAGISTRATE;
        bool legateEnds = c.ends && c.patron == ACTOR_LEGATE;
        // The side that is not the patron must still hold the old id, even though that gladiator
        // no longer exists.
        EXPECT_EQ(magistrate.patronGladiator, magistrateEnds ? -1 : id) << c.patron;
        EXPECT_FLOAT_EQ(stats.slots[STAT_MAGISTRATE_PATRONAGE].value, magistrateEnds ? -1.0f : id);
        EXPECT_FLOAT_EQ(stats.slots[STAT_MAGISTRATE_PATRONAGE].shown, magistrateEnds ? -1.0f : id);
        EXPECT_EQ(legate.patronGladiator, legateEnds ? -1 : id) << c.patron;
        EXPECT_FLOAT_EQ(stats.slots[STAT_LEGATE_PATRONAGE].value, legateEnds ? -1.0f : id);
    }
    // Without the officials at all the gladiator still ends.
    actors[ACTOR_LEGATE] = actors[ACTOR_MAGISTRATE] = nullptr;
    int id = gladiatorManager.createGladiator(0, 0, 3, STYLE_DEFAULT, 0, 0, 0);
    gladiators[id]->patron = ACTOR_LEGATE;
    gladiatorManager.endGladiator(id);
    EXPECT_EQ(gladiators[id], nullptr);
}
