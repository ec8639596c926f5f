// The page fetches each level's data package when the level first asks for it
// (and the rest in the background once the title shows); see src/web/page.
#include "engine/platform/DataFolders.h"

#include <emscripten.h>

EM_JS(int, web_data_folder_ready, (const char* folder), {
    return Module.mipoDataFolderReady ? (Module.mipoDataFolderReady(UTF8ToString(folder)) ? 1 : 0) : 1;
});

namespace engine {

bool dataFolderReady(const std::string& folder) { return web_data_folder_ready(folder.c_str()) != 0; }

}  // namespace engine
