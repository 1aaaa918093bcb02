/*
 * Translates between layer names and layer numbers for gladiators and bosses. Name lookup scans
 * one table, filled in a fixed order on first use; the way back from number to name reads that
 * table for gladiators but a separate fixed list for bosses. Both kinds number from 0, so an id
 * means nothing until the caller knows which kind it belongs to. Where an id occurs twice, the
 * order of filling decides which name is found.
 */
#include "gfx/GladiatorLayerNames.h"

#include <array>
#include <iostream>

#include "core/Utility.h"

namespace {

// One name and its id; ids repeat across the table, names do not.
struct LayerName {
    std::string name;
    int id;
};

// Pads to two places, 7 to "07" and 12 to "12", so numbers 1 to 20 give names of equal length.
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Gladiator names 0..268 followed by the boss names; built once, on first use.
const std::array<LayerName, MAX_LAYERS>& layerTable() {
    static const std::array<LayerName, MAX_LAYERS> table = [] {
        // The calls below fill all 318 slots exactly. A new name needs a larger MAX_LAYERS,
        // because add does not check for the end of the array.
        std::array<LayerName, MAX_LAYERS> t{};
        int n = 0;
        auto add = [&](const std::string& name, int id) { t[n++] = {name, id}; };
        const char* first[] = {"body1",           "hair1",         "trunks",        "shadow",
                               "body2",           "body3",         "body4",         "body5",
                               "gladius",         "gladiuswoosh",  "woodengladius", "zweihander",
                               "zweiwoosh",       "gladius2",      "gladius2woosh", "woodengladius2",
                               "trident",         "woodentrident", "tridentwoosh",  "net01fore",
                               "shoulder-strap01"};
        for (int i = 0; i < 21; i++)
            add(first[i], i);
        // Twenty ids per piece: "torso05" has a = 1 and k = 5, giving 21 + 20 + 5 - 1 = 45. The
        // block covers 21 to 100.
        const char* armour[] = {"helm", "torso", "belt", "skirt"};
        for (int a = 0; a < 4; a++)
            for (int k = 1; k <= 20; k++)
                add(armour[a] + twoDigits(k), 21 + a * 20 + k - 1);
        // Shield 1 is added by hand because its name has no leading zero; its ids still fit the
        // loop's formulas at k = 1.
        add("shield1aft", 101);
        add("shield1fore", 102);
        for (int k = 2; k <= 20; k++) {
            add("shield" + twoDigits(k) + "aft", 99 + 2 * k);
            add("shield" + twoDigits(k) + "fore", 100 + 2 * k);
        }
        // Same scheme from 141 to 220: "leg-left03" is 141 + 40 + 2 = 183.
        const char* limbs[] = {"shoulder-left", "shoulder-right", "leg-left", "leg-right"};
        for (int a = 0; a < 4; a++)
            for (int k = 1; k <= 20; k++)
                add(limbs[a] + twoDigits(k), 141 + a * 20 + k - 1);
        // Three ids per weapon in the order fore, aft, woosh: "qama" at w = 2 gets 227, 228 and
        // 229.
        const char* weapons[] = {"spear01", "zwei02", "qama",     "qama2",    "pugio",  "pugio2",
                                 "torch",   "torch2", "partisan", "guisarme", "spetum", "halberd"};
        for (int w = 0; w < 12; w++) {
            add(std::string(weapons[w]) + "fore", 221 + w * 3);
            add(std::string(weapons[w]) + "aft", 222 + w * 3);
            add(std::string(weapons[w]) + "woosh", 223 + w * 3);
        }
        add("net01-capturefore", 257);
        add("net01aft", 258);
        add("lion", 259);
        add("lion-swoosh", 260);
        for (int k = 1; k <= 5; k++)
            add("dudetorso" + std::to_string(k), 260 + k);
        // Boss layers, a number space of their own.
        const char* boss[] = {"boss-body",
                              "boss-body-2",
                              "boss-body-3",
                              nullptr,
                              "boss-big-katana-fore",
                              "boss-big-katana-back",
                              "boss-big-katana-swoosh",
                              "boss-naginata-fore",
                              "boss-naginata-back",
                              "boss-naginata-swoosh",
                              "boss-hammer-fore",
                              "boss-hammer-back",
                              "boss-hammer-swoosh",
                              "boss-trident-fore",
                              "boss-trident-back",
                              "boss-trident-swoosh",
                              "boss-net-fore",
                              "boss-net-back",
                              "boss-bolo-fore",
                              "boss-bolo-back",
                              "boss-shield-1-fore",
                              "boss-shield-1-back",
                              "boss-shield-2-fore",
                              "boss-shield-2-back",
                              "boss-shield-3-fore",
                              "boss-shield-3-back",
                              "boss-arm-armour-1",
                              "boss-arm-armour-2",
                              "boss-arm-armour-3",
                              "boss-shoulder-armour",
                              "boss-leg-armour-1",
                              "boss-leg-armour-2",
                              "boss-belt-1",
                              "boss-belt-2",
                              "boss-skirt-1",
                              "boss-skirt-2",
                              "boss-helm-1",
                              "boss-helm-2",
                              "boss-helm-3",
                              "boss-helm-4",
                              "boss-torso-1",
                              "boss-torso-2",
                              "boss-torso-3",
                              "boss-torso-4",
                              "boss-shadow",
                              "boss-net01-capturefore"};
        // Slot 3 is null and has to be skipped, since a std::string cannot be built from a null
        // pointer; its name is added last.
        for (int i = 0; i < MAX_BOSS_LAYERS; i++)
            if (boss[i]) add(boss[i], i);
        // Second names for boss ids 4 to 6: "big-katana-fore" and "boss-big-katana-fore" both give
        // 4.
        add("big-katana-fore", 4);
        add("big-katana-back", 5);
        add("big-katana-swoosh", 6);
        // These gladiator ids follow the boss names, yet stay unambiguous because boss ids stop at
        // 45.
        add("body6", 266);
        add("velmortoga", 267);
        add("velmorhair", 268);
        add("boss-body-4", 3);
        return t;
    }();
    return table;
}

// Indexed by boss id and kept apart from the lookup table, which differs at some ids: id 3 is
// empty here but "boss-body-4" there.
const char* const bossLayerNames[MAX_BOSS_LAYERS] = {
    "boss-body",          "boss-body-2",
    "boss-body-3",        "",
    "big-katana-fore",    "big-katana-back",
    "big-katana-swoosh",  "boss-naginata-fore",
    "boss-naginata-back", "boss-naginata-swoosh",
    "boss-hammer-fore",   "boss-hammer-back",
    "boss-hammer-swoosh", "boss-trident-fore",
    "boss-trident-back",  "boss-trident-swoosh",
    "boss-net-fore",      "boss-net-back",
    "boss-bolo-fore",     "boss-bolo-back",
    "boss-shield-1-fore", "boss-shield-1-back",
    "boss-shield-2-fore", "boss-shield-2-back",
    "boss-shield-3-fore", "boss-shield-3-back",
    "boss-arm-armour-1",  "boss-arm-armour-2",
    "boss-arm-band",      "boss-shoulder-armour",
    "boss-leg-armour-1",  "boss-leg-armour-2",
    "boss-belt-1",        "boss-belt-2",
    "boss-skirt-1",       "boss-skirt-2",
    "boss-helm-1",        "boss-helm-2",
    "boss-helm-3",        "boss-helm-4",
    "boss-torso-1",       "boss-torso-2",
    "boss-torso-3",       "boss-torso-4",
    "boss-shadow",        "",
};

} // namespace

// Compares the trimmed name exactly, case included, entry by entry. "body1" and "boss-body" both
// return 0. An unknown name is logged as it was passed in, before trimming; an empty one returns
// -1 without a message.
int gladiatorLayerFromName(std::string name) {
    if (name.empty()) return -1;
    std::string token = util.trim(name);
    for (const LayerName& entry : layerTable())
        if (token == entry.name) return entry.id;
    std::cout << "LAYER NOT FOUND: " << name;
    return -1;
}

std::string gladiatorLayerName(int id) {
    // Gladiator ids 0..265 stand before every boss name, so the first entry with the id is the gladiator's.
    if (id >= 0 && id < NAMED_GLADIATOR_LAYERS) {
        for (const LayerName& entry : layerTable())
            if (entry.id == id) return entry.name;
    }
    return "LAYER NOT FOUND: " + std::to_string(id);
}

std::string bossLayerName(int id) {
    // The range check guards the array index; ids outside it give the same empty string as unnamed
    // ones.
    if (id >= 0 && id < MAX_BOSS_LAYERS) return bossLayerNames[id];
    return "";
}
