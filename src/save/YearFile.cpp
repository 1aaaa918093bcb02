/*
 * Turns a snapshot of the year into an SQLite database file and back. Saving builds the database
 * in memory, writes its bytes to a file beside the kept one, shifts the backups and then renames
 * the new file into place. Loading copies the bytes into an in-memory database and checks, in
 * turn, the game's name, the format, the checksum over the fields and the signatures of the gear
 * and event tables. The field rows must come back in the order they went in, because the checksum
 * depends on it.
 */
#include "save/YearFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "combat/EquipmentTable.h"
#include "events/mainEventClass.h"
#include "platform/UserFolder.h"

namespace {

// The two tables a person finds with sqlite3: the year's summary and
// signatures, and one row a value in the order the game walks them.
const char* const SCHEMA = "CREATE TABLE meta (key TEXT PRIMARY KEY, value);"
                           "CREATE TABLE field (part TEXT NOT NULL, item INTEGER NOT NULL, name TEXT NOT NULL,"
                           " value, PRIMARY KEY (part, item, name));";

// Takes the hash so far and returns it with one more string mixed in, so calls can be chained. The
// closing 0xff step marks where each string ends.
std::uint64_t fnv(std::uint64_t h, const std::string& s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= 0xff;
    return h * 1099511628211ull;
}

// Pads to sixteen digits, so equal sums are equal strings and can be compared as text: 255 becomes
// 00000000000000ff.
std::string hex(std::uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Closes the connection on every return path. SQLite can hand out a handle even when opening
// fails, and that one needs closing too; closing null does nothing.
struct Db {
    sqlite3* db = nullptr;
    ~Db() { sqlite3_close(db); }
};

// Must be destroyed before its Db, since sqlite3_close refuses a connection that still has open
// statements. Declaring it after the Db, or in an inner block, ensures that.
struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

// Row callback that adds the first column to the vector behind owner. A null column is skipped,
// and returning 0 asks for the next row.
int collectId(void* owner, int argc, char** argv, char**) {
    if (argc > 0 && argv[0]) static_cast<std::vector<int>*>(owner)->push_back(std::atoi(argv[0]));
    return 0;
}

// Renames live in the folder's own data, so the folder is synced as well as the file to have them
// survive a power cut. If it cannot be opened, the step is skipped and the save still counts.
void syncFolder(const std::string& folder) {
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

} // namespace

// Hashes name, type, both slots and durability in order of id, so moving a piece to another id
// changes the result just as editing it does. A null name counts as empty.
std::uint64_t gearTableSignature() {
    std::uint64_t h = 1469598103934665603ull;
    for (int id = 0; id < MAX_EQUIPMENT; ++id) {
        const EquipmentRecord& r = equipmentTable[id];
        h = fnv(h, r.name ? r.name : "");
        h = fnv(h, std::to_string(r.type) + " " + std::to_string(r.slots[0]) + " " + std::to_string(r.slots[1]) +
                       " " + std::to_string(r.durability));
    }
    return h;
}

// Hashes the ids of the finished and tested events, not their contents. A failed query returns 0,
// which callers treat as "not known".
std::uint64_t eventTableSignature() {
    std::vector<int> ids;
    std::string error;
    if (!runEventQuery("SELECT id FROM mainevent WHERE finished=1 AND tested=1", 0, collectId, &ids, error))
        return 0;
    // The query sets no order, so sorting keeps the signature from depending on how the rows
    // happen to arrive.
    std::sort(ids.begin(), ids.end());
    std::uint64_t h = 1469598103934665603ull;
    for (int id : ids)
        h = fnv(h, std::to_string(id));
    return h;
}

// Backup 0 is the kept year itself. An empty folder gives a path relative to the working
// directory.
std::string yearFilePath(const std::string& folder, int backup) {
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    return backup == 0 ? base + "year.sqlite" : base + "year." + std::to_string(backup) + ".sqlite";
}

// Returns an empty vector on failure, which writeYearFile() takes as its sign to stop before
// touching the disk.
std::vector<unsigned char> yearFileBytes(const YearSnapshot& snapshot) {
    Db d;
    std::vector<unsigned char> bytes;
    if (sqlite3_open(":memory:", &d.db) != SQLITE_OK) return bytes;
    // The page size has to be set before the first table is made, or it has no effect on this
    // database. The open transaction spans all the inserts.
    if (sqlite3_exec(d.db, "PRAGMA page_size=4096; BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK) return bytes;
    if (sqlite3_exec(d.db, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) return bytes;
    {
        Statement meta;
        sqlite3_prepare_v2(d.db, "INSERT INTO meta VALUES (?, ?)", -1, &meta.s, nullptr);
        // The keys are literals and can be bound in place, but the values are often temporaries,
        // so SQLite is told to copy them.
        auto put = [&](const char* key, const std::string& value) {
            sqlite3_bind_text(meta.s, 1, key, -1, SQLITE_STATIC);
            sqlite3_bind_text(meta.s, 2, value.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(meta.s);
            sqlite3_reset(meta.s);
        };
        put("game", "Velmor");
        put("format", std::to_string(YEAR_FORMAT));
        put("day", std::to_string(snapshot.summary.day));
        put("coin", std::to_string(snapshot.summary.coin));
        put("men", std::to_string(snapshot.summary.men));
        put("gear table", hex(snapshot.gearTable));
        put("event table", hex(snapshot.eventTable));
        put("checksum", hex(fieldsChecksum(snapshot.fields)));

        Statement row;
        sqlite3_prepare_v2(d.db, "INSERT INTO field VALUES (?, ?, ?, ?)", -1, &row.s, nullptr);
        // The texts are bound without copying, which works because the snapshot outlives each
        // step. The value column has no declared type, so a float of 2.0 stays a float and keeps
        // its kind when read back.
        for (const YearField& f : snapshot.fields) {
            sqlite3_bind_text(row.s, 1, f.part.c_str(), static_cast<int>(f.part.size()), SQLITE_STATIC);
            sqlite3_bind_int(row.s, 2, f.item);
            sqlite3_bind_text(row.s, 3, f.name.c_str(), static_cast<int>(f.name.size()), SQLITE_STATIC);
            if (f.kind == YearField::Int)
                sqlite3_bind_int64(row.s, 4, f.i);
            else if (f.kind == YearField::Real)
                sqlite3_bind_double(row.s, 4, f.r);
            else
                sqlite3_bind_text(row.s, 4, f.t.c_str(), static_cast<int>(f.t.size()), SQLITE_STATIC);
            // Two fields with the same part, item and name break the primary key, and the whole
            // save then fails here rather than dropping one of them.
            if (sqlite3_step(row.s) != SQLITE_DONE) return bytes;
            sqlite3_reset(row.s);
        }
    }
    if (sqlite3_exec(d.db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) return bytes;
    sqlite3_int64 size = 0;
    // With no flags set, SQLite returns a buffer of its own allocation, which is copied and then
    // freed here.
    unsigned char* data = sqlite3_serialize(d.db, "main", &size, 0);
    if (data) {
        bytes.assign(data, data + size);
        sqlite3_free(data);
    }
    return bytes;
}

// The work goes from least to most risky: build the bytes, write them under a temporary name,
// shift the backups, then swap. Until the last rename succeeds, the kept name still refers to the
// earlier year.
bool writeYearFile(const std::string& folder, const YearSnapshot& snapshot, std::string& error) {
    const std::vector<unsigned char> bytes = yearFileBytes(snapshot);
    if (bytes.empty()) {
        error = "the year could not be put into a database";
        return false;
    }
    // The new file stands whole beside the kept one before anything moves.
    const std::string kept = yearFilePath(folder);
    const std::string fresh = kept + ".new";
    // Cleared so that an error left over from an earlier call is not reported as the cause; if it
    // is still 0 afterwards, the general message is used.
    errno = 0;
    if (!replaceFile(fresh, std::string(bytes.begin(), bytes.end()))) {
        const int why = errno;
        error = why == ENOSPC ? "the disk is full"
                : why == EROFS || why == EACCES || why == EPERM ? "the user folder cannot be written"
                : why ? std::strerror(why)
                      : "the file could not be written";
        return false;
    }
    // Each older file moves one place down; the kept one stays where it is
    // (a second name of it becomes the first backup) until the new one takes its name.
    for (int n = YEAR_BACKUPS; n > 1; --n)
        std::rename(yearFilePath(folder, n - 1).c_str(), yearFilePath(folder, n).c_str());
    // With three backups the loop has moved 2 over 3 and then 1 over 2, oldest first so that none
    // is overwritten before it has moved. A rename of a backup that does not exist just fails and
    // is ignored.
    const std::string first = yearFilePath(folder, 1);
    // link() fails if the new name is already taken, so the name is cleared first.
    unlink(first.c_str());
    // On the first save there is no kept file, and nothing is backed up.
    if (access(kept.c_str(), F_OK) == 0 && link(kept.c_str(), first.c_str()) != 0) {
        // A folder without second names keeps a copy.
        std::ifstream in(kept, std::ios::binary);
        std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        replaceFile(first, old);
    }
    // On POSIX the rename replaces the target in one step, so the kept name refers to either the
    // old year or the new one. The old data lives on under the first backup's name.
    if (std::rename(fresh.c_str(), kept.c_str()) != 0) {
        // The message is taken before unlink(), which may change errno.
        error = std::strerror(errno);
        unlink(fresh.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

YearRead readYearFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        YearRead r;
        r.reason = "the file cannot be opened";
        return r;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return readYearBytes(bytes);
}

// Each check returns at once with its own reason, and ok turns true only after the last one. On
// failure the snapshot may be partly filled, so callers must look at ok first.
YearRead readYearBytes(const std::vector<unsigned char>& bytes) {
    YearRead r;
    if (bytes.empty()) {
        r.reason = "the file is empty";
        return r;
    }
    Db d;
    if (sqlite3_open(":memory:", &d.db) != SQLITE_OK) {
        r.reason = "no memory to read it";
        return r;
    }
    // SQLite reads from a copy of its own, which it frees.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!copy) {
        r.reason = "no memory to read it";
        return r;
    }
    std::memcpy(copy, bytes.data(), bytes.size());
    // The buffer must come from SQLite's allocator because SQLite frees it on close. It also frees
    // it when this call fails, so the error path below does not.
    if (sqlite3_deserialize(d.db, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        r.reason = "the file is not a saved year";
        return r;
    }
    std::string game, format, checksum, gear, events;
    {
        Statement meta;
        // This is the first statement to look at the database's contents, so bytes that are no
        // database usually show up here rather than at the deserialize call.
        if (sqlite3_prepare_v2(d.db, "SELECT key, value FROM meta", -1, &meta.s, nullptr) != SQLITE_OK) {
            r.reason = "the file is damaged or not a saved year";
            return r;
        }
        // Declared outside the loop so that a normal end, SQLITE_DONE, can be told from a read
        // error afterwards.
        int rc;
        while ((rc = sqlite3_step(meta.s)) == SQLITE_ROW) {
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(meta.s, 0));
            const char* value = reinterpret_cast<const char*>(sqlite3_column_text(meta.s, 1));
            // Rows with a null are skipped and unknown keys are ignored; a required key that is
            // absent leaves its string empty and fails a later check.
            if (!key || !value) continue;
            const std::string k = key;
            if (k == "game") game = value;
            if (k == "format") format = value;
            if (k == "checksum") checksum = value;
            if (k == "gear table") gear = value;
            if (k == "event table") events = value;
            if (k == "day") r.snapshot.summary.day = std::atoi(value);
            if (k == "coin") r.snapshot.summary.coin = std::atoi(value);
            if (k == "men") r.snapshot.summary.men = std::atoi(value);
        }
        if (rc != SQLITE_DONE) {
            r.reason = "the file is damaged";
            return r;
        }
    }
    if (game != "Velmor" || format.empty()) {
        r.reason = "the file is not a saved year";
        return r;
    }
    // The format is judged before any field is read, so a file of another layout gets a message
    // about its version and not about damage.
    if (std::atoi(format.c_str()) > YEAR_FORMAT) {
        r.reason = "it was saved by a later version of the game";
        return r;
    }
    if (std::atoi(format.c_str()) != YEAR_FORMAT) {
        r.reason = "it was saved by an older version of the game";
        return r;
    }
    {
        Statement row;
        // Row ids follow the order of insertion, which is the walking order that the checksum was
        // made in.
        if (sqlite3_prepare_v2(d.db, "SELECT part, item, name, value FROM field ORDER BY rowid", -1, &row.s,
                               nullptr) != SQLITE_OK) {
            r.reason = "the file is damaged";
            return r;
        }
        int rc;
        while ((rc = sqlite3_step(row.s)) == SQLITE_ROW) {
            YearField& f = r.snapshot.fields.emplace_back();
            const char* part = reinterpret_cast<const char*>(sqlite3_column_text(row.s, 0));
            f.part = part ? part : "";
            f.item = sqlite3_column_int(row.s, 1);
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(row.s, 2));
            f.name = name ? name : "";
            // The stored type decides the kind. It is asked for before the value is fetched, since
            // fetching a column as text can convert it.
            switch (sqlite3_column_type(row.s, 3)) {
            case SQLITE_INTEGER:
                f.kind = YearField::Int;
                f.i = sqlite3_column_int64(row.s, 3);
                break;
            case SQLITE_FLOAT:
                f.kind = YearField::Real;
                f.r = sqlite3_column_double(row.s, 3);
                break;
            default: {
                f.kind = YearField::Text;
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(row.s, 3));
                f.t = t ? t : "";
            }
            }
        }
        if (rc != SQLITE_DONE) {
            r.reason = "the file is damaged";
            return r;
        }
    }
    // Recomputed from the fields just read, so a row changed, lost or moved gives a different sum.
    if (checksum != hex(fieldsChecksum(r.snapshot.fields))) {
        r.reason = "the file is damaged";
        return r;
    }
    if (gear != hex(gearTableSignature())) {
        r.reason = "the game's gear has changed since it was saved";
        return r;
    }
    // When the game's own events cannot be signed now, the result is 0 and the comparison is
    // skipped instead of refusing the year.
    const std::uint64_t eventsNow = eventTableSignature();
    if (eventsNow != 0 && events != hex(eventsNow)) {
        r.reason = "the game's events have changed since it was saved";
        return r;
    }
    r.snapshot.gearTable = gearTableSignature();
    r.snapshot.eventTable = eventsNow;
    r.ok = true;
    return r;
}
