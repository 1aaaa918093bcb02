/*
 * Saves the running year in the background, and finds and resumes a saved one. save() copies the
 * game into a snapshot on the calling thread, then a writer thread puts it on disk while poll()
 * watches for its end; finish() joins the thread and reports the result. One write runs at a time,
 * so calls that change the folder or remove the files finish the pending write first. Resuming
 * replays a snapshot into the game through YearReader and sets the random source last.
 */
#include "save/YearSaver.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "events/mainEventClass.h"
#include "ludus/Ludus.h"
#include "ludus/SavePoints.h"
#include "platform/Random.h"
#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/Player.h"
#include "ui/UI.h"

YearSaver yearSaver;
void (*yearResumedObserver)(bool newsPending) = nullptr;

namespace {

// Name of a field added to the "year" part beside what walkYear() writes; takeYearSnapshot()
// stores it and resumeYear() requires it.
const char* const NEWS_PENDING = "day's news to come";

bool inSchool() {
    const int s = gameFlow.state;
    return gameFlow.isLudusState() && s != GS_EVENT && s != GS_EVENT_LOADING && !mainEvent.eventActive;
}

// Returns the first match whatever its item. The pointer is into the snapshot and lasts only as
// long as it does.
const YearField* findField(const YearSnapshot& s, const char* part, const char* name) {
    for (const YearField& f : s.fields)
        if (f.part == part && f.name == name) return &f;
    return nullptr;
}

} // namespace

// Counts up to the first free name, so year.sqlite.damaged-1 is kept and the next one becomes
// year.sqlite.damaged-2.
std::string asideName(const std::string& path) {
    for (int n = 1;; ++n) {
        const std::string candidate = path + ".damaged-" + std::to_string(n);
        if (access(candidate.c_str(), F_OK) != 0) return candidate;
    }
}

void yearSavePoint(YearSavePoint point) {
    if (!yearSaver.active() || gameFlow.gameOver) return;
    yearSaver.save(point == YearSavePoint::DayEnded);
}

// Reads the live game, so it has to run where the game is not changing at the same time; the
// result is a copy that can go to another thread.
YearSnapshot takeYearSnapshot(bool newsPending) {
    YearSnapshot s;
    YearWriter w;
    std::string error;
    walkYear(w, error);
    w.at("year", 0);
    int pending = newsPending ? 1 : 0;
    w.value(NEWS_PENDING, pending);
    s.fields = std::move(w.fields);
    s.summary = summariseRunningYear();
    // The game's data never changes while it runs: signed once, not in every save's frame.
    static const std::uint64_t gear = gearTableSignature();
    static std::uint64_t events = 0;
    // 0 means the query failed, so the next snapshot tries again; once a signature is found it is
    // kept.
    if (events == 0) events = eventTableSignature();
    s.gearTable = gear;
    s.eventTable = events;
    return s;
}

std::string dumpRunningYear() {
    YearWriter w;
    std::string error;
    walkYear(w, error);
    return dumpFields(w.fields);
}

// Destroying a std::thread that is still joinable ends the program. It is joined directly, not
// through finish(), so no notice is shown this late.
YearSaver::~YearSaver() {
    if (writer_.joinable()) writer_.join();
}

void YearSaver::begin(const std::string& folder) {
    finish();
    folder_ = folder;
}

void YearSaver::stop() {
    finish();
    folder_.clear();
}

void YearSaver::save(bool newsPending) {
    if (!active()) return;
    // Never two writes at once: the next waits for the one before.
    finish();
    YearSnapshot snapshot = takeYearSnapshot(newsPending);
    day_ = snapshot.summary.day;
    // Both flags are set before the thread starts, or a quick writer's "written" could be
    // overwritten.
    written_ = false;
    writing_ = true;
    // The thread owns its copies of the snapshot and folder and does not read folder_.
    writer_ = std::thread([this, snapshot = std::move(snapshot), folder = folder_] {
        std::string error;
        ok_ = writeYearFile(folder, snapshot, error);
        error_ = error;
        // Stored last, with release order, so that whoever sees it true through the acquire load
        // in poll() also sees ok_ and error_.
        written_.store(true, std::memory_order_release);
    });
}

void YearSaver::poll() {
    if (!writing_ || !written_.load(std::memory_order_acquire)) return;
    finish();
}

