// Drawing order by height, and name labels drawn with their objects.
#include <vector>

#include "engine/display/Quad.h"
#include "game/utils/NameTips.h"
#include "support/WidgetLevel.h"

using namespace mipo;

namespace {
// Builds small scenes of named quads and checks, by reading the child names back in order, how the
// level rearranges them on each frame. Objects take part only after being handed to
// pushAutoChindIndex, and the new order shows after the next frame. Name labels are attached to
// listed objects and have to keep their place and offset as the sorting repeats.
std::shared_ptr<engine::Quad> quadAt(engine::Container& parent, double y, const std::string& name) {
    auto q = std::make_shared<engine::Quad>(20, 20);
    q->setName(name);
    q->setY(y);
    parent.addChild(q);
    return q;
}
// Child order is drawing order, so the last name in the list is drawn on top.
std::vector<std::string> order(const engine::Container& c) {
    std::vector<std::string> names;
    for (const auto& k : c.children()) names.push_back(k->name());
    return names;
}
}  // namespace

class DepthSortTest : public test::WidgetFixture {};

TEST_F(DepthSortTest, SortComparesHeightOnScreen) {
    auto s = std::make_shared<engine::Sprite>();
    auto hi = quadAt(*s, 10, "hi"), lo = quadAt(*s, 90, "lo"), same = quadAt(*s, 10, "same");
    // Smaller y means higher on screen and sorts first: 10 against 90 gives -1, and equal heights
    // give 0.
    EXPECT_EQ(LevelRef::sort(hi.get(), lo.get()), -1);
    EXPECT_EQ(LevelRef::sort(lo.get(), hi.get()), 1);
    EXPECT_EQ(LevelRef::sort(hi.get(), same.get()), 0);
}

TEST_F(DepthSortTest, ListedObjectsAreDrawnLowerOnScreenOverHigher) {
    auto scene = std::make_shared<engine::Sprite>();
    level->addChild(scene);
    quadAt(*scene, 0, "bg");
    auto a = quadAt(*scene, 300, "a");
    quadAt(*scene, 0, "fixed");
    auto b = quadAt(*scene, 100, "b");
    auto c = quadAt(*scene, 200, "c");
    // The listed objects sit at 1, 3 and 4. Sorted, they fill 1 to 3 without a gap, which pushes
    // the unlisted "fixed" from 2 to 4, while "bg" below them stays.
    for (auto& o : {a, b, c}) level->pushAutoChindIndex(o);
    frames(1);
    // From the lowest listed position (1) on, in order of height.
    EXPECT_EQ(order(*scene), (std::vector<std::string>{"bg", "b", "c", "a", "fixed"}));
    // 400 puts b below a at 300, so it moves from first to last among the listed ones.
    b->setY(400);
    frames(1);
    EXPECT_EQ(order(*scene), (std::vector<std::string>{"bg", "c", "a", "b", "fixed"}));
    frames(3);  // stable while nothing moves
    EXPECT_EQ(order(*scene), (std::vector<std::string>{"bg", "c", "a", "b", "fixed"}));
    // A removed object drops out of the list.
    scene->removeChild(a.get());
    // Gives up the test's own reference as well, so the object is not kept alive from here.
    a.reset();
    frames(1);
    EXPECT_EQ(order(*scene), (std::vector<std::string>{"bg", "c", "b", "fixed"}));
}

TEST_F(DepthSortTest, NameLabelsStayJustAboveTheirObjects) {
    auto scene = std::make_shared<engine::Sprite>();
    level->addChild(scene);
    auto a = quadAt(*scene, 300, "a");
    auto b = quadAt(*scene, 100, "b");
    level->pushAutoChindIndex(a);
    level->pushAutoChindIndex(b);
    auto label = level->addNameToDisplay(a, "阿福");
    label->setName("label");
    // Repeated over several frames because a label that was sorted apart from its object could
    // change places from one frame to the next.
    for (int i = 0; i < 4; ++i) {
        frames(1);
        EXPECT_EQ(order(*scene), (std::vector<std::string>{"b", "a", "label"})) << "frame " << i;
    }
    EXPECT_EQ(level->getNameTips(a.get()), label);
    EXPECT_EQ(level->getNameTips(b.get()), nullptr);
    // The label follows its object.
    double dx = label->x() - a->x();
    a->setX(a->x() + 30);
    frames(1);
    EXPECT_DOUBLE_EQ(label->x() - a->x(), dx);
    // Sets the label's position outright in this call, in place of the offset it kept while
    // following.
    level->updateNameTipsPoint(a, 5, 6);
    EXPECT_DOUBLE_EQ(label->x(), 5);
    level->updateNameTipsPoint(b, 1, 1);  // no label: only a log line
    EXPECT_DOUBLE_EQ(label->x(), 5);
    // Takes the label off the display as well as out of the lookup.
    level->removeNameTips(a.get());
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_EQ(level->getNameTips(a.get()), nullptr);
}
