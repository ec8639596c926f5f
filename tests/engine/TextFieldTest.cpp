// Wrapping only what a box can show: the cost of a text field depends on its
// box, not on the length of its text.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/TextField.h"

using engine::TextField;

namespace {
std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

TEST(TextFieldWrap, OnlyWhatTheBoxCanShowIsWrapped) {
    std::string hint;
    for (int i = 0; i < 350000 / 2; ++i) hint += "提示";  // 350k characters
    // A hint panel: 400 x 300 pixels, 20-pixel text on 24-pixel lines.
    std::string shown = TextField::visiblePrefix(hint, 400, 300, 20, 24);
    EXPECT_LT(codePoints(shown), 2000u);
    // Still more than the box can hold, so every visible line is the same.
    EXPECT_GT(codePoints(shown), (300 / 24) * (400 / 20));
    EXPECT_EQ(hint.compare(0, shown.size(), shown), 0);
    EXPECT_EQ(shown.size() % 3, 0u);  // cut between characters, never inside one

    const std::string shortText = "点击井盖";
    EXPECT_EQ(TextField::visiblePrefix(shortText, 400, 300, 20, 24), shortText);
    EXPECT_EQ(TextField::visiblePrefix(hint, 0, 0, 0, 0).size() < 100, true);  // degenerate boxes stay bounded
}
