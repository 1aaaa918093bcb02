#include <gtest/gtest.h>

#include "online/IrcBot.h"

namespace {
int calls = 0;
void countCall(std::string, std::string, bool, bool, bool, int) {
    calls++;
}
void otherCall(std::string, std::string, bool, bool, bool, int) {}
} // namespace

TEST(IrcBotTriggers, RegistersOnceOpenAndCloses) {
    IrcBot chat;
    EXPECT_TRUE(chat.addTrigger(countCall, "!live"));
    EXPECT_TRUE(chat.addTrigger(countCall, "!die"));
    // A name that exists keeps its first callback.
    EXPECT_FALSE(chat.addTrigger(otherCall, "!live"));
    ASSERT_EQ(chat.triggers.size(), 2u);
    EXPECT_EQ(chat.triggers[0].name, "!live");
    EXPECT_EQ(chat.triggers[0].callback, &countCall);
    EXPECT_TRUE(chat.triggers[0].open);
    EXPECT_TRUE(chat.triggers[1].open);

    chat.closeTrigger("!live");
    EXPECT_FALSE(chat.triggers[0].open);
    EXPECT_TRUE(chat.triggers[1].open);
    chat.closeTrigger("!nobody");
    EXPECT_EQ(chat.triggers.size(), 2u);

    // Registering again does not reopen a closed command.
    EXPECT_FALSE(chat.addTrigger(countCall, "!live"));
    EXPECT_FALSE(chat.triggers[0].open);
    chat.openTrigger("!live");
    EXPECT_TRUE(chat.triggers[0].open);
}

TEST(IrcBotVotes, OneVotePerViewerCountedByExactCommand) {
    IrcBot chat;
    EXPECT_EQ(chat.countVotes("!1"), 0);
    EXPECT_TRUE(chat.addVote("ann", "!live"));
    EXPECT_FALSE(chat.addVote("ann", "!die"));
    EXPECT_TRUE(chat.addVote("bob", "!live"));
    EXPECT_TRUE(chat.addVote("cy", "!die"));
    EXPECT_EQ(chat.countVotes("!live"), 2);
    EXPECT_EQ(chat.countVotes("!die"), 1);
    EXPECT_EQ(chat.countVotes("!liv"), 0);
}

TEST(IrcBotStart, RefusesWhileChatIsUnavailable) {
    IrcBot chat;
    EXPECT_FALSE(chat.start("nick", "token", "localhost", "6697", "channel"));
    EXPECT_FALSE(chat.isConnected());
    EXPECT_FALSE(chat.threadStarted);
    chat.disconnect();
    EXPECT_FALSE(chat.connected);
    EXPECT_FALSE(chat.joined);
}
