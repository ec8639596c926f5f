#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mipo {

// The recommendation list the native services push for the level select's
// wall: a JSON object whose "data" array holds one entry per recommended
// app ("icon", "state", "projectKey", "flag", "jumpUrl"). The text comes
// from outside the game: reading it never throws, whatever it holds.
class RecommendWall {
public:
    // An empty wall when the text is empty, is not a JSON object (or is
    // nested too deep: `error` then says so) or has no non-empty "data" array.
    static RecommendWall parse(const std::string& text, std::string& error);

    // Every entry of "data", objects or not; each one takes a place on the wall.
    const std::vector<nlohmann::json>& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }
    // The pages after the level pages, `perPage` entries to a page.
    int pageCount(int perPage) const;

    // An entry's icon address: its "icon" as text, "" for an entry that is no object.
    std::string icon(std::size_t entry) const;
    // The icon addresses to load, each once, in the order of the entries;
    // `refused` gets the addresses that acceptableIconAddress turns down.
    std::vector<std::string> iconsToLoad(std::vector<std::string>* refused = nullptr) const;

    // What a tap on an entry's button asks the services for: to open the app
    // when its "state" is 1, else to download it unless its "flag" is 3.
    // "1" and 1 are the same number here.
    enum class Action { OpenApp, Download, Nothing };
    struct Tap {
        Action action = Action::Nothing;
        std::string argument;  // the "projectKey" to open or the "jumpUrl" to download
    };
    Tap tap(std::size_t entry) const;

    // Whether an icon address may be loaded: web addresses and plain relative
    // paths inside the data folder, nothing else.
    static bool acceptableIconAddress(const std::string& address);

private:
    std::vector<nlohmann::json> _entries;
};

}  // namespace mipo
