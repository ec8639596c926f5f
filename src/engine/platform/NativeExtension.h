#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// The native extension mechanism: a context opened by extension id answers
// synchronous calls by name; status events (code, level) are queued by the
// native side and delivered between frames.
class ExtensionContext {
public:
    virtual ~ExtensionContext() = default;
    // May throw to report a native error; callers guard their calls.
    virtual nlohmann::json call(const std::string& name, const std::vector<nlohmann::json>& args) = 0;
};

struct NativeStatus {
    std::string code, level;
};

class NativeHost {
public:
    virtual ~NativeHost() = default;
    // Null when no native part answers that id.
    virtual std::unique_ptr<ExtensionContext> createContext(const std::string& extensionId) = 0;
    virtual std::string kind() const = 0;
    // Whether the request of that name does something the player can see on
    // this part; screens hide the buttons of requests it does not offer.
    virtual bool offers(const std::string& /*call*/) const { return true; }
    // Called between frames, before the queued status events are taken: a
    // part may queue the outcomes of work that finished meanwhile.
    virtual void poll() {}

    virtual void queueStatus(std::string code, std::string level) {
        _status.push_back({std::move(code), std::move(level)});
    }
    std::vector<NativeStatus> takeStatus() {
        auto out = std::move(_status);
        _status.clear();
        return out;
    }

private:
    std::vector<NativeStatus> _status;
};

}  // namespace engine
