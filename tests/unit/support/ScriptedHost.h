#pragma once
// A native part for unit tests: records every call, answers what the test
// set, and can refuse to open or throw on every call.
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/NativeExtension.h"

namespace mipo::test {

class ScriptedHost : public engine::NativeHost {
public:
    struct Call {
        std::string name;
        std::vector<nlohmann::json> args;
    };

    std::unique_ptr<engine::ExtensionContext> createContext(const std::string& id) override {
        opened.push_back(id);
        if (refuse) return nullptr;
        return std::make_unique<Ctx>(*this);
    }
    std::string kind() const override { return "scripted"; }

    // Calls by that name, in order.
    std::vector<Call> callsOf(const std::string& name) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.name == name) out.push_back(c);
        return out;
    }
    // Every call but the native log, as "name arg arg".
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.name == "sendLog") continue;
            std::string l = c.name;
            for (const auto& a : c.args) l += " " + (a.is_string() ? a.get<std::string>() : a.dump());
            out.push_back(l);
        }
        return out;
    }

    std::vector<Call> calls;
    std::map<std::string, nlohmann::json> answers;
    std::vector<std::string> opened;
    bool refuse = false;
    bool throwing = false;

private:
    struct Ctx : engine::ExtensionContext {
        explicit Ctx(ScriptedHost& h) : host(h) {}
        nlohmann::json call(const std::string& name, const std::vector<nlohmann::json>& args) override {
            host.calls.push_back({name, args});
            if (host.throwing) throw std::runtime_error("native failure");
            auto it = host.answers.find(name);
            return it == host.answers.end() ? nlohmann::json() : it->second;
        }
        ScriptedHost& host;
    };
};

}  // namespace mipo::test
