#pragma once
#include <exception>
#include <string>

#include "game/ToolsRef.h"

namespace mipo {

// A full-screen error panel, shown over everything when a screen fails to build.
class DebugMessage : public ToolsRef {
    MIPO_CLASS(DebugMessage)
public:
    // An error as the panel shows it.
    struct Error {
        std::string name = "Error";
        int errorID = 0;
        std::string stackTrace;
    };

    // data[0]: the error, as a DebugMessage::Error, a std::exception_ptr or a text.
    void onData(const Data& data) override;
    void onInit() override;

    // name + "_ErrorID:" + id + "\n" + stack trace.
    static std::string errorText(const Error& e);
    static Error fromException(const std::exception_ptr& p);
    const std::string& text() const { return _errorText; }

private:
    std::string _errorText;
};

}  // namespace mipo
