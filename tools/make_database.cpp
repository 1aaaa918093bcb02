// Builds one SQLite database from SQL text files, applied in the order given.
// Usage: make_database <output.s3db> <file.sql>...
// The output is rebuilt from nothing each time, so a build never inherits rows
// from an older one; on any error the half-made file is removed and the exit
// code is non-zero, naming the file that failed.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool readWhole(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

int fail(sqlite3* db, const char* output, const std::string& message) {
    std::cerr << "make_database: " << message << "\n";
    if (db) sqlite3_close(db);
    std::remove(output);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: make_database <output.s3db> <file.sql>...\n";
        return 2;
    }
    const char* output = argv[1];
    std::remove(output);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(output, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail(db, output, std::string("cannot create ") + output + ": " + sqlite3_errmsg(db));

    for (int i = 2; i < argc; ++i) {
        std::string sql;
        if (!readWhole(argv[i], sql)) return fail(db, output, std::string("cannot read ") + argv[i]);
        char* err = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string message = std::string(argv[i]) + ": SQL error: " + (err ? err : sqlite3_errmsg(db));
            sqlite3_free(err);
            return fail(db, output, message);
        }
    }
    if (sqlite3_close(db) != SQLITE_OK) return fail(nullptr, output, std::string("cannot close ") + output);
    return 0;
}
