/*
 * Tests ParseScript, which turns a text into commands, one for each line that holds one, and notes
 * the line it came from. On success the error is empty; on failure there is a message, the line
 * number and no commands at all. Durations are written in seconds but come out as frames at sixty
 * a second, which is why waits and drags are checked by their frame counts.
 */
#include "backends/sdl/Script.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using Type = ScriptCommand::Type;

TEST(ScriptTest, ParsesEveryCommandWithLineNumbers) {
    ScriptParseResult result = ParseScript(
        "# warm up\n"
        "frames 3\n"
        "wait 0.5   # half a second\n"
        "\n"
        "down 10 20\n"
        "move 11.5 21\n"
        "up 12 22\n"
        "tap 270 480\n"
        "drag 100 200 300 400 0.25\n"
        "key LEFT\n"
        "screenshot out/shot.png\n"
        "quit\n");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.commands.size(), 10u);
    const auto& c = result.commands;
    EXPECT_EQ(c[0].type, Type::Frames);
    EXPECT_EQ(c[0].frames, 3);
    EXPECT_EQ(c[0].line, 2);
    // A wait has no type of its own: it becomes a Frames command of 0.5 * 60 = 30.
    EXPECT_EQ(c[1].type, Type::Frames);
    EXPECT_EQ(c[1].frames, 30);
    EXPECT_EQ(c[1].line, 3);
    EXPECT_EQ(c[2].type, Type::Down);
    EXPECT_EQ(c[2].from, (Point2{10, 20}));
    EXPECT_EQ(c[2].line, 5);
    EXPECT_EQ(c[3].type, Type::Move);
    EXPECT_EQ(c[3].from, (Point2{11.5f, 21}));
    EXPECT_EQ(c[4].type, Type::Up);
    EXPECT_EQ(c[5].type, Type::Tap);
    EXPECT_EQ(c[5].from, (Point2{270, 480}));
    EXPECT_EQ(c[6].type, Type::Drag);
    EXPECT_EQ(c[6].from, (Point2{100, 200}));
    EXPECT_EQ(c[6].to, (Point2{300, 400}));
    // The drag's duration is turned into steps the same way: 0.25 * 60 = 15.
    EXPECT_EQ(c[6].frames, 15);
    EXPECT_EQ(c[7].type, Type::Key);
    EXPECT_EQ(c[7].key, Key::Left);
    EXPECT_EQ(c[8].type, Type::Screenshot);
    EXPECT_EQ(c[8].argument, "out/shot.png");
    EXPECT_EQ(c[9].type, Type::Quit);
    EXPECT_EQ(c[9].line, 12);
}

TEST(ScriptTest, AcceptsEveryKeyAndRoundsDurationsToFrames) {
    struct Named {
        const char* name;
        Key key;
    };
    for (Named k : {Named{"A", Key::A},
                    Named{"D", Key::D},
                    Named{"H", Key::H},
                    Named{"R", Key::R},
                    Named{"S", Key::S},
                    Named{"W", Key::W},
                    Named{"Z", Key::Z},
                    Named{"0", Key::Digit0},
                    Named{"5", Key::Digit5},
                    Named{"9", Key::Digit9},
                    Named{"ENTER", Key::Enter},
                    Named{"SPACE", Key::Space},
                    Named{"TAB", Key::Tab},
                    Named{"ESCAPE", Key::Escape},
                    Named{"PAGEUP", Key::PageUp},
                    Named{"PAGEDOWN", Key::PageDown},
                    Named{"LEFT", Key::Left},
                    Named{"RIGHT", Key::Right},
                    Named{"UP", Key::Up},
                    Named{"DOWN", Key::Down},
                    Named{"BACKSPACE", Key::Backspace},
                    Named{"F12", Key::F12}}) {
        ScriptParseResult result = ParseScript(std::string("key ") + k.name);
        ASSERT_EQ(result.error, "") << k.name;
        EXPECT_EQ(result.commands[0].key, k.key) << k.name;
    }
    // Zero is a valid wait and gives a command of no frames, unlike the drag below.
    EXPECT_EQ(ParseScript("wait 0").commands[0].frames, 0);
    EXPECT_EQ(ParseScript("wait 1").commands[0].frames, 60);
    // 0.02 * 60 = 1.2, which rounds to one frame.
    EXPECT_EQ(ParseScript("wait 0.02").commands[0].frames, 1);
    // A drag always takes at least one step, or it would teleport.
    EXPECT_EQ(ParseScript("drag 0 0 10 10 0").commands[0].frames, 1);
}

