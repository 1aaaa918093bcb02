#pragma once
#include <istream>
#include <string>
#include <vector>

// The sound banks are text manifests of our own. A bank file starts with the
// line "velmor-sound-bank 1" and describes its events:
//
//   event event:/Battle/Music1        starts an event; the lines below belong to it
//   sample music/battle1.wav          a sample file (relative to the bank's folder); several = one chosen per
//   start length 15.0                       timeline length in seconds loop 9.0 15.0                     a
//   region that repeats for as long as the sound plays loop 0.0 4.0 RunIntro 1           a region that
//   repeats while parameter RunIntro stays below 1 param Vote 0 1 0.5 gain 0.3 1.0   a parameter (min, max,
//   default), optionally scaling the gain from min to max marker CNT1 4.5                   a named timeline
//   marker at 4.5 s fade 1.5                          fade-out length in seconds when stopped with a fade
//   gain 0.8                          the authored level
//
// The strings file starts with "velmor-sound-strings 1" and lists one event
// path per line: only listed paths can be looked up by path.
// '#' starts a comment. A line that cannot be read is logged and skipped.

struct SoundRegion {
    double start = 0.0, end = 0.0;
    int param = -1;     // index of the parameter that holds the region, -1 for always
    float below = 0.0f; // the region repeats while the parameter is below this
};

struct SoundParam {
    std::string name;
    float min = 0.0f, max = 1.0f, initial = 0.0f;
    bool drivesGain = false;
    float gainAtMin = 1.0f, gainAtMax = 1.0f;
};

struct SoundMarker {
    std::string name;
    double time = 0.0;
};

struct SoundEventDef {
    std::string path;
    std::vector<std::string> samples;
    double length = 0.0;
    std::vector<SoundRegion> loops;
    std::vector<SoundParam> params;
    std::vector<SoundMarker> markers; // sorted by time
    double fade = 0.3;
    float gain = 1.0f;

    bool loops_forever() const;
};

struct SoundBankData {
    std::vector<SoundEventDef> events;
};

// Reads a bank manifest. Returns false when the header is missing (nothing is
// read); bad lines are logged with the bank's name and skipped.
bool parseSoundBank(std::istream& in, const std::string& name, SoundBankData& out, int* badLines = nullptr);
// Reads a strings file into a list of event paths; same rules.
bool parseSoundStrings(std::istream& in, const std::string& name, std::vector<std::string>& out,
                       int* badLines = nullptr);

constexpr int MAX_SOUND_PARAMS = 4;
