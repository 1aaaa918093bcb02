/*
 * Translates particle sprite ids to names and back through one shared table, built the first time
 * either lookup needs it. An id is simply a name's position in that table, so the order of the
 * calls that fill it decides every id: hair1 is 0, and footstep1arena01 to footstep3arena01 are 1
 * to 3. Bad input gets a harmless answer: an empty string for an id out of range, -1 for a name
 * that is not found.
 */
#include "gfx/ParticleSpriteNames.h"

#include <array>
#include <iostream>

#include "core/Utility.h"

namespace {

const std::array<std::string, MAX_PARTICLE_TYPES>& particleSpriteNames() {
    static const std::array<std::string, MAX_PARTICLE_TYPES> names = [] {
        std::array<std::string, MAX_PARTICLE_TYPES> t{};
        int n = 0;
        // Nothing checks n here, so the names must come to exactly MAX_PARTICLE_TYPES. A name
        // added in the middle shifts every id after it.
        auto add = [&](const std::string& name) { t[n++] = name; };
        auto run = [&](const std::string& stem, int from, int to, const std::string& tail = "") {
            for (int k = from; k <= to; k++)
                add(stem + std::to_string(k) + tail);
        };
        // Pads to two digits: 3 gives "03", so shield03, while 12 stays "12".
        auto two = [](int k) { return (k < 10 ? "0" : "") + std::to_string(k); };
        add("hair1");
        run("footstep", 1, 3, "arena01");
        run("dust", 1, 6);
        for (const char* s :
             {"zweishadow", "tridentshadow", "gladiusshadow", "shield01shadow", "shield02shadow",
              "spearshadow", "qamashadow", "pugioshadow", "torso01shadow", "woodentridentshadow",
              "zwei02shadow", "partisanshadow", "guisarmeshadow", "spetumshadow", "halberdshadow"})
            add(s);
        run("arm", 2, 5);
        add("arm1");
        run("blood", 1, 7);
        for (const char* s : {"gladius", "guisarme", "halberd"})
            add(s);
        run("head", 1, 5);
        run("leg", 1, 5);
        for (const char* s : {"partisan", "pugio", "qama", "shield01", "spetum", "torso01", "trident",
                              "woodengladius", "woodentrident", "zwei", "zwei02"})
            add(s);
        for (int k = 3; k <= 20; k++)
            add("shield" + two(k));
        add("shield02");
        for (int k = 3; k <= 20; k++)
            add("shield" + two(k) + "shadow");
        add("spear");
        run("chunk", 1, 6);
        for (const char* s : {"chunkshadow", "net01shadow", "net01", "chainlink4", "chaingroundanchor",
                              "chainlink8", "spark1"})
            add(s);
        run("footstep", 4, 6, "arena01");
        run("footstep", 1, 6, "ludus01");
        // Counts down, so footstep6pit01 has the lowest id of these six.
        for (int k = 6; k >= 1; k--)
            add("footstep" + std::to_string(k) + "pit01");
        for (const char* s :
             {"rainsplash1", "rainsplash2", "rain", "crowdshadow", "palus1", "wood1", "wood2", "palus1hit"})
            add(s);
        run("burningcoals", 1, 3);
        add("rocks1");
        add("smoke1");
        add("smoke2");
        run("burningcoals", 4, 7);
        for (const char* s : {"ash", "shoulder07", "shoulder07shadow"})
            add(s);
        run("crowdrose", 2, 4);
        add("crowdcoin");
        run("crowdgarbage", 1, 11);
        add("crowdrose1");
        return t;
    }();
    return names;
}

} // namespace

// The reference points into static storage and stays valid after the call.
const std::string& particleSpriteName(int id) {
    static const std::string none;
    if (id < 0 || id >= MAX_PARTICLE_TYPES) return none;
    return particleSpriteNames()[id];
}

int particleSpriteFromName(std::string name) {
    if (name.empty()) return -1;
    std::string token = util.trim(util.toLower(name));
    const auto& names = particleSpriteNames();
    // A plain search from id 0; the message below shows the name as it was passed in.
    for (int i = 0; i < MAX_PARTICLE_TYPES; i++)
        if (token == names[i]) return i;
    std::cout << "PARTICLE LAYER NOT FOUND: " << name;
    return -1;
}
