#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "game/Route.h"
#include "game/ToolsRef.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi
namespace engine {
class SoundChannel;
class Texture;
class TextField;
}

namespace mipo {

class DialogBox;
class NameTips;
class GameVirtualKey;

// An object whose onFrame the level calls every frame (in-level widgets).
class FrameObject {
public:
    virtual ~FrameObject() = default;
    virtual void onFrame() = 0;
};

// Base of every level: loads the level's bundle, tables, sounds and music,
// builds the scene and the head-up display, runs the frame loop with frame
// scripts, decides the outcome once, pauses, restarts without reloading,
// and releases its assets when it leaves.
class LevelRef : public ToolsRef {
public:
    static constexpr int SW = 500;
    static constexpr int SH = 350;
    static constexpr int LOSS_ADVERT_PERIOD = 3;
    static constexpr int FIRST_CLEAR_GOLD = 10;
    static int pauseTimes;

    // The tag, then the asset paths (see levelAssets for the usual list).
    LevelRef(std::string levelTag, std::vector<std::string> assets);
    ~LevelRef() override;

    // The files the level loads (as given, with ".png" for a present ".atf").
    const std::vector<std::string>& assetPaths() const { return _assests; }
    // tips.xml, sound.xml, each effect sound, then the bundle files.
    static std::vector<std::string> levelAssets(const std::string& tag, const std::vector<std::string>& sounds);

    // --- hooks ---
    virtual void onFrame();
    virtual void onStop() {}
    virtual void onPlay() {}
    virtual void onReset() { _isReset = true; }
    virtual bool skip() { return false; }
    virtual bool next() { return false; }

    // --- properties ---
    std::string levelTag() const { return _overrideLevelTag ? *_overrideLevelTag : _levetTag; }
    void setLevelTag(std::string t) { _overrideLevelTag = std::move(t); }
    bool isPause() const { return _pause; }
    bool isReset() const { return _isReset; }
    void setFps(int f) { _fps = f; }
    // "win", "lose" or "none": the decided outcome.
    std::string outcome() const;

    std::shared_ptr<ToolsRef> curState;
    long long gameTimeMath = 0;
    bool digOne = true;

    // --- outcome ---
    void gameWin(const std::string& message = "请填写GameWin胜利文案");
    void gameOver(const std::string& message = "请填写GameOver失败文案");
    void gameWinBase(const std::string& message);

    // --- control ---
    void pause();
    void resume();
    void lockRes();
    void gameInit();
    // Refreshes the head-up display's gold figure.
    void refreshState();

    // --- art by linkage name ("fireball" → "img_fireball"); answered, not added ---
    engine::MovieClipPtr createMovieClip(const std::string& pname);
    std::shared_ptr<engine::Image> createImage(const std::string& pname);
    std::shared_ptr<engine::Sprite> createSprite(const std::string& pname);
    std::shared_ptr<engine::Button> createButton(const std::string& pname);
    std::shared_ptr<engine::Image> createCommonImg(const std::string& imgName = "bgGreen");
    engine::MovieClipPtr createCommonMovieClip(const std::string& mcName = "boom");
    engine::MovieClipPtr createDialog(const std::string& dialogColor = "blue", const std::string& txt = "",
                                      double size = 22, bool isRotate = false, double dialogScale = 1);
    // Sets a speech bubble's text at `size` or a readable minimum, whichever
    // is larger, and smaller only as far as the text needs to fit its box.
    static void fitBubbleText(engine::TextField& word, double size);
    // A speech bubble (createDialog) added to `where` at (x, y); null without the art.
    engine::MovieClipPtr sayAt(engine::Container* where, const std::string& dialogColor, const std::string& txt,
                               double x, double y, double size = 22, bool isRotate = false);
    struct HitManDie {
        // The hero's picture starts this far above (x, y).
        static constexpr double RISE = 220;
        engine::Container* target = nullptr;
        double x = 0, y = 0;
        bool isShowPalm = false;
        std::function<void()> failCallback;
        double moveX = 0, moveY = 0;
        bool isLeftHand = true;
        std::function<void()> downCallback;
        double downLength = 100;
        double palmScale = 1;
    };
    std::shared_ptr<engine::Image> hitManDie(const HitManDie& a);
    std::shared_ptr<engine::Image> createYellowBg();
    std::shared_ptr<engine::Image> createGreenBg();

    // --- frame scripts and per-frame objects ---
    void addScript(const engine::MovieClipPtr& mc, int frame, std::function<void()> func);
    void removeScript(const engine::MovieClip* mc, int frame);
    void addToFrame(const std::shared_ptr<FrameObject>& child);
    void removeToFrame(const FrameObject* child);

    // --- sound table ---
    int playEffect(int id, std::function<void()> onSounded = nullptr);
    std::shared_ptr<engine::SoundChannel> playEffectName(const std::string& pname, int loop = 0, double start = 0,
                                                         std::function<void()> onSounded = nullptr,
                                                         int soundID = -1);
    void removeSoundFormID(int id);
    std::shared_ptr<engine::SoundChannel> getSoundChannel(int id) const;
    std::optional<pugi::xml_node> getSoundConfig(int id) const;

