/*
 * Turns an error value into text and shows it on a half-transparent red panel the size of the
 * stage. onData builds the text and onInit copies it into a text field, so onData has to run
 * first.
 */
#include "game/DebugMessage.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/Game.h"

namespace mipo {

namespace {
std::string demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // On failure the raw name is used. On success `out` is a malloc'd buffer, hence the free
    // below; freeing null does nothing.
    std::string s = status == 0 && out ? out : name;
    std::free(out);
    return s;
}
}  // namespace

std::string DebugMessage::errorText(const Error& e) {
    return e.name + "_ErrorID:" + std::to_string(e.errorID) + "\n" + e.stackTrace;
}

DebugMessage::Error DebugMessage::fromException(const std::exception_ptr& p) {
    Error e;
    // Rethrowing a null exception_ptr is undefined behaviour, so it yields the default Error
    // instead.
    if (!p) return e;
    try {
        std::rethrow_exception(p);
    } catch (const std::exception& ex) {
        // typeid on the reference gives the thrown type, not std::exception.
        e.name = demangle(typeid(ex).name());
        e.stackTrace = ex.what();
    } catch (...) {
        e.stackTrace = "unknown error";
    }
    return e;
}

void DebugMessage::onData(const Data& data) {
    if (data.empty()) return;
    const std::any& v = data[0];
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and matches exact
    // types only: a string literal arrives as const char*, not std::string. Other types leave
    // _errorText as it was.
    if (const auto* e = std::any_cast<Error>(&v)) _errorText = errorText(*e);
    else if (const auto* p = std::any_cast<std::exception_ptr>(&v)) _errorText = errorText(fromException(*p));
    else if (const auto* s = std::any_cast<std::string>(&v)) _errorText = errorText({"Error", 0, *s});
    else if (const auto* c = std::any_cast<const char*>(&v)) _errorText = errorText({"Error", 0, *c ? *c : ""});
}

void DebugMessage::onInit() {
    auto& stage = Game::stage();
    double w = stage.stageWidth(), h = stage.stageHeight();
    auto bg = std::make_shared<engine::Quad>(w, h, 0xff0000);
    bg->setAlpha(0.5);
    addChild(bg);
    engine::TextFormat f;
    f.font = "Verdana";
    f.size = 12;
    f.color = 0x000000;
    f.hAlign = engine::HAlign::Left;
    f.vAlign = engine::VAlign::Top;
    auto txt = std::make_shared<engine::TextField>(w - 10, h - 10, "[游戏onFrame遇到了异常]\n" + _errorText, f);
    txt->setName("txt");
    txt->setY(32);
    addChild(txt);
}

}  // namespace mipo
