/*
 * Checks how GameLinks reads its text file of name and address pairs, and how promoLine puts an
 * address into a chat answer. A load starts by emptying what was there, takes only web addresses
 * under known names and reports refused lines on standard output. The tests therefore look at both
 * the fields and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/GameLinks.h"
#include "battle/ChatCommands.h"

namespace fs = std::filesystem;

namespace {
// Fills links in place and returns what load printed, which also keeps the expected complaints out
// of the test output.
std::string quietLoad(GameLinks& links, const std::string& path) {
    ::testing::internal::CaptureStdout();
    links.load(path);
    return ::testing::internal::GetCapturedStdout();
}
} // namespace

// The shipped file leaves every address to the publisher: no made-up address.
TEST(GameLinks, TheShippedFileSetsNoAddress) {
    GameLinks links;
    // A value from before the load, to show that a name without an address is emptied and does not
    // keep its old one.
    links.storePage = "left over";
    quietLoad(links, std::string(VELMOR_GAME_DIR) + "links.txt");
    EXPECT_EQ(links.storePage, "");
    EXPECT_EQ(links.makersPage, "");
    EXPECT_EQ(links.soundtrackShop, "");
    for (const std::string& c : links.credits)
        EXPECT_EQ(c, "");
}

TEST(GameLinks, OnlyWebAddressesUnderKnownNamesAreTaken) {
    // The process id in the name keeps test runs at the same time from sharing the file.
    const fs::path file = fs::temp_directory_path() / ("velmor_links_" + std::to_string(getpid()));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load reads it.
    std::ofstream(file) << "# a comment\n"
                           "store_page = https://shop.test/velmor\n"
                           "makers_page=javascript:alert(1)\n"
                           "soundtrack_shop=https://shop.test/a b\n"
                           "credit_1=https://people.test/one\n"
                           "credit_9=http://people.test/nine\n"
                           "credit_0=https://people.test/zero\n"
                           "credit_10=https://people.test/ten\n"
                           "nonsense=https://x.test/\n"
                           "credit_2\n";
    GameLinks links;
    const std::string log = quietLoad(links, file.string());
    fs::remove(file);
    EXPECT_EQ(links.storePage, "https://shop.test/velmor");
    EXPECT_EQ(links.makersPage, "");
    EXPECT_EQ(links.soundtrackShop, "");
    // Names count from 1 and the array from 0: credit_1 lands in credits[0] and credit_9 in
    // credits[8].
    EXPECT_EQ(links.credits[0], "https://people.test/one");
    EXPECT_EQ(links.credits[8], "http://people.test/nine");
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(links.credits[i], "") << i;
    EXPECT_NE(log.find("makers_page is not an http(s) address"), std::string::npos) << log;
    EXPECT_NE(log.find("unknown name \"credit_0\""), std::string::npos) << log;

    // A missing file sets nothing and says so.
    const std::string missing = quietLoad(links, (fs::temp_directory_path() / "velmor_no_links").string());
    // links still held the address from the load above, so an empty field proves that a missing
    // file clears too.
    EXPECT_EQ(links.storePage, "");
    EXPECT_NE(missing.find("not found"), std::string::npos);
}

TEST(GameLinks, ChatAnswersCarryTheAddressOnlyWhenOneIsSet) {
    EXPECT_EQ(promoLine("Play Velmor.", ""), "Play Velmor.");
    EXPECT_EQ(promoLine("Play Velmor.", "https://shop.test/v"), "Play Velmor. https://shop.test/v");
}
