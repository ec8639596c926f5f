/*
 * Shows the three hints of the current level and sells them for gold, strictly in order. The
 * number of unlocked hints per level is kept in the save as a list indexed by level. The tabs set
 * curSelect, and updateBtn() compares it with that number to show the hint, a request to unlock
 * the one before, or the price. buy() raises the saved number and calls updateBtn() again. The
 * level is paused in onInit() and resumed in onRemove().
 */
#include "game/view/GameTipsLayer.h"

#include "game/Find.h"
#include "game/Game.h"
#include "game/LevelRef.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/ViewKit.h"
#include "log.h"

namespace mipo {

namespace {
constexpr const char* UNLOCK_KEY = "tipsUnlockState";

// A missing or malformed save gives an empty list. An entry that is not a number becomes 0 instead
// of being dropped, so later entries keep their level: [1, "x", 2] reads as 1, 0, 2.
std::vector<int> readUnlocks() {
    std::vector<int> list;
    const auto* v = Game::read(UNLOCK_KEY);
    if (v && v->is_array())
        for (const auto& e : *v) list.push_back(e.is_number() ? e.get<int>() : 0);
    return list;
}

int currentIndex() {
    auto* level = Game::currentLevel();
    return level ? Game::getLevelIndex(level->levelTag()) : -1;
}
}  // namespace

int GameTipsLayer::unlockedCount(int index) {
    auto list = readUnlocks();
    // The list may be shorter than the catalogue; levels beyond its end, and index -1 for no
    // level, have nothing unlocked.
    if (index < 0 || index >= static_cast<int>(list.size())) return 0;
    return list[static_cast<std::size_t>(index)];
}

void GameTipsLayer::onInit() {
    freezeOnArrival(openModal(view::menuArt("spr_tipsLayer")));
    if (main) {
        // These labels and marks lie among the buttons and must not take their touches.
        for (const char* n : {"tipsWord1", "tipsWord2", "tipsWord3", "tips_select1", "tips_select2", "tips_select3",
                              "lock2", "lock3", "buyTxt"})
            if (auto p = view::part(main.get(), n)) p->setTouchable(false);
        buyTxt = findAs<engine::TextField>(main.get(), "buyTxt");
        buyBtn = view::part(main.get(), "buy");
        shareBtn = view::part(main.get(), "share");
    }
    // Paused even when the panel could not be built, which matches the unconditional resume in
    // onRemove().
    if (auto* level = Game::currentLevel()) level->pause();
    if (!main) return;
    updateBtn();
    view::onButtons(main.get(), [this](const std::string& n) { onButtonPressed(n); }, this);
}

void GameTipsLayer::onRemove() {
    buyTxt.reset();
    buyBtn.reset();
    shareBtn.reset();
    ModalLayer::onRemove();
    if (auto* level = Game::currentLevel()) level->resume();
}

void GameTipsLayer::updateBtn() {
    if (!main) return;
    int u = unlockedCount(currentIndex());
    int s = curSelect;
    for (int n = 1; n <= 3; ++n) {
        view::setShown(main.get(), "tips_select" + std::to_string(n), n == s);
        view::setShown(main.get(), "tips" + std::to_string(n), n != s);
    }
    // The first hint has no lock picture; one unlocked hint opens the way to the second, two to
    // the third.
    if (u >= 1) view::setShown(main.get(), "lock2", false);
    if (u >= 2) view::setShown(main.get(), "lock3", false);

    auto word = findAs<engine::TextField>(main.get(), "tipsWord");
    auto setWord = [&](const std::string& t) {
        if (word) word->setText(t);
    };
    auto showBuy = [&](bool buy, bool share) {
        if (buyTxt) buyTxt->setVisible(buy);
        if (buyBtn) buyBtn->setVisible(buy);
        if (shareBtn) shareBtn->setVisible(share);
    };
    // Hints up to the unlocked number are free to read. The choice is set in level->tips before
    // the level is asked for its text.
    if (u >= s) {
        showBuy(false, false);
        auto* level = Game::currentLevel();
        if (level) {
            level->tips = "tips" + std::to_string(s);
            setWord(level->tipsString());
        }
    } else if (s > 1 && s > u + 1) {
        // With nothing unlocked, tab 3 asks for hint 2 first and tab 2 asks for hint 1.
        setWord("请先解锁提示" + std::to_string(s - 1));
        showBuy(false, false);
    } else {
        // Here s is u + 1, the next hint in line. Prices are indexed from 0, so hint 1 costs
        // consumeGold[0].
        setWord(" ");
        if (buyTxt) buyTxt->setText("花" + std::to_string(consumeGold[static_cast<std::size_t>(s - 1)]) + "金币");
        showBuy(true, MipoSDKConfig::getOnlineString("open_share", "false") == "true");
    }
}

void GameTipsLayer::buy() {
    int index = currentIndex();
    if (index < 0) {
        // Nowhere to record the unlock: spending the gold would lose it.
        log("提示购买失败：关卡不在目录中");
        return;
    }
    if (unlockedCount(index) != curSelect - 1) return;  // only the next hint in line is for sale
    // Gold is taken only after the level and the order have been checked, and the unlock is
    // written only once the payment succeeded.
    if (!Game::consumeGold(consumeGold[static_cast<std::size_t>(curSelect - 1)])) {
        Game::showMessage("金币已不足");
        return;
    }
    auto list = readUnlocks();
    // Grows the list with zeros up to this level: two entries and index 4 make five, leaving the
    // levels between at 0.
    if (static_cast<int>(list.size()) <= index) list.resize(static_cast<std::size_t>(index) + 1, 0);
    list[static_cast<std::size_t>(index)] += 1;
    Game::save(UNLOCK_KEY, engine::StoreValue(list));
    updateBtn();
}

void GameTipsLayer::onButtonPressed(const std::string& name) {
    // Presses while the panel is on its way out are ignored, so nothing can be bought or closed
    // twice then.
    if (closing()) return;
    if (name == "tips1" || name == "tips2" || name == "tips3") {
        // The last character is the hint number: "tips3" gives 3.
        curSelect = name.back() - '0';
        updateBtn();
    } else if (name == "buy") {
        buy();
    } else if (name == "share") {
        MipoSDKConfig::share("help");
    } else if (name == "close") {
        release();
        closeModal();
    }
}

}  // namespace mipo
