// The core floor stands below every subsystem: it may include only itself,
// the platform layers and outside libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

TEST(Layering, CoreIncludesNothingAboveIt) {
    namespace fs = std::filesystem;
    const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/)");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VELMOR_SOURCE_DIR) / "src" / "core")) {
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
