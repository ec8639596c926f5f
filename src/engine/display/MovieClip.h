#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/display/Container.h"

namespace engine {

struct Placement {
    int element = 0;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

struct FrameLabel {
    std::string name;
    int frame = 0;
};

struct Timeline {
    std::string symbol;                          // linkage name, for diagnostics
    int frameCount = 1;
    std::vector<FrameLabel> labels;              // sorted by frame
    std::vector<std::vector<Placement>> frames;  // what each frame shows, in drawing order
};

// A timeline of frames whose children appear on the frames that show them.
// Labels start segments; playing runs to the end of the current segment and
// then loops or stops and signals completion.
class MovieClip : public Container, public Animatable {
public:
    MovieClip(std::shared_ptr<const Timeline> timeline, std::vector<DisplayObjectPtr> elements, double fps = 60);
    // Use create(): it shows the first frame and registers with the clock.
    static std::shared_ptr<MovieClip> create(std::shared_ptr<const Timeline> timeline,
                                             std::vector<DisplayObjectPtr> elements, double fps = 60);

    void play();
    void stop();
    bool gotoAndPlay(const std::string& label);
    void gotoAndPlay(int frame);
    bool gotoAndStop(const std::string& label);
    void gotoAndStop(int frame);

    bool isPlaying() const { return _playing; }
    bool loop() const { return _loop; }
    void setLoop(bool v) { _loop = v; }
    int currentFrame() const { return _frame; }  // from 0
    int totalFrames() const { return _timeline->frameCount; }
    std::string currentLabel() const;
    const std::vector<FrameLabel>& labels() const { return _timeline->labels; }
    int labelFrame(const std::string& label) const;  // -1 when absent
    double fps() const { return _fps; }
    void setFps(double f) { _fps = f > 0 ? f : 60; }
    // Called when a non-looping segment has played to its end.
    void setOnComplete(std::function<void()> f) { _onComplete = std::move(f); }

    // Every element, whether or not the current frame shows it.
    const std::vector<DisplayObjectPtr>& elements() const { return _elements; }
    // A child by instance name on any frame (the current frame's first).
    DisplayObjectPtr elementByName(const std::string& name) const;

    void advance(double seconds) override;
    void dispose() override;

private:
    void setFrame(int f);
    void showFrame();
    void segmentOf(int frame, int& start, int& end) const;
    // The frame of a label, or -1 with an art error line.
    int requireLabel(const std::string& label, const char* op) const;
    bool requireFrame(int frame, const char* op) const;
    std::string describe() const;

    std::shared_ptr<const Timeline> _timeline;
    std::vector<DisplayObjectPtr> _elements;
    double _fps, _accum = 0;
    int _frame = 0, _segStart = 0, _segEnd = 0;
    bool _playing = true, _loop = true;
    std::function<void()> _onComplete;
    std::vector<std::optional<Placement>> _applied;  // last placement given to each element
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace engine
