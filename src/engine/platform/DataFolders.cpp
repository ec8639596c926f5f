/*
 * Reports readiness at once, whatever folder is named.
 */
#include "engine/platform/DataFolders.h"

namespace engine {

bool dataFolderReady(const std::string&) { return true; }

}  // namespace engine