    // --- hint table ---
    std::optional<std::string> tips;
    std::string tipsString() const;
    bool tipsIsRight() const;
    virtual void onTips(const std::string& ptips);

    // --- in-level widgets ---
    // A dialog box wz × hz above the top centre of display's bounds (offset
    // by px, py), following display, added to display's parent.
    std::shared_ptr<DialogBox> quickDialogBox(const DisplayObjectPtr& display, const std::string& message,
                                              double px = 0, double py = 0, double wz = 240, double hz = 100,
                                              double scaleX = 1, double time = 1);
    // A name label above display, following it and kept at its drawing position.
    std::shared_ptr<NameTips> addNameToDisplay(const DisplayObjectPtr& display, const std::string& pname,
                                               double px = 0, double py = 0);
    void removeNameTips(const DisplayObject* display);
    void updateNameTipsPoint(const DisplayObjectPtr& display, double xz, double yz);
    std::shared_ptr<NameTips> getNameTips(const DisplayObject* display) const;

    // --- level kit: routes, parts, taps and drops ---
    // Creates the scene sprite by linkage name and adds it to the level; with
    // pivotY, its pivot goes to its horizontal centre at that fraction of its
    // height (0 top, 0.5 middle, 1 bottom). Null (with an art error) without it.
    std::shared_ptr<engine::Sprite> addScene(const std::string& linkage, std::optional<double> pivotY = std::nullopt);
    // A route has begun; the tap table and the drop drags ignore the player from then on.
    bool isOver = false;
    // A new route owned by the level (for sequences that are not a route of
    // their own: a win's lead-in, a countdown, a side line of a route).
    Route& route();
    // The one route of a play: sets isOver; once it is set, an inert route
    // that does nothing is answered instead.
    Route& beginRoute();

    // One named part of a scene, bound to a typed field by bindParts.
    class Part {
    public:
        template <class T>
        Part(std::string name, std::shared_ptr<T>& slot)
            : _name(std::move(name)), _kind(kindName<T>()), _bind([&slot](const DisplayObjectPtr& o) {
                  slot = std::dynamic_pointer_cast<T>(o);
                  return slot != nullptr;
              }) {}
        const std::string& name() const { return _name; }
        const char* kind() const { return _kind; }
        bool bind(const DisplayObjectPtr& o) const { return _bind(o); }

    private:
        template <class T>
        static const char* kindName() {
            if constexpr (std::is_same_v<T, engine::MovieClip>) return "movie clip";
            else if constexpr (std::is_same_v<T, engine::Image>) return "image";
            else if constexpr (std::is_same_v<T, engine::Button>) return "button";
            else if constexpr (std::is_same_v<T, engine::Sprite>) return "sprite";
            else return "display object";
        }
        std::string _name;
        const char* _kind;
        std::function<bool(const DisplayObjectPtr&)> _bind;
    };
    // Finds each part under root by instance name and stores it in its field.
    // Every part that is missing or of another kind gets an art error line;
    // answers whether all were found.
    bool bindParts(const DisplayObject* root, std::initializer_list<Part> parts);

    // When a tap counts: as the finger goes down, or as it lifts (on the object
    // where the touch began, wherever the finger is by then).
    enum class TapPhase { Began, Ended };
    using TapTable = std::vector<std::pair<std::string, std::function<void()>>>;
    // The level's tap targets by the touched part's name, or its parent's when
    // it has none; ignored once isOver is set.
    void onTaps(TapTable table, TapPhase phase = TapPhase::Began);
    // The name a tap table reads for a touched object.
    static std::string tapName(const DisplayObject* target);

    // How a drop drag behaves beyond its drop rule.
    struct DragOptions {
        double backTime = 0.15;          // a refused drop goes back over this time (0: at once)
        std::function<bool()> canGrab;   // when set, a touch picks the object up only if it answers true
        bool raise = false;              // drawn above its siblings while held
    };
    // Makes obj draggable. On release, `onDrop` decides (answering true when
    // it took the drop); a drop it refuses goes back to where obj lay when
    // this was called, at its old depth. Once isOver is set the object is no
    // longer picked up, and one held then stays where it is let go.
    // While held, the object is drawn slightly larger; letting it go plays
    // the drop sound.
    void dropDrag(const DisplayObjectPtr& obj, std::function<bool()> onDrop, double backTime = 0.15);
    void dropDrag(const DisplayObjectPtr& obj, std::function<bool()> onDrop, DragOptions options);
    // How much a held object grows while dragged by dropDrag.
    static constexpr double HELD_GROWTH = 1.06;

    // --- virtual key pad (on the root, above the level) ---
    std::shared_ptr<GameVirtualKey> openVirtualKey(std::function<void(const std::string&)> func);
    std::shared_ptr<GameVirtualKey> getVirtualKey() const { return _gameKey; }

