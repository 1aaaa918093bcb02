#include <gtest/gtest.h>

#include "ui/UI.h"

TEST(MissingSprite, IsLoggedOnceNotEveryFrame) {
    // A sprite named by the interface whose picture never loaded (a cut-off sheet).
    const int id = MAX_UI_ELEMENTS - 1, frame = 29;
    ASSERT_EQ(ui.sprites[id].frames[frame].bitmap, nullptr);
    testing::internal::CaptureStdout();
    for (int i = 0; i < 120; ++i)
        ui.drawElement(id, 0, 0, 1.0f, false, false, false, 1.0f, 0.0f, frame);
    const std::string log = testing::internal::GetCapturedStdout();
    const std::string line = "ui element " + std::to_string(id) + " frame:29 doesnt exist. exiting.\n";
    EXPECT_EQ(log, line);
}
