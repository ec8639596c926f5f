#pragma once
#include <functional>
#include <string>

namespace engine {

using Transition = std::function<double(double)>;

// Easing by name: "linear", "easeIn", "easeOut", "easeInOut", "easeOutBack",
// "easeInBack", "easeOutBounce", "easeOutElastic". Unknown names are linear.
Transition transitionByName(const std::string& name);

}  // namespace engine
