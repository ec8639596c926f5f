#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/input/Touch.h"
#include "game/ToolsRef.h"
#include "game/view/RecommendWall.h"

namespace engine {
class AssetManager;
}

namespace mipo {

// The level select screen: a strip of pages of four level cells, swiped or
// stepped with arrows, with a row of page dots; after the level pages, the
// recommendation wall (one button per recommended app).
class GameSelect : public ToolsRef {
    MIPO_CLASS(GameSelect)
public:
    static constexpr int PER_PAGE = 4;
    static constexpr int WALL_PER_PAGE = 9;
    static constexpr int TAP_STEP = 15;     // a longer finger step makes a swipe
    static constexpr double FLING_DECAY = 0.8;
    static constexpr double GLIDE = 0.3;

    // "back" presses in review mode during this run.
    static int backToHomeTimes;

    GameSelect();
    ~GameSelect() override;

    void onInit() override;
    void createLevel();
    // Called by the wall icons' loader; builds the wall at 1.
    void onProgress(double ratio);
    // Sets the current page (0 or negative: page p is -p); none: the page
    // nearest to the strip's position. Clamps and updates dots and arrows.
    void updateIndex(std::optional<int> index = std::nullopt);
    // Shows only the level pages that intersect the stage.
    void updateDraw();

    // For tests and the automation.
    int levelIndex() const { return _levelIndex; }
    int lastPage() const { return _lastPage; }
    int levelPageCount() const;
    engine::Container* strip() const { return _levelSprite.get(); }
    const std::vector<std::shared_ptr<engine::Sprite>>& pages() const { return _sprs; }
    const RecommendWall& wall() const { return _wall; }
    const std::vector<std::shared_ptr<engine::Button>>& appList() const { return _appList; }
    int gox() const { return _gox; }

protected:
    void onRemove() override;

private:
    void onFrame();
    void onTouch(engine::Event& e);
    void onButtonPressed(const std::string& name);
    void tapOn(engine::DisplayObject* target);
    void tapLevel(const std::string& className);
    void tapApp(engine::DisplayObject* button);
    void requestWall();
    void addDot(int page);
    void centreDots(double y);
    engine::DisplayObjectPtr dot(int page) const;
    void setDotTexture(int page, const engine::TexturePtr& tex);
    std::shared_ptr<engine::Sprite> addPage(int page);

    std::shared_ptr<engine::Sprite> _levelSprite, _starSprite;
    std::vector<std::shared_ptr<engine::Sprite>> _sprs;
    int _levelIndex = 0;
    bool _touch = false;
    int _gox = 0;
    bool _isMove = false;
    int _lastPage = 0;
    RecommendWall _wall;
    std::vector<std::shared_ptr<engine::Button>> _appList;
    std::vector<std::size_t> _appEntry;  // the wall entry of each wall button
    engine::DisplayObjectPtr _frame, _left, _right;
    engine::TexturePtr _star1, _star2;
    double _dotWidth = 0;
    std::unique_ptr<engine::AssetManager> _iconLoader;
};

}  // namespace mipo
