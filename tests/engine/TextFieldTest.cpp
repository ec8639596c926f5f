// Wrapping only what a box can show: the cost of a text field depends on its
// box, not on the length of its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/LineBreak.h"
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

namespace {
// A stand-in font: a Chinese character or full-width sign is 10 wide, any other byte-sized character 5.
double fakeWidth(const std::string& s) {
    double w = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) w += c < 0x80 ? 5 : 10;
    return w;
}
std::vector<std::string> linesOf(const std::string& s) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t nl; (nl = s.find('\n', from)) != std::string::npos; from = nl + 1) out.push_back(s.substr(from, nl - from));
    out.push_back(s.substr(from));
    return out;
}
}  // namespace

// Even lines, phrase ends and no punctuation at a line's start; the words
// themselves never change.
TEST(TextFieldWrap, BalancedLines) {
    struct Case { const char* text; double width; std::vector<std::string> lines; } cases[] = {
        {"请问学校怎么走？", 100, {"请问学校怎么走？"}},
        // Greedy wrapping would leave the "！" alone on a second line.
        {"上课传纸条？给我出去！", 100, {"上课传纸条？", "给我出去！"}},
        {"一二三四五六七八九十！", 100, {"一二三四五六", "七八九十！"}},
        // A break moves to a phrase end close by.
        {"烧死情侣！拆散一对是一对！", 100, {"烧死情侣！", "拆散一对是一对！"}},
        {"生存游戏开始！按亮灯的顺序点车厢，点错就炸！", 100, {"生存游戏开始！", "按亮灯的顺序点车厢，", "点错就炸！"}},
        // An opening sign stays with what it opens; a Latin word stays whole.
        {"快去看看《星球》", 50, {"快去看看", "《星球》"}},
        {"点击按钮OK继续游戏", 60, {"点击按钮OK", "继续游戏"}},
        {"第一行\n第二行", 100, {"第一行", "第二行"}},
    };
    for (const auto& c : cases) {
        std::string out = engine::balanceLines(c.text, c.width, fakeWidth);
        EXPECT_EQ(linesOf(out), c.lines) << c.text;
        std::string joined;
        for (const auto& l : linesOf(out)) {
            EXPECT_LE(fakeWidth(l), c.width) << c.text;
            joined += l;
        }
        std::string plain = c.text;
        std::erase(plain, '\n');
        EXPECT_EQ(joined, plain);
    }
}