TEST(ScriptTest, EmptyAndCommentOnlyTextsHaveNoCommands) {
    // A text without commands is a valid script, not an error; a comment may be indented.
    for (const char* text : {"", "\n\n", "# nothing\n   # still nothing", "   \t  "}) {
        ScriptParseResult result = ParseScript(text);
        EXPECT_EQ(result.error, "") << text;
        EXPECT_TRUE(result.commands.empty()) << text;
    }
}

TEST(ScriptTest, BadLinesStopWithTheirLineNumber) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // Too few or too many words give an "expected" message, and an unusable number a "bad number"
    // one; both quote the command's form. Frames must be a whole number, and neither frames nor
    // durations may be negative. A number too large to represent, such as 1e999, is refused rather
    // than read as infinity. Command and key names must match in case, so 'TAP' and 'left' are
    // both unknown.
    const Case cases[] = {
        {"tapp 1 2", 1, "line 1: unknown command 'tapp'"},
        {"frames 2\ntap 1", 2, "line 2: expected 'tap X Y'"},
        {"tap 1 2 3", 1, "line 1: expected 'tap X Y'"},
        {"\n\nframes -1", 3, "line 3: bad number in 'frames N'"},
        {"frames 1.5", 1, "line 1: bad number in 'frames N'"},
        {"frames ten", 1, "line 1: bad number in 'frames N'"},
        {"wait -2", 1, "line 1: bad number in 'wait SECONDS'"},
        {"down 1 y", 1, "line 1: bad number in 'down X Y'"},
        {"move 1e999 2", 1, "line 1: bad number in 'move X Y'"},
        {"drag 1 2 3 4 -1", 1, "line 1: bad number in 'drag X1 Y1 X2 Y2 SECONDS'"},
        {"key SPACEBAR", 1, "line 1: unknown key 'SPACEBAR'"},
        {"key left", 1, "line 1: unknown key 'left'"},
        {"key w", 1, "line 1: unknown key 'w'"},
        {"key 10", 1, "line 1: unknown key '10'"},
        {"key F1", 1, "line 1: unknown key 'F1'"},
        {"screenshot", 1, "line 1: expected 'screenshot FILE'"},
        {"quit now", 1, "line 1: expected 'quit'"},
        {"frames 1\nframes 2\nTAP 3 4\nframes 5", 3, "line 3: unknown command 'TAP'"},
    };
    for (const Case& c : cases) {
        ScriptParseResult result = ParseScript(c.text);
        // An unknown key's message goes on to list the names there are.
        std::string error = result.error.substr(0, result.error.find(" (keys: "));
        EXPECT_EQ(error, c.message) << c.text;
        EXPECT_EQ(result.errorLine, c.line) << c.text;
        // Nothing of a broken script runs, not even the lines before the bad one.
        EXPECT_TRUE(result.commands.empty()) << c.text;
    }
}

TEST(ScriptTest, AnUnknownKeyIsAnsweredWithTheNamesThereAre) {
    // Built from ScriptKeyNames, so a change to the list of names needs no change here.
    EXPECT_EQ(ParseScript("key SHIFT").error,
              "line 1: unknown key 'SHIFT' (keys: " + std::string(ScriptKeyNames) + ")");
}

TEST(ScriptTest, WindowsLineEndingsAreAccepted) {
    // The carriage return has to be dropped before the words are read, or "2\r" would not pass as
    // a number.
    ScriptParseResult result = ParseScript("frames 2\r\ntap 5 6\r\n");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[1].from, (Point2{5, 6}));
}

}  // namespace
}  // namespace quorvel
