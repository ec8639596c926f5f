#pragma once
#include <string>

namespace engine {

// Whether the files of a folder under the data root can be read now. On the
// desktop they always can. The web page fetches a level's folder the first
// time it is asked for, and answers false until the folder has arrived.
bool dataFolderReady(const std::string& folder);

}  // namespace engine
