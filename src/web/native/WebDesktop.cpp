#include "web/native/WebDesktop.h"

#include <SDL.h>
#include <emscripten.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace web {

namespace {
namespace fs = std::filesystem;

EM_JS(int, web_open_tab, (const char* url), {
    // The page is served with the data folder beside it; the path is passed
    // as one relative address, never evaluated.
    var w = window.open(UTF8ToString(url), "_blank");
    if (w === null) return 0;
    w.opener = null;  // the walkthrough page gets no hold on the game's page
    return 1;
});
}  // namespace

mipo::native::DesktopHost::Desktop pageDesktop() {
    mipo::native::DesktopHost::Desktop d;
    auto outcomes = std::make_shared<std::vector<bool>>();
    d.hasDisplay = [] { return engine::Engine::exists() && !engine::Engine::current().headless(); };
    d.openInBrowser = [outcomes](const fs::path& page) {
        // /data/Raiders/x.html → data/Raiders/x.html next to the page.
        std::string rel = page.lexically_normal().relative_path().string();
        std::string url;
        for (char c : rel) {
            unsigned char u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || c == '/' || c == '.' || c == '-' || c == '_') {
                url += c;
            } else {
                char buf[4];
                std::snprintf(buf, sizeof buf, "%%%02X", u);
                url += buf;
            }
        }
        // A tab the browser refused (a popup blocker) is reported as the desktop reports a failed opener.
        outcomes->push_back(web_open_tab(url.c_str()) != 0);
        return true;
    };
    d.takeBrowserOutcomes = [outcomes] { return std::exchange(*outcomes, {}); };
    d.requestQuit = [] {};
    d.setClipboard = [](const std::string& s) { return SDL_SetClipboardText(s.c_str()) == 0; };
    return d;
}

}  // namespace web
