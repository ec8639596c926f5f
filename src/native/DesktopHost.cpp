#include "native/DesktopHost.h"

#include <cstdlib>
#include <fstream>

#include "com/larkvale/MipoSDK.h"
#include "engine/core/EventLog.h"

namespace mipo::native {

namespace {
std::filesystem::path stateFolder() {
    if (const char* s = std::getenv("XDG_STATE_HOME"); s && *s) return std::filesystem::path(s) / "mipo";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/state/mipo";
    return std::filesystem::temp_directory_path() / "mipo";
}

class DesktopContext : public engine::ExtensionContext {
public:
    explicit DesktopContext(std::filesystem::path log) : _log(std::move(log)) {}
    nlohmann::json call(const std::string& name, const std::vector<nlohmann::json>& args) override {
        if (name == "sendLog") {
            if (!args.empty() && args[0].is_string()) writeLog(args[0].get<std::string>());
            return nullptr;
        }
        engine::emitEvent("native " + callLine(name, args));
        if (name == "isReview" || name == "cheakApp") return false;
        if (name == "getChannel") return "larkvale";
        if (name == "getOnlineString") return "";
        return nullptr;
    }

private:
    void writeLog(const std::string& line) {
        if (!_out.is_open()) {
            std::error_code ec;
            std::filesystem::create_directories(_log.parent_path(), ec);
            _out.open(_log, std::ios::app);
        }
        if (_out) _out << line << '\n' << std::flush;
    }
    std::filesystem::path _log;
    std::ofstream _out;
};
}  // namespace

DesktopHost::DesktopHost() : _logFile(stateFolder() / "native.log") {}

std::unique_ptr<engine::ExtensionContext> DesktopHost::createContext(const std::string& id) {
    if (id != MipoSDK::EXTENSION_ID) return nullptr;
    return std::make_unique<DesktopContext>(_logFile);
}

}  // namespace mipo::native
