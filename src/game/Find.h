#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"

namespace mipo {

// The first descendant named `name`, depth first, including movie clip
// elements that the current frame does not show; null when none.
engine::DisplayObjectPtr findByName(const engine::DisplayObject* root, const std::string& name);

template <class T>
std::shared_ptr<T> findAs(const engine::DisplayObject* root, const std::string& name) {
    return std::dynamic_pointer_cast<T>(findByName(root, name));
}

}  // namespace mipo
