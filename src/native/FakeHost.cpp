/*
 * Stands in for the native side by answering calls from a table filled in advance. A context,
 * opened for one extension id, emits an event line for calls other than sendLog, then asks its
 * host, which tries the table before the built-in answers. Contexts hold the host by reference, so
 * it must outlive them, and a changed answer shows at the next call.
 */
#include <cstdio>
#include <cstdlib>

#include "com/larkvale/MipoSDK.h"
#include "engine/core/EventLog.h"
#include "native/NativeParts.h"

namespace mipo::native {

std::string callLine(const std::string& name, const std::vector<nlohmann::json>& args) {
    std::string line = name;
    // Strings go in bare, since dump() would quote them: "buy" with "gold" and 5 gives "buy gold
    // 5".
    for (const auto& a : args) line += " " + (a.is_string() ? a.get<std::string>() : a.dump());
    return line;
}

namespace {
class FakeContext : public engine::ExtensionContext {
public:
    explicit FakeContext(FakeHost& host) : _host(host) {}
    nlohmann::json call(const std::string& name, const std::vector<nlohmann::json>& args) override {
        // The native log is not a service call worth a line of its own.
        if (name != "sendLog") engine::emitEvent("native " + callLine(name, args));
        return _host.answerFor(name, args);
    }

private:
    FakeHost& _host;
};
}  // namespace

std::unique_ptr<engine::ExtensionContext> FakeHost::createContext(const std::string& id) {
    if (id != MipoSDK::EXTENSION_ID) return nullptr;
    return std::make_unique<FakeContext>(*this);
}

void FakeHost::queueStatus(std::string code, std::string level) {
    // An empty _crashCode means no crash is armed, so even an empty status code passes through.
    if (!_crashCode.empty() && code == _crashCode) {
        std::fprintf(stderr, "fake native part: deliberate fault on the status %s\n", code.c_str());
        std::fflush(stderr);
        std::abort();
    }
    NativeHost::queueStatus(std::move(code), std::move(level));
}

nlohmann::json FakeHost::answerFor(const std::string& name, const std::vector<nlohmann::json>& args) const {
    // An answer for the given key wins over one for the bare name.
    if (name == "getOnlineString" && !args.empty() && args[0].is_string()) {
        auto it = _answers.find("getOnlineString:" + args[0].get<std::string>());
        if (it != _answers.end()) return it->second;
    }
    auto it = _answers.find(name);
    if (it != _answers.end()) return it->second;
    // Unscripted: a desktop without adverts, not in review.
    if (name == "isReview" || name == "cheakApp") return false;
    if (name == "getChannel") return "larkvale";
    if (name == "getOnlineString") return "";
    return nullptr;
}

}  // namespace mipo::native
