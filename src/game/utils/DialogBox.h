#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/text/TextField.h"
#include "game/utils/FollowRef.h"

namespace engine {
class SoundChannel;
}

namespace mipo {

// A typewriter speech box that follows a character: it types its message one
// character every `_speed` frames of the level, stays `timeOut` seconds (or
// waits for a touch after openTouch), shows any queued messages in turn and
// then fades out.
class DialogBox : public FollowRef {
public:
    // Builds the box and puts it on the per-frame list of `level` (default:
    // the current level).
    static std::shared_ptr<DialogBox> create(const std::string& message, double wz = 240, double hz = 100,
                                             double timeOut = 1, const std::string& img = "s9_dialog_box",
                                             LevelRef* level = nullptr);
    DialogBox(const std::string& message, double timeOut);
    ~DialogBox() override;
    std::string className() const override { return "DialogBox"; }

    DialogBox& setSpeed(int value = 5);
    DialogBox& setTime(double value);
    double getTime() const { return _timeOutMath; }
    DialogBox& openTouch();
    void pushMessage(std::initializer_list<std::string> messages);
    void pushMessage(const std::string& message) { pushMessage({message}); }
    // Sizes the box to its text.
    void update();

    // The background's size; the text is 10 narrower and 32 lower.
    void setWidth(double w) override;
    void setHeight(double h) override;
    // Above 0 counts as 1; anything else mirrors the background.
    void setScaleX(double v) override;
    void setScaleY(double) override {}
    void setScale(double) override {}
    bool setProperty(const std::string& name, double value) override;

    void onFrame() override;

    std::function<void()> onOut;
    std::shared_ptr<engine::TextField> txtField;
    bool touchNext = false;
    int delay = 0;

    // Read access for tests and levels.
    const std::string& text() const { return txtField->text(); }
    const std::string& pendingMessage() const { return _message; }
    size_t queuedMessages() const { return _messages.size(); }
    bool typingSoundPlaying() const { return _channel != nullptr; }
    double backgroundWidth() const { return _bgW; }
    double backgroundHeight() const { return _bgH; }
    engine::DisplayObject* nextArrow() const { return _nextMc.get(); }

protected:
    void onStageAdded() override;
    void onRemove() override;

private:
    void build(double wz, double hz, const std::string& img);
    void onStageTouch(engine::Event& e);
    void typeAll();
    void startSound();
    void stopSound();
    void resizeBackground();
    double textHeight() const;

    int _speed = 3;
    engine::DisplayObjectPtr _s9sprite;
    double _bgW = 0, _bgH = 0;
    bool _mirrored = false;
    double _timeOutMath;
    double _timeOut;
    std::string _message;
    std::vector<std::string> _messages;
    // openTouch was called: every later message waits for a touch too.
    bool _touchMode = false;
    engine::MovieClipPtr _nextMc;
    std::shared_ptr<engine::SoundChannel> _channel;
    engine::ListenerId _stageTouch = 0;
    std::weak_ptr<DisplayObject> _level;
    LevelRef* level() const;
};

}  // namespace mipo
