#include "web/native/WebDesktop.h"

#include <SDL.h>
#include <emscripten.h>

#include <cctype>
#include <cstdio>

#include "engine/core/Engine.h"

namespace web {

namespace {
namespace fs = std::filesystem;

EM_JS(int, web_open_tab, (const char* url), {
    // The page is served with the data folder beside it; the path is passed
    // as one relative address, never evaluated.
    var w = window.open(UTF8ToString(url), "_blank", "noopener");
    return w === null ? 0 : 1;
});
}  // namespace

mipo::native::DesktopHost::Desktop pageDesktop() {
    mipo::native::DesktopHost::Desktop d;
    d.hasDisplay = [] { return engine::Engine::exists() && !engine::Engine::current().headless(); };
    d.openInBrowser = [](const fs::path& page) {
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
        return web_open_tab(url.c_str()) != 0;
    };
    d.askYesNo = [](const std::string& title, const std::string& message) {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "取消 Cancel"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "退出 Quit"},
        };
        SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), message.c_str(), 2, buttons, nullptr};
        int pressed = 0;
        return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == 1;
    };
    d.requestQuit = [] {};
    d.setClipboard = [](const std::string& s) { return SDL_SetClipboardText(s.c_str()) == 0; };
    return d;
}

}  // namespace web
