#pragma once
#include <string>

#include "game/ToolsRef.h"

namespace mipo {

// Base of every level.
class LevelRef : public ToolsRef {
public:
    LevelRef();
    ~LevelRef() override;

    // The level's class name: names its folder, bundle, music and unlock key.
    const std::string& levelTag() const { return _levetTag; }

    // Keeps the level's assets when it leaves the display (a restart reuses them).
    virtual void lockRes() { _lockRes = true; }
    // Called on the new instance of a restarted level, before it is shown.
    virtual void onReset() { _isReset = true; }
    // Answers true when the level handles "next" itself.
    virtual bool next() { return false; }
    // The decided outcome: "win", "lose" or "none".
    virtual std::string outcome() const { return "none"; }
    // Refreshes the head-up display's gold figure.
    virtual void refreshState() {}

protected:
    void setLevelTag(std::string tag) { _levetTag = std::move(tag); }
    void onRemove() override;

    std::string _levetTag;
    bool _lockRes = false;
    bool _isReset = false;
};

}  // namespace mipo
