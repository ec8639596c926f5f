#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/platform/NativeExtension.h"

namespace mipo::native {

// No native part: no context can be opened; the bridge answers its fallbacks.
class NoneHost : public engine::NativeHost {
public:
    std::unique_ptr<engine::ExtensionContext> createContext(const std::string&) override { return nullptr; }
    std::string kind() const override { return "none"; }
};

// A scripted native part for tests: every call is reported as an event line
// "native NAME ARGS..."; synchronous calls answer what the script set.
class FakeHost : public engine::NativeHost {
public:
    std::unique_ptr<engine::ExtensionContext> createContext(const std::string& id) override;
    std::string kind() const override { return "fake"; }
    // From now on the call (or "getOnlineString:KEY") answers `value`.
    void setAnswer(const std::string& call, nlohmann::json value) { _answers[call] = std::move(value); }
    nlohmann::json answerFor(const std::string& name, const std::vector<nlohmann::json>& args) const;
    // For tests of what a crash leaves behind: from now on a status with this
    // code (a script's `native CODE LEVEL`) crashes the game, as a faulty
    // native part would. Only code can set it, never a script.
    void crashOnStatus(std::string code) { _crashCode = std::move(code); }
    void queueStatus(std::string code, std::string level) override;

private:
    std::map<std::string, nlohmann::json> _answers;
    std::string _crashCode;
};

// Text of a call as event lines show it: name then each argument.
std::string callLine(const std::string& name, const std::vector<nlohmann::json>& args);

// "none", "fake" or "desktop"; null for an unknown kind.
std::unique_ptr<engine::NativeHost> makeHost(const std::string& kind);

}  // namespace mipo::native
