// Buttons of requests the native part does not offer are not shown (the
// desktop has no video, feedback or more-games page); the outcome of a
// walkthrough page reaches the player as a toast.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "com/larkvale/MipoSDK.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/ToolsRef.h"
#include "game/utils/MipoSDKConfig.h"
#include "native/NativeParts.h"
#include "support/GameFixture.h"

namespace mipo::test {
namespace {

// The scripted part, refusing the requests named in `refused`.
class RefusingHost : public native::FakeHost {
public:
    bool offers(const std::string& call) const override { return !refused.count(call); }
    std::set<std::string> refused;
};

class DesktopOffersTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        MipoSDK::setHost(&host);
        MipoSDKConfig::onInit();
        host.setAnswer("isReview", false);
        // Every optional button switched on by its remote value.
        for (const char* key : {"isShowLink", "isOpenFeedback", "open_share"})
            host.setAnswer(std::string("getOnlineString:") + key, "true");
    }
    void TearDown() override { app.reset(); }

    // Whether the named part of the topmost root child of class `cls` shows
    // (its own visibility flag and its parents').
    bool shows(const std::string& cls, const std::string& part) {
        const auto& kids = Game::root()->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            auto* t = dynamic_cast<ToolsRef*>(it->get());
            if (!t || t->className() != cls) continue;
            auto p = findByName(t, part);
            if (!p) return false;
            for (auto* o = p.get(); o; o = o->parent())
                if (!o->visible()) return false;
            return true;
        }
        ADD_FAILURE() << "no " << cls;
        return false;
    }
    void open(const std::string& cls, bool layer) {
        if (layer) {
            Game::pushClass(screenByName(cls));
        } else {
            Game::startClass(screenByName(cls));
            ASSERT_TRUE(until("screen " + cls, 5));
        }
        frames(40);
    }

    RefusingHost host;
};

TEST_F(DesktopOffersTest, ButtonsOfRequestsThatAreNotOfferedAreHidden) {
    struct Row {
        const char* screen;
        bool layer;
        const char* part;
        const char* request;
    };
    const Row rows[] = {
        {"GameStart", false, "feedback", "feedback"},
        {"GameStart", false, "moreGame", "moreGame"},
        {"GameSettingLayer", true, "tousu", "feedback"},
        {"CommonShop", true, "video", "showVideoAd"},
        {"GameAllPass", false, "more", "moreGame"},
    };
    for (bool offered : {true, false}) {
        host.refused = offered ? std::set<std::string>{} : std::set<std::string>{"showVideoAd", "feedback", "moreGame"};
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.screen) + " " + r.part + (offered ? " offered" : " not offered"));
            open(r.screen, r.layer);
            EXPECT_EQ(shows(r.screen, r.part), offered);
        }
    }
    // The settings panel's remaining button sits in the middle of the card
    // (the panel's first child; the close button sticks out of it).
    open("GameSettingLayer", true);
    auto* layer = Game::root()->childAt(Game::root()->numChildren() - 1).get();
    auto about = findByName(layer, "about");
    auto panel = findByName(layer, "main");
    ASSERT_TRUE(about && panel);
    engine::Rect a = about->boundsIn(panel.get()), m = static_cast<engine::Container*>(panel.get())->childAt(0)->boundsIn(panel.get());
    EXPECT_NEAR(a.x + a.width / 2, m.x + m.width / 2, 2);
}

TEST_F(DesktopOffersTest, AWalkthroughPageOutcomeIsToasted) {
    for (const char* level : {"success", "error"}) {
        SCOPED_TRACE(level);
        lines.clear();
        host.queueStatus("openWebPage", level);
        frames(2);
        std::string toast = "toast ";
        toast += std::string(level) == "success" ? MipoSDKConfig::PAGE_OPENED_TEXT : MipoSDKConfig::PAGE_ERROR_TEXT;
        EXPECT_TRUE(seen(toast));
        frames(200);
    }
}

}  // namespace
}  // namespace mipo::test
