#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mipo {

class ToolsRef;

// The extra arguments handed to a screen's onData, as one list.
using Data = std::vector<std::any>;

// Text form of one data value ("GameSceneTheGirl", "3"); used in event lines.
std::string dataText(const std::any& v);

// A screen class: its short name and how to make an instance. A default
// constructed class is the null class.
struct ScreenClass {
    std::string name;
    std::function<std::shared_ptr<ToolsRef>()> create;
    explicit operator bool() const { return static_cast<bool>(create); }
};

// Screens that code elsewhere names by class name (the manager's next-level
// step names the intro and all-cleared screens). See Screens.cpp.
void registerScreenClass(ScreenClass cls);
ScreenClass screenByName(const std::string& name);  // the null class when unknown
void registerScreenClasses();

template <class T>
ScreenClass classOf() {
    return {T::CLASS_NAME, [] { return std::static_pointer_cast<ToolsRef>(std::make_shared<T>()); }};
}

}  // namespace mipo

// Gives a screen class its short name, as the class's text form shows it.
#define MIPO_CLASS(Name)                                                  \
public:                                                                   \
    static constexpr const char* CLASS_NAME = #Name;                      \
    std::string className() const override { return CLASS_NAME; }        \
                                                                          \
private:
