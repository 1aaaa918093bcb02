#pragma once
#include <atomic>
#include <string>
#include <thread>

#include "save/YearFile.h"

// Keeps the running year in the user folder. A save takes a copy of the year
// in the frame and writes it on a thread of its own, so a slow disk never
// holds a frame; a save asked while one is being written waits for it.
class YearSaver {
  public:
    ~YearSaver();

    // From now on the year is kept in the folder.
    void begin(const std::string& folder);
    // Stops keeping it, once a write under way has ended.
    void stop();
    bool active() const { return !folder_.empty(); }

    // Takes the copy now. newsPending: the day's offer or event is still to be drawn.
    void save(bool newsPending);
    // In the frame: a write that ended says so in the log, and a failed one
    // in a short notice.
    void poll();
    // Waits for a write under way and reports it.
    void finish();
    // Removes the kept year and its backups (the year has ended).
    void forgetYear();
    // The game is left: an ended year's save goes, a year left from the
    // school is kept as it stands (left elsewhere, the last save stands),
    // and keeping stops.
    void leave();

    // The day of the newest save written this run, 0 none.
    int lastSavedDay() const { return lastSavedDay_; }

  private:
    std::string folder_;
    std::thread writer_;
    std::atomic<bool> written_{false};
    bool writing_ = false;
    bool ok_ = false;
    std::string error_;
    int day_ = 0;
    int lastSavedDay_ = 0;
};

extern YearSaver yearSaver;

// The copy of the running year a save writes.
YearSnapshot takeYearSnapshot(bool newsPending);

// What the menu can offer to continue: the kept year, or its newest backup
// that reads when the kept file does not. A file that does not read is moved
// aside (never deleted) and named in the log; problem says why in a line for
// the menu.
struct YearOffer {
    bool any = false;
    std::string path;
    YearSnapshot snapshot;
    std::string problem;
};
YearOffer findYearToContinue(const std::string& folder);
// Removes the kept year and its backups from the folder.
void removeYearFiles(const std::string& folder);

// Puts a kept year into the fresh school of a new game; false (error says
// why) when it does not fit. newsPending tells whether the day's offer or
// event is still to be drawn.
bool resumeYear(const YearSnapshot& snapshot, bool& newsPending, std::string& error);
// Called once a kept year is in place, before the day's news is drawn;
// the year players compare the school with the file here.
extern void (*yearResumedObserver)(bool newsPending);
// The school as the dump compares it: every value the file would hold.
std::string dumpRunningYear();
// A name beside the file that no other file has, for a file moved aside:
// an earlier damaged copy is never overwritten.
std::string asideName(const std::string& path);
