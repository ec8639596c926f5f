/*
 * Checks that a running game stays consistent: object and animation counts, gold, level outcomes
 * and the store file. The event lines and the frame check share state: onEvent notes a second
 * outcome in _broken and forgets the decided outcome at each "level " line, and afterFrame reports
 * from both. The first baseline call keeps its counts as the reference for later calls. A check
 * that cannot be made, for want of an engine or a store file, answers "" like one that holds.
 */
#include "automation/Invariants.h"

#include <functional>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "engine/store/KeyValueStore.h"
#include "game/Game.h"
#include "game/LevelRef.h"
#include "game/view/GameOverLayer.h"

namespace automation {

namespace {
void walk(engine::DisplayObject* o, const std::function<void(engine::DisplayObject*)>& f) {
    f(o);
    if (auto* c = dynamic_cast<engine::Container*>(o))
        for (const auto& k : c->children()) walk(k.get(), f);
}

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
}  // namespace

std::string Invariants::Counts::text() const {
    return std::to_string(live) + " objects alive, " + std::to_string(onDisplay) + " on the display, " +
           std::to_string(tweens) + " tweens, " + std::to_string(calls) + " delayed calls";
}

Invariants::Counts Invariants::counts() {
    Counts c;
    c.live = engine::DisplayObject::liveCount();
    if (!engine::Engine::exists()) return c;
    auto& eng = engine::Engine::current();
    // The walk visits its root first, so the stage itself is counted as one.
    walk(&eng.stage(), [&](engine::DisplayObject*) { ++c.onDisplay; });
    // The toast is made on first use and kept for the next one.
    if (auto* toast = mipo::Game::toast(); toast && !toast->isOnStage())
        walk(toast, [&](engine::DisplayObject*) { --c.live; });
    c.tweens = eng.animator().tweenCount();
    c.calls = eng.animator().callCount();
    return c;
}

void Invariants::onEvent(const std::string& line) {
    if (startsWith(line, "level ")) {
        _levelRun = line.substr(6);
        _outcomes = 0;
        _level.reset();
        _decided.clear();
    } else if (startsWith(line, "gameWin ") || startsWith(line, "gameOver ")) {
        // Only the first breach is kept. Nothing clears _broken, so every later afterFrame returns
        // the same text.
        if (++_outcomes > 1 && _broken.empty())
            _broken = "a second outcome in one run of " + _levelRun + ": " + line;
    }
}

std::string Invariants::afterFrame() {
    ++_frameChecks;
    if (!_broken.empty()) return _broken;
    if (!engine::Engine::exists() || !mipo::Game::store()) return "";
    // Gold that is absent or not a number passes; only a number below zero is reported.
    if (const auto* g = mipo::Game::read("gold"); g && g->is_number() && g->get<double>() < 0)
        return "gold is negative: " + g->dump();
    int results = 0;
    walk(&engine::Engine::current().stage(), [&](engine::DisplayObject* o) {
        results += dynamic_cast<mipo::GameOverLayer*>(o) != nullptr;
    });
    if (results > 1) return std::to_string(results) + " result layers on the display";
    // A level decides once: its outcome never changes until it is built again.
    if (auto* l = mipo::Game::currentLevel()) {
        std::string now = l->outcome();
        // By a weak reference: a new level may take the memory of the one before.
        if (_level.expired() || _level.lock().get() != l) {
            _level = l->weak_from_this();
            // "none" is stored as "", which leaves the level free to decide later. A level first
            // seen with its outcome already set counts as decided from the start.
            _decided = now == "none" ? "" : now;
        } else if (!_decided.empty() && now != _decided) {
            // Falling back to "none" after a decision is reported as well, since only the stored
            // outcome is accepted from then on.
            return "the outcome of " + l->levelTag() + " changed from " + _decided + " to " + now;
        } else if (_decided.empty() && now != "none") {
            _decided = now;
        }
    }
    return "";
}

std::string Invariants::storeReadable(const std::filesystem::path& storeFile) {
    std::error_code ec;
    if (!std::filesystem::exists(storeFile, ec)) return "";
    // A copy in a folder of its own, so that the check neither locks nor moves the real file.
    std::string tmpl = (std::filesystem::temp_directory_path() / "mipo-check-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so tmpl holds the real folder name only after this
    // call. If no folder can be made, the check is skipped.
    if (!mkdtemp(tmpl.data())) return "";
    std::filesystem::path dir = tmpl;
    std::string why;
    if (!std::filesystem::copy_file(storeFile, dir / storeFile.filename(), ec)) {
        why = "the store file cannot be copied: " + ec.message();
    } else {
        std::string logged;
        {
            // The inner scope destroys this copy before its folder is removed below. Whatever it
            // logs while it opens is joined with "; " and counts as a failed read.
            engine::KeyValueStore copy(dir, storeFile.stem().string(),
                                       [&](const std::string& l) { logged += (logged.empty() ? "" : "; ") + l; });
            if (!logged.empty()) why = "the store does not read back: " + logged;
            else if (const auto* g = copy.get("gold"); g && g->is_number() && g->get<double>() < 0)
                why = "the store file holds a negative gold: " + g->dump();
        }
    }
    std::filesystem::remove_all(dir, ec);
    return why;
}


std::string Invariants::baseline() {
    ++_baselineChecks;
    Counts now = counts();
    if (!_baseline) {
        _baseline = now;
        return "";
    }
    if (now == *_baseline) return "";
    return "back at the title with " + now.text() + "; first time " + _baseline->text();
}

}  // namespace automation