    // --- shake detection ---
    // Assigning (a callback or null) starts listening to the accelerometer;
    // the callback receives every significant sample.
    void setOnShaking(std::function<void(double, double, double)> func);
    virtual void onLeftRightShaking() {}
    virtual void onTopBottomShaking() {}
    virtual void onFreeFall() {}
    // Classifies one sample (in g); the accelerometer listener calls it.
    void accelerometerUpdate(double ax, double ay, double az);

    // --- screenshots ---
    // Captures a region of the level into an off-screen texture; with
    // jetLag != 0 the capture happens later (random delay below jetLag
    // seconds) and null is answered.
    std::shared_ptr<engine::Texture> screenshots(const DisplayObjectPtr& display = nullptr, double px = 0,
                                                 double py = 0, double w = -1, double h = -1, double jetLag = 1);
    // An image of the stored object screenshot (taking a deferred one now).
    std::shared_ptr<engine::Image> createScreenhotsImage();
    // Fades in a blurred full-screen copy of the level above everything.
    void blur();
    // Screenshots taken without an object; disposed when the level leaves.
    std::vector<std::shared_ptr<engine::Texture>> renders;
    const std::shared_ptr<engine::Texture>& storedScreenshot() const { return _renderTexture; }

    // --- highlight pulse ---
    void obvious(std::initializer_list<DisplayObjectPtr> objects) { obvious(std::vector<DisplayObjectPtr>(objects)); }
    void obvious(const std::vector<DisplayObjectPtr>& objects);
    void unobvious();
    double lightMath() const { return _lightMath; }
    std::vector<DisplayObjectPtr> lights() const;

    // --- drawing order by height ---
    void pushAutoChindIndex(const DisplayObjectPtr& displayObject);
    // -1 when a is higher on screen than b, 1 when lower, 0 when level.
    static int sort(const DisplayObject* a, const DisplayObject* b);

protected:
    void onStageAdded() override;
    void onRemove() override;
    // Creates the head-up display and puts it on top of the root.
    virtual void state();

    std::string _levetTag;
    std::optional<std::string> _overrideLevelTag;
    std::vector<std::string> _assests;
    int _fps = 60;
    bool _pause = false, _isReset = false, _isLock = false;
    std::string _gameState;
    std::string _gameMessage;
    int _goldEarned = 0;  // gold this win gave (a first clear), shown on the result panel

private:
    struct ScriptRecord {
        std::weak_ptr<engine::MovieClip> clip;
        std::vector<int> frames;
        std::vector<std::function<void()>> actions;
        int last = -1;
    };
    // Drops every pending step of every route (removal, restart).
    void cancelRoutes();
    // The soft sound of a dragged object let go.
    static void playDropSound();
    void onProgress(double r);
    void readTables();
    void loadCommonSounds();
    void startLoading();
    void gameOverBase(const std::string& message);
    void showResult(const std::string& tag);
    engine::DisplayObjectPtr createFromBundles(const std::string& linkage, engine::SymbolKind kind) const;
    void releaseAssets();
    void sortChildIndexs();
    void orderNameTips();
    void lightPulse();
    void disposeScreenshots();
    std::shared_ptr<engine::Texture> capture(double ox, double oy, double w, double h);
    std::vector<DisplayObjectPtr> hideWidgets();
    void showWidgets(const std::vector<DisplayObjectPtr>& hidden);

    std::vector<RoutePtr> _routes;
    std::map<const engine::MovieClip*, ScriptRecord> _scripts;
    std::vector<std::weak_ptr<FrameObject>> _frameSprites;
    std::shared_ptr<pugi::xml_document> _soundConfig, _tipsConfig;
    std::vector<std::string> _commonSound;
    std::map<int, std::shared_ptr<engine::SoundChannel>> _sounds;
    int _soundID = 1;
    std::shared_ptr<GameVirtualKey> _gameKey;
    std::vector<std::shared_ptr<NameTips>> _names;
    // Shake detection.
    std::function<void(double, double, double)> _shaking;
    engine::ListenerId _acc = 0;
    double _accX = 0, _accY = 0, _accZ = 0;
    // Screenshots.
    std::shared_ptr<engine::Texture> _renderTexture;
    struct PictureRequest {
        std::weak_ptr<DisplayObject> display;
        bool hasDisplay = false;
        double px = 0, py = 0, w = -1, h = -1;
    };
    std::optional<PictureRequest> _pictures;
    std::weak_ptr<DisplayObject> _blurImage;
    // Highlight pulse.
    std::vector<std::weak_ptr<DisplayObject>> _lights;
    double _lightMath = 0;
    bool _lightBack = false;
    // Drawing order by height.
    std::vector<std::weak_ptr<DisplayObject>> _childIndexs;
    bool _built = false;
    bool _gameMessageIsWin = false;
};

}  // namespace mipo
