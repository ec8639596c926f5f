/*
 * Looks up a display object by name, checking a container's direct children before it descends, so
 * a direct child wins over a deeper match in an earlier sibling.
 */
#include "game/Find.h"

#include "engine/display/MovieClip.h"

namespace mipo {

engine::DisplayObjectPtr findByName(const engine::DisplayObject* root, const std::string& name) {
    const auto* c = dynamic_cast<const engine::Container*>(root);
    if (!c) return nullptr;
    const auto* mc = dynamic_cast<const engine::MovieClip*>(root);
    const auto& kids = mc ? mc->elements() : c->children();
    for (const auto& k : kids)
        if (k->name() == name) return k;
    for (const auto& k : kids)
        if (auto f = findByName(k.get(), name)) return f;
    return nullptr;
}

}  // namespace mipo
