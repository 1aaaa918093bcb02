// The folders of src/ are floors: a file includes only its own floor and the
// floors below it. The floors and the few named exceptions are read from
// src/README.md, the one table a newcomer reads, so the rule and the test
// cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kSource = fs::path(VELMOR_SOURCE_DIR) / "src";

struct Layout {
    std::map<std::string, int> floors;                      // folder -> floor
    std::set<std::pair<std::string, std::string>> allowed;  // (file under src/, include)
};

// Table rows: | 2 | `shell/` | ... |
// Exceptions: - `ui/Form.cpp` includes `ludus/Deck.h`, `ludus/Ludus.h`: why
Layout readLayout() {
    Layout layout;
    std::ifstream in(kSource / "README.md");
    const std::regex row(R"(^\|\s*(\d+)\s*\|\s*`([a-z]+)/`\s*\|)");
    const std::regex exception(R"(^-\s*`([^`]+)`\s+includes\s+([^:]*):)");
    const std::regex named("`([^`]+)`");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, row))
            layout.floors[m[2]] = std::stoi(m[1]);
        else if (std::regex_search(line, m, exception)) {
            const std::string file = m[1], targets = m[2];
            for (std::sregex_iterator t(targets.begin(), targets.end(), named), end; t != end; ++t)
                layout.allowed.insert({file, (*t)[1]});
        }
    }
    return layout;
}

struct Include {
    std::string file;  // under src/
    int line;
    std::string target;
};

std::string folderOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// Every include of a file of another floor folder, in every file under src/.
std::vector<Include> crossFolderIncludes(const Layout& layout) {
    std::vector<Include> out;
    const std::regex include(R"(^\s*#\s*include\s*"(([a-z]+)/[^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        if (!entry.is_regular_file()) continue;
        const std::string file = fs::relative(entry.path(), kSource).generic_string();
        if (file.find('/') == std::string::npos) continue;
        std::ifstream in(entry.path());
        std::string text;
        int lineNo = 0;
        while (std::getline(in, text)) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(text, m, include)) continue;
            if (!layout.floors.count(m[2]) || m[2] == folderOf(file)) continue;
            out.push_back({file, lineNo, m[1]});
        }
    }
    return out;
}
} // namespace

TEST(Layering, ReadmeNamesTheFloors) {
    const Layout layout = readLayout();
    EXPECT_EQ(layout.floors.at("platform"), 0);
    EXPECT_LT(layout.floors.at("core"), layout.floors.at("shell"));
    EXPECT_EQ(layout.floors.at("app"), std::max_element(layout.floors.begin(), layout.floors.end(),
                                                        [](const auto& a, const auto& b) {
                                                            return a.second < b.second;
                                                        })->second);
}

TEST(Layering, EveryFolderStandsOnAFloor) {
    const Layout layout = readLayout();
    for (const auto& entry : fs::directory_iterator(kSource))
        if (entry.is_directory())
            EXPECT_TRUE(layout.floors.count(entry.path().filename().string()))
                << "src/" << entry.path().filename().string()
                << "/ has no floor in the table of src/README.md";
}

TEST(Layering, NoFileIncludesAFloorAboveItsOwn) {
    const Layout layout = readLayout();
    int checked = 0;
    for (const Include& inc : crossFolderIncludes(layout)) {
        ++checked;
        const std::string from = folderOf(inc.file), to = folderOf(inc.target);
        const int fromFloor = layout.floors.at(from), toFloor = layout.floors.at(to);
        if (toFloor <= fromFloor || layout.allowed.count({inc.file, inc.target})) continue;
        ADD_FAILURE() << "src/" << inc.file << ":" << inc.line << " includes \"" << inc.target << "\": "
                      << from << "/ stands on floor " << fromFloor << ", " << to << "/ on floor " << toFloor
                      << " above it; move what it needs down, or name it in src/README.md's exceptions";
    }
    EXPECT_GT(checked, 100);
}

// A named exception that no longer happens would let a new one in unnoticed.
TEST(Layering, EveryNamedExceptionStillHappens) {
    const Layout layout = readLayout();
    std::set<std::pair<std::string, std::string>> seen;
    for (const Include& inc : crossFolderIncludes(layout))
        seen.insert({inc.file, inc.target});
    for (const auto& [file, target] : layout.allowed) {
        EXPECT_TRUE(seen.count({file, target}))
            << "src/README.md names `" << file << "` includes `" << target << "`, which no longer happens";
        EXPECT_GT(layout.floors.at(folderOf(target)), layout.floors.at(folderOf(file)))
            << "`" << file << "` includes `" << target << "` is no exception: it does not go up";
    }
}

// The core floor stands below every subsystem: it may include only itself,
// the platform layers and outside libraries.
TEST(Layering, CoreIncludesNothingAboveIt) {
    const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/)");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kSource / "core")) {
        std::ifstream in(entry.path());
        std::string line;
        int lineNo = 0;
        ++files;
        while (std::getline(in, line)) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            EXPECT_TRUE(m[1] == "core" || m[1] == "platform")
                << entry.path().filename().string() << ":" << lineNo << " includes " << line;
        }
    }
    EXPECT_GT(files, 0);
}
