#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/MovieClip.h"

namespace mipo::view {

// A piece of the shared menu art by linkage name; null (with a log line
// naming what is missing) when the bundle or the piece is absent.
engine::DisplayObjectPtr menuArt(const std::string& linkage, const std::string& bundle = "CommonMenu");
engine::MovieClipPtr menuMovie(const std::string& linkage, const std::string& bundle = "CommonMenu");

// The descendant named `name` of `root`; logs when it is missing.
engine::DisplayObjectPtr part(const engine::DisplayObject* root, const std::string& name);

// Shows or hides a named part, if it exists.
void setShown(const engine::DisplayObject* root, const std::string& name, bool shown);

// Runs `fn` with the instance name of every button pressed inside `obj`.
// The listener lives as long as `owner`.
void onButtons(engine::DisplayObject* obj, std::function<void(const std::string&)> fn,
               const engine::DisplayObject* owner);

// The sound switch of the settings and pause panels: "music_close" shows
// while the music is off, "music_open" while it is on.
void showSoundSwitch(const engine::DisplayObject* panel);
// Handles a press of either switch button (both volumes follow it); false
// for any other button.
bool pressSoundSwitch(const std::string& name, const engine::DisplayObject* panel);

// A row of evenly spaced parts (in their order, left to right): the shown
// ones are laid out on the same spacing, centred where the whole row was.
void centreShown(const std::vector<engine::DisplayObjectPtr>& row);

// How a backdrop is widened to the stage: copies side by side (a pattern
// whose width is a whole number of its repeats), copies mirrored at each
// edge (a picture whose edges meet their mirror image), or the backdrop
// itself scaled about its centre (a burst with nothing to keep at its edges).
enum class Widen { Tile, Mirror, Zoom };

// Makes the part "backdrop" of `art` cover the whole width of the stage.
// Copies are added to `screen` (which lies on the stage origin) below `art`,
// so the art's own bounds and layout stay as they are. Call it once the art
// is placed. Nothing changes when the backdrop already covers the stage.
void widenBackdrop(engine::Container* screen, engine::DisplayObject* art, Widen how);

// An advert frequency rule: the advert is due when `count` modulo the
// remote value `key` is 0. The value must be a number; 0, a text that is
// not a number and no value never make it due.
bool frequencyDue(double count, const std::string& key, const std::string& defaultValue = "1");

// Strict reading of a number ("2", "2.5", " 3 "); none for "", "abc", "2x".
std::optional<double> parseNumber(const std::string& text);

}  // namespace mipo::view
