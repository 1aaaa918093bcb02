#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "save/SchoolFields.h"
#include "save/YearFields.h"

// The layout of the file; a file of a higher number comes from a later game.
constexpr int YEAR_FORMAT = 1;
// The kept year and its backups in the user folder, newest first.
constexpr int YEAR_BACKUPS = 3;

// A copy of the year taken in a frame, for a writer that may run elsewhere.
struct YearSnapshot {
    std::vector<YearField> fields;
    YearSummary summary;
    // What the year's gear and events were made of, to tell a file that no
    // longer fits the game's data.
    std::uint64_t gearTable = 0, eventTable = 0;
};

// The signatures of the game's own gear table and events, as this build has them.
std::uint64_t gearTableSignature();
std::uint64_t eventTableSignature();

// The kept year's file ("year.sqlite") and backup n ("year.1.sqlite") in the folder.
std::string yearFilePath(const std::string& folder, int backup = 0);

// The snapshot as the bytes of a database file.
std::vector<unsigned char> yearFileBytes(const YearSnapshot& snapshot);
// Writes the snapshot whole or not at all: the older files shift one place
// down the backups, then the new file replaces the kept one. False (error
// says why; the kept file untouched) on any failure.
bool writeYearFile(const std::string& folder, const YearSnapshot& snapshot, std::string& error);

struct YearRead {
    bool ok = false;
    // Why the file cannot be continued, as the menu says it.
    std::string reason;
    YearSnapshot snapshot;
};
// Reads and checks one file: a database of this game's layout, of a format
// this game knows, whose values sum to its checksum and whose gear and events
// fit the game's data.
YearRead readYearFile(const std::string& path);
YearRead readYearBytes(const std::vector<unsigned char>& bytes);
