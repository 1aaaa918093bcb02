/*
 * Checks how a gladiator's record is filled, how worn gear changes it, and how moods, speeds,
 * loads and prices follow from it. Gladiators and equipment instances live in shared tables linked
 * in both directions: the gladiator's slots hold instance numbers, and each instance holds its
 * wearer and owner. A test typically takes a gladiator from fresh(), dresses him through wear(),
 * writes the fields it cares about and then calls calculateStats() or updateLoad(), because
 * derived values follow only when they are recomputed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/CombatFixture.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"

namespace {
class Fighters : public CombatTest {
  protected:
    // An active gladiator of the owner with no gear.
    Gladiator& fresh(int owner = 2) {
        int id = gladiatorManager.createOutfittedGladiator(0, 0, owner, 0);
        EXPECT_GE(id, 0);
        return *gladiators[id];
    }
    // Makes a new instance of the equipment and puts it on. With slot -1 the gladiator takes a
    // free slot that suits the piece. The instance number is returned so that a test can look at
    // the link from the equipment's side.
    int wear(Gladiator& g, int equipmentID, int slot = -1) {
        int instance = piece(equipmentID);
        assignInstanceToGladiator(instance, g.myID, slot);
        return instance;
    }
    // Rebuilds the hand from all of held, so calls with different ids add up. Clearing held leaves
    // g.cards with dangling pointers until the next call here or g.cards.clear(), so no stats may
    // be calculated in between.
    void addCards(Gladiator& g, int cardID, int count) {
        for (int k = 0; k < count; k++) {
            held.emplace_back();
            held.back().cardID = cardID;
        }
        g.cards.clear();
        for (Card& card : held)
            g.cards.push_back(&card);
    }
    std::list<Card> held;
};
} // namespace

// Setup draws random values, so most checks are ranges or relations that must hold for each of the
// eight seeds, not fixed numbers.
TEST_F(Fighters, SetupGivesTheRecordItsDefaults) {
    ASSERT_TRUE(al_init());
    // Memory bitmaps need no display, so the test runs without a window.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    atlas.sheets[SHEET_INTERMEDIATE].bmp = al_create_bitmap(2048, 2048);

    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        gameSrand(seed);
        Gladiator g;
        g.setup(17);
        EXPECT_TRUE(g.setupDone);
        EXPECT_FALSE(g.active);
        EXPECT_EQ(g.myID, 17);
        EXPECT_GE(g.weight, 50.0f);
        EXPECT_LT(g.weight, 150.0f);
        EXPECT_EQ(g.load, g.weight);
        // A weight of 100 gives 150 HP and an attack bonus of 6. Half points of HP are dropped: 51
        // gives 125.
        EXPECT_EQ(g.maxHP, std::floor(g.weight * 0.5f + 100.0f));
        EXPECT_EQ(g.HP, g.maxHP);
        EXPECT_FLOAT_EQ(g.attackBonus, g.weight / 20.0f + 1.0f);
        EXPECT_GE(g.appealCountdown, 5);
        EXPECT_LE(g.appealCountdown, 14);
        // The three leanings form a vector of length one, so raising one means lowering the
        // others.
        EXPECT_NEAR(g.aggro * g.aggro + g.turtle * g.turtle + g.evasive * g.evasive, 1.0f, 1e-4f);
        EXPECT_TRUE(g.voiceFolder == "Small/" || g.voiceFolder == "Medium/" || g.voiceFolder == "Large/");
        EXPECT_TRUE(g.layerOn[2] && g.layerOn[3]);
        // The flags add up as 0 or 1, so a sum of 1 means exactly one of the five layers is on.
        int variants = g.layerOn[0] + g.layerOn[4] + g.layerOn[5] + g.layerOn[6] + g.layerOn[7];
        EXPECT_EQ(variants, 1) << seed;
        for (int poly : {0, 1, 2, 3, 4, 5, 12})
            EXPECT_TRUE(g.polyOn[poly]);
        EXPECT_FALSE(g.polyOn[7]);
        for (int slot = 0; slot < MAX_SLOTS; slot++) {
            EXPECT_EQ(g.equipmentSlots[slot], noneInstance);
            EXPECT_EQ(g.equipmentIDs[slot], EQUIPMENT_NONE);
        }
        EXPECT_EQ(g.temperamentHistory.size(), 15u);
        EXPECT_EQ(g.direction, 1);
        EXPECT_EQ(g.reach, 15);
        EXPECT_FLOAT_EQ(g.x, 330.0f);
        EXPECT_EQ(g.ai_cache_delay, 60);
        // 16 cells a row on the 2048-pixel sheet.
        ASSERT_NE(g.renderBMP, nullptr);
        // Index 17 is row 1, column 1 (17 / 16 and 17 % 16), and cells are 128 pixels wide.
        EXPECT_EQ(g.renderX, 128);
        EXPECT_EQ(g.renderY, 128);
        EXPECT_EQ(al_get_bitmap_width(g.renderBMP), 128);
    }

    al_destroy_bitmap(atlas.sheets[SHEET_INTERMEDIATE].bmp);
    // Cleared after the destroy so that the next setup sees a missing sheet, not a dangling
    // pointer.
    atlas.sheets[SHEET_INTERMEDIATE].bmp = nullptr;
    // With a bad index and no sheet, setup still returns and only reports on stdout. The text is
    // matched literally, so rewording a message in the code breaks this test.
    testing::internal::CaptureStdout();
    Gladiator blind;
    blind.setup(-1);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(blind.renderBMP, nullptr);
    EXPECT_NE(log.find(" MOTHERFUCK this dude got an index of -1?!?!?!?!?!\n\n\n\n\n\n"), std::string::npos);
    EXPECT_NE(log.find(" ERROR: SHEET_INTERMEDIATE bitmap not set? \n"), std::string::npos);
}

// A new record must not inherit gear that still names its index. An instance in use is freed, and
// one that is already free merely loses the link.
TEST_F(Fighters, SetupReleasesGearStillLinkedToTheSlot) {
    int stale = piece(165);
    equipmentInstance[stale].gladiatorID = 40;
    int loose = piece(69);
    freeEquipmentInstance(loose);
    // Written after the freeing, so that a free instance carries the link.
    equipmentInstance[loose].gladiatorID = 40;
    Gladiator g;
    g.setup(40);
    EXPECT_FALSE(equipmentInstance[stale].inUse);
    EXPECT_EQ(equipmentInstance[stale].gladiatorID, -1);
    EXPECT_EQ(equipmentInstance[loose].gladiatorID, -1);
}

// 38 stands for an empty hand. The defence item is the shield if there is one, otherwise the main
// weapon, and a two-handed sword does not count as a one-handed weapon. Reach follows the main
// weapon and is 15 without one; a net alone leaves everything as unarmed.
TEST_F(Fighters, WornGearSetsTheHandsAndReach) {
    struct Case {
        const char* what;
        std::vector<int> gear; // equipped in order with slot -1
        int primary, second, defence, oneHanded, reach;
    };
    const Case cases[] = {
        {"unarmed", {}, 38, 38, 38, 38, 15},
        {"two-handed sword", {100}, 100, 38, 100, 38, 48},
        {"two-handed sword listed 6+5", {101}, 101, 38, 101, 38, 48},
        {"sword and shield", {165, 69}, 165, 38, 69, 165, 40},
        {"two swords", {165, 164}, 165, 164, 165, 165, 40},
        {"spear", {68}, 68, 38, 68, 68, 50},
        {"net alone", {126}, 38, 38, 38, 38, 15},
    };
    for (const Case& c : cases) {
        // A new gladiator per row, ended again below, so no gear is left on from the row before.
        Gladiator& g = fresh();
        for (int id : c.gear)
            wear(g, id);
        EXPECT_EQ(g.primaryWeaponID, c.primary) << c.what;
        EXPECT_EQ(g.secondWeaponID, c.second) << c.what;
        EXPECT_EQ(g.defenceItemID, c.defence) << c.what;
        EXPECT_EQ(g.oneHandedWeaponID, c.oneHanded) << c.what;
        EXPECT_EQ(g.reach, c.reach) << c.what;
        gladiatorManager.endGladiator(g.myID);
    }
}

TEST_F(Fighters, SecondBladeUsesTheShieldHandLayers) {
    Gladiator& g = fresh();
    int first = wear(g, 165);
    EXPECT_TRUE(g.layerOn[8] && g.layerOn[9]);
    EXPECT_TRUE(g.polyOn[7]);
    // The weapon hand is taken, so the same kind of sword goes to the shield hand, where it has
    // its own layers (13 and 14 instead of 8 and 9) and its own hit polygon (14 instead of 7).
    int second = wear(g, 165);
    EXPECT_EQ(g.getInstanceInSlot(SLOT_SHIELD_HAND), second);
    EXPECT_TRUE(g.layerOn[13] && g.layerOn[14]);
    EXPECT_EQ(g.layerInstance[13], second);
    EXPECT_TRUE(g.polyOn[14]);
    EXPECT_EQ(g.secondWeaponID, 165);

    // Both choices taken: refused, and a forced equip still stamps the piece.
    EXPECT_FALSE(g.canEquip(164));
    int third = piece(164);
    // A foreign owner makes it visible that equip() overwrites this field even though no slot is
    // filled.
    equipmentInstance[third].owner = 5;
    g.equip(third);
    EXPECT_EQ(g.getInstanceInSlot(SLOT_WEAPON_HAND), first);
    EXPECT_EQ(equipmentInstance[third].gladiatorID, g.myID);
    EXPECT_EQ(equipmentInstance[third].owner, g.owner);

    // Unworn piece: loses its wearer, keeps the gladiator's owner.
    g.unequip(third);
    EXPECT_EQ(equipmentInstance[third].gladiatorID, -1);
    EXPECT_EQ(equipmentInstance[third].owner, g.owner);

    // Returns the instance it removed. The layers and the polygon of that hand go off, while the
    // weapon hand keeps its own.
    EXPECT_EQ(g.unequipSlot(SLOT_SHIELD_HAND), second);
    EXPECT_FALSE(g.layerOn[13] || g.layerOn[14]);
    EXPECT_FALSE(g.polyOn[14]);
    EXPECT_EQ(g.layerInstance[13], -1);
    EXPECT_EQ(g.secondWeaponID, EQUIPMENT_NONE);
    EXPECT_TRUE(g.layerOn[8]);

    // Taking gear off only breaks the link: the instance stays in use and can be worn again.
    // reset() and setup() free it instead.
    g.unequipAll();
    EXPECT_EQ(g.reach, 15);
    EXPECT_FALSE(g.polyOn[7]);
    EXPECT_TRUE(g.polyOn[0]); // the body stays hittable
    EXPECT_EQ(equipmentInstance[first].gladiatorID, -1);
    EXPECT_TRUE(equipmentInstance[first].inUse);
}

TEST_F(Fighters, SlotChoicesAndRefusals) {
    Gladiator& g = fresh();
    struct Case {
        int id, slot;
        bool fits;
    };
    // The three pieces worn here set up the occupied slots that the table below relies on.
    wear(g, 76); // a pauldron takes the left arm first
    EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_LEFT_ARM), 76);
    wear(g, 148); // greaves the left leg first
    EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_LEFT_LEG), 148);
    wear(g, 98); // mail fills torso high and mid
    EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_TORSO_MID), 98);
    // Slot -1 asks for any suitable free slot and a slot number asks for that one alone. Numbers
    // outside the slots or the equipment table are refused rather than used as an index.
    const Case cases[] = {
        {155, -1, true},             // right arm still free
        {173, -1, false},            // chest plate: torso high taken
        {121, -1, false},            // belt: torso mid taken
        {83, -1, true},              // skirt: torso low
        {165, SLOT_LEFT_ARM, false}, // forced slot taken
        {165, SLOT_WEAPON_HAND, true},
        {165, 14, false},
        {165, -2, false},
        {-1, -1, false},
        {MAX_EQUIPMENT, -1, false},
        {EQUIPMENT_NONE, -1, false}, // "Nothing" has no slot
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.canEquip(c.id, c.slot), c.fits) << c.id << " slot " << c.slot;
    EXPECT_EQ(g.getEquipmentIDInSlot(14), EQUIPMENT_NONE);
    EXPECT_EQ(g.getEquipmentIDInSlot(-1), EQUIPMENT_NONE);
    EXPECT_EQ(g.getInstanceInSlot(14), noneInstance);
    EXPECT_EQ(g.unequipSlot(14), noneInstance);

    // The empty-slot piece is never worn or taken off.
    g.equip(noneInstance);
    EXPECT_EQ(g.unequip(noneInstance), noneInstance);
    EXPECT_EQ(equipmentInstance[noneInstance].gladiatorID, -1);
    EXPECT_TRUE(equipmentInstance[noneInstance].inUse);
    for (int bad : {-1, MAX_EQUIPMENT_INSTANCES})
        EXPECT_EQ(g.unequip(bad), bad);
}

TEST_F(Fighters, OwnerAndClaimStampTheWornGear) {
    // Set before setOwner(), which takes the team colour from the player's entry.
    players[4].colour = al_map_rgba_f(0.5f, 0.25f, 0, 1);
    Gladiator& g = fresh();
    int sword = wear(g, 165);
    g.setOwner(4);
    EXPECT_EQ(g.owner, 4);
    EXPECT_FLOAT_EQ(g.teamColour.r, 0.5f);
    EXPECT_EQ(equipmentInstance[sword].owner, 4);
    EXPECT_FALSE(g.inPlay);
    // Owner numbers outside the table are ignored, and the gladiator keeps owner 4.
    g.setOwner(14);
    g.setOwner(-1);
    EXPECT_EQ(g.owner, 4);
    g.setOwner(localPlayerID);
    EXPECT_TRUE(g.inPlay);
    // Breaks the link on the equipment's side only. The slot still holds the sword, and
    // claimEquipment() restores the wearer from there.
    equipmentInstance[sword].gladiatorID = -1;
    g.claimEquipment();
    EXPECT_EQ(equipmentInstance[sword].gladiatorID, g.myID);
}

TEST_F(Fighters, ResetReleasesLinkedGear) {
    Gladiator& g = fresh();
    int sword = wear(g, 165);
    int loose = piece(69);
    freeEquipmentInstance(loose);
    equipmentInstance[loose].gladiatorID = g.myID;
    // Frees the worn sword, unlinks the free instance, and leaves the body layer on with the
    // weapon layer off. The record then counts as not set up.
    g.reset();
    EXPECT_FALSE(equipmentInstance[sword].inUse);
    EXPECT_EQ(equipmentInstance[loose].gladiatorID, -1);
    EXPECT_EQ(g.getInstanceInSlot(SLOT_WEAPON_HAND), noneInstance);
    EXPECT_TRUE(g.layerOn[0]);
    EXPECT_FALSE(g.layerOn[8]);
    EXPECT_FALSE(g.setupDone);
}

// The mood is an average over a history of entries. A change adds more entries the larger it is: 0
// adds none, 0.2 adds one and 2.5 adds three. Entries and mood are held between -1 and 1.
TEST_F(Fighters, TemperamentHistory) {
    Gladiator g;
    g.setTemperament(0.0f);
    g.changeTemperament(0.0f);
    EXPECT_EQ(g.temperamentHistory.size(), 15u);
    g.changeTemperament(-2.5f);
    EXPECT_EQ(g.temperamentHistory.size(), 18u);
    EXPECT_FLOAT_EQ(g.temperamentHistory.back(), -1.0f);
    g.changeTemperament(0.2f);
    EXPECT_EQ(g.temperamentHistory.size(), 19u);
    g.setTemperament(3.0f);
    EXPECT_FLOAT_EQ(g.temperament, 1.0f);

    // With twenty entries the five oldest carry no weight.
    g.setTemperament(0.5f);
    for (int k = 0; k < 5; k++)
        g.temperamentHistory.push_front(-1.0f);
    g.changeTemperament(0.0f);
    EXPECT_NEAR(g.temperament, 0.5f, 1e-5f);
    // NaN must add no entry, since a single one would turn the average into NaN.
    g.changeTemperament(NAN);
    EXPECT_EQ(g.temperamentHistory.size(), 20u);
}

TEST_F(Fighters, NeedsShapeTheMood) {
    // Short days keep the numbers readable: two days unfed means a lastFed of 10000 - 2 × 1000 =
    // 8000.
    ludus.msPerDay = 1000;
    gameState.ludusTime = 10000;
    struct Case {
        const char* what;
        float hpShare;
        int daysUnfed;
        float expected;
    };
    // The needs are summed, divided by 6 and halved. Full health and a recent meal put 0.5 each
    // into the sum, which comes to -0.1. Half health or two days without food brings one of them
    // to 0, so the sum is -0.6 and the mood -0.05. Below that the mood drops straight to -0.5.
    const Case cases[] = {
        {"fresh, fed, full health", 1.0f, 0, -0.1f / 6.0f * 0.5f},
        {"half health", 0.5f, 0, (0.0f - 0.6f - 1.0f + 0.5f + 0.5f) / 6.0f * 0.5f},
        {"quarter health caps at u", 0.25f, 0, -0.5f},
        {"two days unfed", 1.0f, 2, (0.5f - 0.6f - 1.0f + 0.0f + 0.5f) / 6.0f * 0.5f},
        {"three days unfed caps at A", 1.0f, 3, -0.5f},
    };
    for (const Case& c : cases) {
        Gladiator& g = fresh();
        g.HP = g.maxHP * c.hpShare;
        g.lastFed = gameState.ludusTime - c.daysUnfed * ludus.msPerDay;
        g.lastWatered = gameState.ludusTime;
        // Starting from a neutral history leaves the needs as the only influence on the result.
        g.setTemperament(0.0f);
        g.calculateStats();
        EXPECT_NEAR(g.temperament, c.expected, 1e-5f) << c.what;
        gladiatorManager.endGladiator(g.myID);
    }

    // A Divine Vision card lifts an unhappy gladiator to 0.9.
    Gladiator& sad = fresh();
    sad.HP = sad.maxHP * 0.25f;
    addCards(sad, 19, 1);
    sad.calculateStats();
    EXPECT_FLOAT_EQ(sad.temperament, 0.9f);
    // The cards belong to the fixture, so the gladiator must not keep pointers to them.
    sad.cards.clear();
}

TEST_F(Fighters, DerivedNumbers) {
    Gladiator& g = fresh();
    struct Reaction {
        int proficiency, cards, delay;
    };
    // The delay starts at 60 and loses one per point of proficiency and 30 per card, but never
    // goes below 0: 10 points and two cards would give -10.
    for (const Reaction r : {Reaction{0, 0, 60}, Reaction{20, 0, 40}, Reaction{0, 1, 30}, Reaction{10, 2, 0},
                             Reaction{0, 3, 0}, Reaction{70, 0, 0}}) {
        g.aiProficiency = r.proficiency;
        addCards(g, 18, 0);
        held.clear();
        addCards(g, 18, r.cards);
        g.calculateStats();
        EXPECT_EQ(g.ai_cache_delay, r.delay) << r.proficiency << "/" << r.cards;
    }
    held.clear();
    g.cards.clear();

    addCards(g, 12, 2);
    g.techniques[TRAIN_ENDURANCE] = true;
    g.calculateStats();
    // With endurance learned the base is 62.5, and each card adds half of that: 125 in all.
    EXPECT_FLOAT_EQ(g.maxStamina, 62.5f + 2 * 31.25f);
    held.clear();
    addCards(g, 36, 1);
    addCards(g, 37, 2);
    g.calculateStats();
    EXPECT_FLOAT_EQ(g.rollSpeed, 270.0f);
    EXPECT_FLOAT_EQ(g.runSpeed, 170.0f);
    EXPECT_FLOAT_EQ(g.walkSpeed, 60.0f);
    g.cards.clear();
    held.clear();

    struct Load {
        float weight, evasion;
    };
    g.agility = 20.0f;
    g.temperament = 0.0f;
    // Half the agility, here 10, less a penalty of (weight - 50) / 10 that stops at 25. A weight
    // of 175 costs 12.5 and would give -2.5; the result is held at 0, as for the two heavier rows.
    for (const Load l : {Load{50, 10}, Load{175, -2.5f}, Load{300, -15}, Load{400, -15}}) {
        g.weight = l.weight;
        g.updateLoad();
        EXPECT_FLOAT_EQ(g.evasion, std::max(0.0f, l.evasion)) << l.weight;
    }
    g.weight = 175;
    g.agility = 100;
    g.updateLoad();
    EXPECT_FLOAT_EQ(g.evasion, 50.0f - 12.5f);
    // Set directly and followed by updateLoad(), because calculateStats() would work the mood out
    // again. Half a point of bad temper brings 12.5 evasion and 7.5 attack.
    g.temperament = -0.5f;
    g.updateLoad();
    EXPECT_FLOAT_EQ(g.evasion, 50.0f - 12.5f + 12.5f);
    EXPECT_FLOAT_EQ(g.temperamentAttackBonus, 7.5f);

    // Gear counts once per slot it fills.
    g.weight = 100;
    // The sword fills both hands, so its 20 is counted twice: 100 + 2 × 20. Wearing it refreshes
    // the load without a further call.
    wear(g, 100);
    EXPECT_FLOAT_EQ(g.load, 140.0f);

    // Laurels rise in steps, here between 2 and 3 wins and between 5 and 6, and stop at 3.
    for (auto [won, laurels] : {std::pair{0, 0}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {50, 3}}) {
        g.battlesWon = won;
        g.updateLoad();
        EXPECT_EQ(g.laurelCount, laurels) << won;
    }
}

TEST_F(Fighters, ProgressAndStyleTechniques) {
    Gladiator& g = fresh();
    g.fightingStyle = STYLE_THRAEX;
    wear(g, 163); // last Thraex blade
    wear(g, 167); // first Thraex shield of nine
    wear(g, 103); // first Thraex helm of fourteen
    g.calculateStats();
    EXPECT_FLOAT_EQ(g.weaponProgress, 1.0f);
    // Progress is the piece's place in its style's list: the first of nine shields gives 1/9.
    // Armour is shared among three parts, so a first helm alone gives a third of 1/14, about
    // 0.024.
    EXPECT_NEAR(g.shieldProgress, 1.0f / 9.0f, 1e-5f);
    EXPECT_NEAR(g.armourProgress, (1.0f / 14.0f) / 3.0f, 1e-5f);
    EXPECT_TRUE(g.techniques[TRAIN_DEFENSE_SHUFFLE]);
    EXPECT_TRUE(g.techniques[TRAIN_ATTACK_SHUFFLE]);
    EXPECT_TRUE(g.techniques[TRAIN_AIMED_ATTACK]);
    EXPECT_FALSE(g.techniques[TRAIN_CRIT]);

    Gladiator& two = fresh();
    wear(two, 100);
    two.calculateStats();
    EXPECT_FLOAT_EQ(two.shieldProgress, 0.0f); // no separate shield
    EXPECT_NEAR(two.weaponProgress, 12.0f / 13.0f, 1e-5f);
}

// Price adds the levels, each worn piece once and 20 per win. Unlike the load, a piece filling two
// slots is not counted twice: 53 + 80 + 25 + 40 = 198.
TEST_F(Fighters, PriceCountsLevelsGearAndWins) {
    Gladiator& g = fresh();
    g.agility = g.strength = g.weaponLvl = g.defenseLvl = 1.0f;
    g.battlesWon = 0;
    EXPECT_EQ(g.calcPrice(false), 3);
    g.agility = 100.0f;
    EXPECT_EQ(g.calcPrice(false), 53);
    wear(g, 100); // 80 coin, both hands counted once
    wear(g, 98);  // 25 coin, torso high and mid counted once
    g.battlesWon = 2;
    EXPECT_EQ(g.calcPrice(false), 53 + 80 + 25 + 40);
}
