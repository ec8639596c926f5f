#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mipo {

class LevelRef;

// The registry of level classes, so that a level is found by its class name.
class Include {
public:
    using Factory = std::function<std::shared_ptr<LevelRef>()>;
    struct Entry {
        std::string name;
        Factory create;
    };
    static const std::vector<Entry>& CLASS();
    // Null when no level class has that name.
    static std::shared_ptr<LevelRef> create(const std::string& className);
};

}  // namespace mipo
