// The recommendation wall's list from the native services: read, every
// entry's icon and tap decided. Icons to load never leave the data folder.
#include <filesystem>

#include "FuzzSupport.h"
#include "engine/assets/AssetManager.h"
#include "game/view/RecommendWall.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > fuzz::INPUT_LIMIT) return 0;
    std::string error;
    auto wall = mipo::RecommendWall::parse(fuzz::text(data, size), error);
    if (wall.entries().size() > size) std::abort();
    if (wall.pageCount(9) < 0) std::abort();
    for (std::size_t i = 0; i < wall.entries().size(); ++i) {
        auto tap = wall.tap(i);
        if (tap.action == mipo::RecommendWall::Action::Nothing && !tap.argument.empty()) std::abort();
        engine::AssetManager::assetName(wall.icon(i));
    }
    for (const auto& icon : wall.iconsToLoad()) {
        if (icon.rfind("http://", 0) == 0 || icon.rfind("https://", 0) == 0) continue;
        std::filesystem::path p(icon);
        auto normal = p.lexically_normal();
        if (p.is_absolute() || p.has_root_name() || (!normal.empty() && *normal.begin() == "..")) std::abort();
    }
    return 0;
}
