/*
 * Checks the sound data in the game folder against the event paths the game asks for. One helper
 * builds the list of paths from fixed names and from the parts that each sound family gives to a
 * sound kind. The test loads both banks into a silent engine, resolves each path to its definition
 * and compares the sample files on disk with the event's length. It then checks the markers,
 * parameters and looping that the music and crowd code depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/SoundKind.h"
#include "platform/SoundEngine.h"

namespace {

// Every event path the game plays, built the way the playing methods build them.
std::vector<std::string> pathsTheGamePlays() {
    std::vector<std::string> p = {"event:/MainMenuMusic",
                                  "event:/CreditsMusic",
                                  "event:/Ludus/Drone",
                                  "event:/Ludus/LightMusic",
                                  "event:/Ludus/EnvironmentNight",
                                  "event:/Ludus/EnvironmentMorning",
                                  "event:/Ludus/EnvironmentDay",
                                  "event:/Ludus/EnvironmentRain",
                                  "event:/Battle/ConfigRoll",
                                  "event:/Battle/Victory",
                                  "event:/Battle/Defeat",
                                  "event:/Battle/TallyBoxHit",
                                  "event:/Crowd/HugeIdle",
                                  "event:/Crowd/HugeVote",
                                  "event:/Crowd/HugeBoo",
                                  "event:/Crowd/HugeFinishCheer",
                                  "event:/Crowd/HugeFinishBoo",
                                  "event:/Crowd/taunt",
                                  "event:/Crowd/reaction",
                                  "event:/Mag/Good",
                                  "event:/Mag/Bad",
                                  "event:/Leg/Good",
                                  "event:/Leg/Bad",
                                  "event:/Equip/ChainBreak"};
    for (int n = 1; n <= 8; ++n)
        p.push_back("event:/Battle/Music" + std::to_string(n));
    // A family names only some of the kinds. An empty part means that the family has no such
    // sound, so no path is added. Kinds that share a part add the same path again, as repeats are
    // not removed.
    for (int k = 0; k < SOUND_KIND_COUNT; ++k) {
        auto add = [&](const std::string& prefix, SoundFamily f) {
            std::string part = soundKindPart(f, k);
            if (!part.empty()) p.push_back(prefix + part);
        };
        add("event:/UI/", SoundFamily::Ui);
        add("event:/NPC/", SoundFamily::Npc);
        add("event:/Gladiator/Generic/", SoundFamily::GladGeneric);
        add("event:/Boss/", SoundFamily::Boss);
        add("event:/Lion/", SoundFamily::Lion);
        // No slash is put between voice and part here, so one of the two strings has to carry it.
        for (const char* v : GLADIATOR_VOICES)
            add(std::string("event:/Gladiator/") + v, SoundFamily::Glad);
        // Only kinds that are materials get past this check, and each of them is paired with the
        // four actions, as in event:/Equip/BladeSmall/Attack.
        std::string material = soundKindPart(SoundFamily::EquipMaterial, k);
        if (material.empty()) continue;
        for (int a : {SND_ATTACK, SND_DEFEND, SND_SWING, SND_BREAK})
            p.push_back("event:/Equip/" + material + soundKindPart(SoundFamily::EquipAction, a));
    }
    return p;
}

// Keeps the order in which the definition stores its markers, so a comparison with a list checks
// order as well as names.
std::vector<std::string> markerNames(const SoundEventDef& d) {
    std::vector<std::string> v;
    for (const SoundMarker& m : d.markers)
        v.push_back(m.name);
    return v;
}

TEST(SoundBanks, EveryPathTheGamePlaysIsInTheBuiltBanks) {
    SoundEngine engine;
    ASSERT_EQ(engine.open(SoundEngine::Output::Silent), SoundResult::Ok);
    const std::string folder = VELMOR_GAME_DIR "audio/";
    SoundBankHandle master, strings;
    ASSERT_EQ(engine.loadBank(folder + "Master Bank.bank", &master), SoundResult::Ok);
    ASSERT_EQ(engine.loadBank(folder + "Master Bank.strings.bank", &strings), SoundResult::Ok);
    std::vector<std::string> paths = pathsTheGamePlays();
    // Guards against a builder that quietly returns too little, which would let the loop below
    // pass with hardly any work. The fixed names and the eight battle tracks make 32 entries, so
    // at least 98 must come from the sound kinds.
    EXPECT_GE(paths.size(), 130u);
    for (const std::string& path : paths) {
        SoundEventHandle ev;
        ASSERT_EQ(engine.findEvent(path, &ev), SoundResult::Ok) << path;
        const SoundEventDef* d = engine.eventDef(ev);
        ASSERT_NE(d, nullptr);
        ASSERT_FALSE(d->samples.empty()) << path;
        for (const std::string& s : d->samples) {
            std::error_code ec;
            auto bytes = std::filesystem::file_size(folder + s, ec);
            // On an error file_size returns the largest value of its type, so the error has to be
            // ruled out before bytes is used.
            ASSERT_FALSE(ec) << path << " " << s;
            // 16-bit mono at 22050 Hz behind a 44-byte header: the file is as long as its timeline.
            double seconds = static_cast<double>(bytes - 44) / (2.0 * 22050.0);
            // At 44100 bytes a second, a file of 88244 bytes lasts 2 seconds. Each sample of an
            // event is held to the same length, so alternative takes must match one another to
            // within 0.01 s.
            EXPECT_NEAR(seconds, d->length, 0.01) << path;
        }
    }
    // Drops the result of the lookup, because the paths passed to it have already been resolved in
    // the loop above. Add a new path to the list there before using it here.
    auto def = [&](const std::string& path) {
        SoundEventHandle ev;
        engine.findEvent(path, &ev);
        return engine.eventDef(ev);
    };
    for (int n = 1; n <= 8; ++n) {
        const SoundEventDef* d = def("event:/Battle/Music" + std::to_string(n));
        int idx = -1;
        SoundEventHandle ev;
        engine.findEvent("event:/Battle/Music" + std::to_string(n), &ev);
        // The manager's tests read this parameter on each of the eight tracks, so a track without
        // it would break the rotation.
        EXPECT_EQ(engine.paramIndex(ev, "RunIntro", &idx), SoundResult::Ok);
        EXPECT_EQ(markerNames(*d), (std::vector<std::string>{"CNT1", "CNT2", "CNT3", "CNT4", "HEAVY"}));
        EXPECT_TRUE(d->loops_forever());
    }
    // This single marker is the cue at which the battle music starts.
    EXPECT_EQ(def("event:/Battle/ConfigRoll")->markers.size(), 1u);
    // Vote and boo take turns in one slot of the manager, and both are steered through this
    // parameter.
    for (const char* p : {"event:/Crowd/HugeVote", "event:/Crowd/HugeBoo"}) {
        SoundEventHandle ev;
        engine.findEvent(p, &ev);
        int idx = -1;
        EXPECT_EQ(engine.paramIndex(ev, "Vote", &idx), SoundResult::Ok) << p;
    }
    // The ludus pieces end, so the rotation moves on; the menu, credits, ambiences and crowd loop.
    for (const char* p : {"event:/Ludus/Drone", "event:/Ludus/LightMusic"})
        EXPECT_FALSE(def(p)->loops_forever()) << p;
    for (const char* p :
         {"event:/MainMenuMusic", "event:/CreditsMusic", "event:/Ludus/EnvironmentNight",
          "event:/Ludus/EnvironmentMorning", "event:/Ludus/EnvironmentDay", "event:/Ludus/EnvironmentRain",
          "event:/Crowd/HugeIdle", "event:/Crowd/HugeVote", "event:/Crowd/HugeBoo"})
        EXPECT_TRUE(def(p)->loops_forever()) << p;
}

} // namespace
