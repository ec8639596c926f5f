/*
 * Checks which argument lists the option parser accepts and the exact message it gives for those
 * it turns down. A table of lists runs first, each parsed into a fresh Options and error string. A
 * last parse then checks that accepted values land in their fields.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

using mipo::app::Options;
using mipo::app::parseOptions;

// The monkey needs a headless run of its own; recording needs a window.
TEST(Options, MonkeyAndRecordingAreRefusedWhereTheyCannotWork) {
    // A count of 0 passes while -1 and 1e6 are refused, and the message quotes the argument as it
    // was typed.
    struct Case {
        std::vector<std::string> args;
        const char* error;  // null: accepted
    } cases[] = {
        {{"--headless", "--monkey", "100", "--seed", "3"}, nullptr},
        {{"--headless", "--monkey", "0", "--monkey-script", "run.play"}, nullptr},
        {{"--monkey", "100"}, "--monkey needs --headless and no --script"},
        {{"--headless", "--monkey", "100", "--script", "a.play"}, "--monkey needs --headless and no --script"},
        {{"--headless", "--monkey", "-1"}, "--monkey needs a count of inputs, not '-1'"},
        {{"--headless", "--monkey", "1e6"}, "--monkey needs a count of inputs, not '1e6'"},
        {{"--headless", "--monkey"}, "--monkey needs a value"},
        {{"--record", "s.play"}, nullptr},
        {{"--record", "s.play", "--headless"}, "--record needs a window: no --headless and no --script"},
        {{"--headless", "--script", "a.play", "--invariants"}, nullptr},
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        bool ok = parseOptions(c.args, o, error);
        EXPECT_EQ(ok, c.error == nullptr) << c.args[0] << " " << error;
        if (c.error) {
            EXPECT_EQ(error, c.error);
        }
    }
    Options o;
    std::string error;
    // ASSERT ends the test on a refusal, since the field checks below need a completed parse.
    ASSERT_TRUE(parseOptions({"--headless", "--monkey", "250", "--monkey-script", "m.play"}, o, error));
    EXPECT_EQ(o.monkey, 250);
    EXPECT_EQ(o.monkeyScript, std::filesystem::path("m.play"));
}

}  // namespace