// Blocks until the writer ends, and does nothing when no write is pending, so it can be called
// freely. A failed write leaves lastSavedDay_ as it was.
void YearSaver::finish() {
    if (!writing_) return;
    writer_.join();
    writing_ = false;
    if (ok_) {
        lastSavedDay_ = day_;
        std::cout << "year saved: day " << day_ << std::endl;
    } else {
        std::cout << "year not saved (day " << day_ << "): " << error_ << "; the last save stands" << std::endl;
        ui.showNotice("The year could not be saved: " + error_ + ". The last save stands.", 6000);
    }
}

// Waits first, because a write still running could put the year's file back after its removal.
void YearSaver::forgetYear() {
    finish();
    if (!active()) return;
    removeYearFiles(folder_);
    std::cout << "the year has ended: its save is removed" << std::endl;
}

// An ended year is removed and a year in the school is saved; during an event nothing is written
// and the last save stands. stop() then waits for the write, so it is over on return.
void YearSaver::leave() {
    if (!active()) return;
    if (gameFlow.gameOver)
        forgetYear();
    else if (inSchool())
        save(false);
    stop();
}

void removeYearFiles(const std::string& folder) {
    for (int n = 0; n <= YEAR_BACKUPS; ++n)
        std::remove(yearFilePath(folder, n).c_str());
}

// Tries the kept year, then backups 1 to 3, and offers the first that reads well. Unreadable files
// met on the way are renamed, so later saves do not shift them among the backups. The reason shown
// is that of the newest bad file: if year.sqlite is damaged and year.1.sqlite is good at day 12,
// the backup of day 12 is offered with the first file's reason.
YearOffer findYearToContinue(const std::string& folder) {
    YearOffer offer;
    std::string firstReason;
    for (int n = 0; n <= YEAR_BACKUPS; ++n) {
        const std::string path = yearFilePath(folder, n);
        if (access(path.c_str(), F_OK) != 0) continue;
        YearRead read = readYearFile(path);
        if (read.ok) {
            offer.any = true;
            offer.path = path;
            offer.snapshot = std::move(read.snapshot);
            if (!firstReason.empty())
                offer.problem = "The saved year could not be read (" + firstReason + "): its backup of day " +
                                std::to_string(offer.snapshot.summary.day) + " is offered.";
            return offer;
        }
        if (firstReason.empty()) firstReason = read.reason;
        const std::string aside = asideName(path);
        if (std::rename(path.c_str(), aside.c_str()) == 0)
            std::cout << "year file " << path << " cannot be read (" << read.reason << "): moved aside to " << aside
                      << std::endl;
        else
            std::cout << "year file " << path << " cannot be read (" << read.reason
                      << ") and cannot be moved aside" << std::endl;
    }
    if (!firstReason.empty())
        offer.problem = "The saved year cannot be continued: " + firstReason + ".";
    return offer;
}

// The walk sets the game before the two extra fields are checked, so a false return can leave the
// game already changed.
bool resumeYear(const YearSnapshot& snapshot, bool& newsPending, std::string& error) {
    YearReader reader(snapshot.fields);
    if (!walkYear(reader, error)) return false;
    const YearField* pending = findField(snapshot, "year", NEWS_PENDING);
    const YearField* rand = findField(snapshot, "year", "random state");
    if (!pending || !rand) {
        error = "the file lacks the year's random state";
        return false;
    }
    newsPending = pending->i != 0;

    for (int id : gladiatorManager.localPlayerGladiators) {
        // The id is checked before it is used as an index, and empty places are skipped.
        Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
        if (!g) continue;
        g->groundBitmap = displayManager.b_ludus_ground;
        g->updateEquippedIDs();
        g->updateReach();
        g->updateLoad();
        g->forceRender = true;
    }
    ludus.returnToLudus(true);
    // What the school's return drew is put back: the year goes on from its own draw.
    gameSrand(static_cast<unsigned int>(std::stoul(rand->t)));
    std::cout << "year resumed: day " << snapshot.summary.day << std::endl;
    std::cout << "resumed school: " << summariseRunningYear().coin << " coin, men:";
    for (int id = 0; id < MAX_GLADIATORS; ++id)
        if (gladiators[id] && gladiators[id]->active && gladiators[id]->owner == localPlayerID)
            std::cout << " " << gladiators[id]->name << ",";
    std::cout << std::endl;
    return true;
}
