/*
 * Checks how an argument list becomes options or one error message, without starting the program.
 * Each parse gives back a result holding both an error string and the options, and an empty error
 * means success. The tests go from no arguments, through a line using the whole set of flags at
 * once, to a table of bad lines with their exact messages. The last test holds the help text to
 * the same set of flags, so a new flag needs adding to both lists by hand.
 */
#include "app/desktop/CommandLine.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(CommandLineTest, DefaultsWithoutFlags) {
    // The list holds only the arguments, without the program's name in front, so an empty one is a
    // plain launch.
    CommandLineResult result = ParseCommandLine({});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.width, 540);
    EXPECT_EQ(result.options.height, 960);
    EXPECT_EQ(result.options.frames, 1);
    // Zero can stand for "no limit given" because the parser accepts only numbers above 0 for this
    // flag.
    EXPECT_EQ(result.options.quitAfterSeconds, 0.0);
    // Zero is a valid seed, so a missing one has to be an empty optional rather than 0.
    EXPECT_FALSE(result.options.seed.has_value());
    EXPECT_FALSE(result.options.help);
    EXPECT_FALSE(result.options.deliverReminders);
    EXPECT_EQ(result.options.screenshot, "");
    EXPECT_FALSE(result.options.renderer.has_value());
}

TEST(CommandLineTest, EveryFlagIsRead) {
    // Values come both as the next argument and, for --assets, after an equals sign. Flags without
    // a value, such as --dump-saves, must not swallow the argument that follows them.
    CommandLineResult result = ParseCommandLine({"--size",
                                                 "1080x1920",
                                                 "--screenshot",
                                                 "out.png",
                                                 "--frames",
                                                 "30",
                                                 "--quit-after",
                                                 "2.5",
                                                 "--data-dir",
                                                 "/tmp/d",
                                                 "--assets=/tmp/a",
                                                 "--seed",
                                                 "18446744073709551615",
                                                 "--script",
                                                 "s.txt",
                                                 "--dump-ui",
                                                 "ui.json",
                                                 "--mode",
                                                 "Merged",
                                                 "--daily",
                                                 "2028-02-29",
                                                 "--renderer",
                                                 "accelerated",
                                                 "--dump-saves",
                                                 "--import-saves",
                                                 "saves.json",
                                                 "--reset-saves",
                                                 "--deliver-reminders",
                                                 "--help"});
    // Stops here on an error, so that a failed parse shows its message instead of a run of wrong
    // options.
    ASSERT_EQ(result.error, "");
    const CommandLine& o = result.options;
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_DOUBLE_EQ(o.quitAfterSeconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    // This is 2^64 - 1, the largest unsigned 64-bit value. Reading it through a signed integer or
    // a double would overflow or round it.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.dumpUi, "ui.json");
    EXPECT_EQ(o.mode, "Merged");
    // 2028 is a leap year, so 29 February exists; the same day in 2027 is among the mistakes
    // below.
    EXPECT_EQ(o.daily, daily::ParseDate("2028-02-29"));
    EXPECT_EQ(o.renderer, RendererChoice::Accelerated);
    EXPECT_TRUE(o.dumpSaves);
    EXPECT_EQ(o.importSaves, "saves.json");
    EXPECT_TRUE(o.resetSaves);
    EXPECT_TRUE(o.deliverReminders);
    EXPECT_TRUE(o.help);
}

TEST(CommandLineTest, MistakesAreNamed) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // Each line has one thing wrong. --frames 0 comes with a --screenshot, or the complaint about
    // the missing screenshot could hide the one about the number. A value starting with a dash, as
    // in --seed -3, is still taken as the value and fails on its range. "12abc" must not pass as
    // 12, nor "inf" as a number above 0. An empty value, as in --script=, counts as none, and
    // renderer names are case-sensitive.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"screenshot.png"}, "unknown option 'screenshot.png' (see --help)"},
        {{"--size"}, "--size needs a value (see --help)"},
        {{"--size", "540"}, "--size wants WxH, each 64 to 8192, e.g. 540x960"},
        {{"--size", "540x"}, "--size wants WxH, each 64 to 8192, e.g. 540x960"},
        {{"--size", "10x10"}, "--size wants WxH, each 64 to 8192, e.g. 540x960"},
        {{"--size", "-540x960"}, "--size wants WxH, each 64 to 8192, e.g. 540x960"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--frames wants a whole number of at least 1"},
        {{"--screenshot", "a.png", "--frames", "2.5"},
         "--frames wants a whole number of at least 1"},
        {{"--frames", "3"}, "--frames only counts frames before a --screenshot"},
        {{"--quit-after", "soon"}, "--quit-after wants a number of seconds above 0"},
        {{"--quit-after", "-1"}, "--quit-after wants a number of seconds above 0"},
        {{"--quit-after", "inf"}, "--quit-after wants a number of seconds above 0"},
        {{"--seed", "-3"}, "--seed wants a whole number of at least 0"},
        {{"--seed", "12abc"}, "--seed wants a whole number of at least 0"},
        {{"--daily", "2027-02-29"}, "--daily wants a date YYYY-MM-DD, e.g. 2027-01-05"},
        {{"--daily=today"}, "--daily wants a date YYYY-MM-DD, e.g. 2027-01-05"},
        {{"--daily"}, "--daily needs a value (see --help)"},
        {{"--script="}, "--script needs a value (see --help)"},
        {{"--import-saves"}, "--import-saves needs a value (see --help)"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--renderer", "gpu"}, "--renderer wants software, accelerated or auto"},
        {{"--renderer=Software"}, "--renderer wants software, accelerated or auto"},
    };
    for (const Case& c : cases) {
        CommandLineResult result = ParseCommandLine(c.arguments);
        // The first argument labels a failure, so no case may have an empty list.
        EXPECT_EQ(result.error, c.error) << c.arguments[0];
    }
}

TEST(CommandLineTest, HelpNamesEveryFlag) {
    std::string help = CommandLineHelp();
    for (const char* flag :
         {"--size", "--screenshot", "--frames", "--quit-after", "--script", "--dump-ui",
          "--data-dir", "--assets", "--seed", "--mode", "--daily", "--renderer", "--dump-saves",
          "--import-saves", "--reset-saves", "--deliver-reminders", "--help"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace quorvel
