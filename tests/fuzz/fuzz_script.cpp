// Play scripts: the parser, which never throws and answers commands or one error.
#include <variant>

#include "FuzzSupport.h"
#include "automation/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > fuzz::INPUT_LIMIT) return 0;
    auto parsed = automation::parseScript(fuzz::text(data, size));
    if (auto* s = std::get_if<automation::Script>(&parsed))
        for (const auto& c : s->commands)
            if (c.line < 1) std::abort();
    return 0;
}
