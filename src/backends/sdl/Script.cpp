/*
 * Turns script text into a list of commands, line by line. ParseScript cuts off comments, splits
 * the rest into words and hands them to ParseLine, which looks the first word up in the Commands
 * table, checks the argument count and converts the arguments to suit the command's type. Errors
 * travel back as text, empty for success, and ParseScript puts the line number in front. The first
 * bad line ends the parse and empties the list, so a caller gets a whole script or none of it.
 */
#include "backends/sdl/Script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace quorvel {

namespace {

// Splits at any run of whitespace, so a carriage return before the newline vanishes too. There is
// no quoting: a screenshot's file name cannot contain a space.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The whole word must be used up, so "5px" fails. from_chars also reads "inf" and "nan", which the
// finite check turns away.
bool ParseNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

bool ParseCount(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc{} && ptr == end && out >= 0;
}

// Rounds to the nearest frame: 0.5 s gives 30, and 0.005 s gives 0.3 and so none.
int SecondsToFrames(double seconds) {
    return static_cast<int>(std::lround(seconds / ScriptFrameSeconds));
}

// Names are case-sensitive. Letters and digits are reached by counting on from Key::A and
// Key::Digit0, "C" being two after A, so those enumerators must stay consecutive and in order. A
// name added here belongs in ScriptKeyNames as well, which the error message prints.
std::optional<Key> KeyNamed(const std::string& name) {
    auto offset = [](Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); };
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return offset(Key::A, name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return offset(Key::Digit0, name[0] - '0');
    static const std::map<std::string, Key> named = {
        {"ENTER", Key::Enter},   {"SPACE", Key::Space},         {"TAB", Key::Tab},
        {"ESCAPE", Key::Escape}, {"PAGEUP", Key::PageUp},       {"PAGEDOWN", Key::PageDown},
        {"LEFT", Key::Left},     {"RIGHT", Key::Right},         {"UP", Key::Up},
        {"DOWN", Key::Down},     {"BACKSPACE", Key::Backspace}, {"F12", Key::F12},
    };
    auto found = named.find(name);
    if (found == named.end()) return std::nullopt;
    return found->second;
}

// What one command word stands for: its type, the exact number of words that must follow it, and
// the form shown in error messages.
struct Grammar {
    ScriptCommand::Type type;
    size_t arguments;
    const char* usage;
};

// Both "frames" and "wait" give the type Frames, so ParseLine goes back to the word itself to tell
// a count from seconds.
const std::map<std::string, Grammar>& Commands() {
    using T = ScriptCommand::Type;
    static const std::map<std::string, Grammar> commands = {
        {"frames", {T::Frames, 1, "frames N"}},
        {"wait", {T::Frames, 1, "wait SECONDS"}},
        {"down", {T::Down, 2, "down X Y"}},
        {"move", {T::Move, 2, "move X Y"}},
        {"up", {T::Up, 2, "up X Y"}},
        {"tap", {T::Tap, 2, "tap X Y"}},
        {"drag", {T::Drag, 5, "drag X1 Y1 X2 Y2 SECONDS"}},
        {"key", {T::Key, 1, "key NAME"}},
        {"screenshot", {T::Screenshot, 1, "screenshot FILE"}},
        {"quit", {T::Quit, 0, "quit"}},
    };
    return commands;
}

// Fills `command` from one line's words; returns an error text or "".
std::string ParseLine(const std::vector<std::string>& words, ScriptCommand& command) {
    // The caller must pass at least one word; ParseScript skips blank lines first.
    auto found = Commands().find(words[0]);
    if (found == Commands().end()) return "unknown command '" + words[0] + "'";
    const Grammar& grammar = found->second;
    if (words.size() - 1 != grammar.arguments) {
        return "expected '" + std::string(grammar.usage) + "'";
    }
    command.type = grammar.type;
    const std::string bad = "bad number in '" + std::string(grammar.usage) + "'";

    std::vector<double> numbers;
    // Key and screenshot arguments are names, not numbers. For the other types every argument is
    // converted here, and the count check above makes the fixed indices below valid.
    if (grammar.type != ScriptCommand::Type::Key &&
        grammar.type != ScriptCommand::Type::Screenshot) {
        for (size_t i = 1; i < words.size(); ++i) {
            double value = 0.0;
            if (!ParseNumber(words[i], value)) return bad;
            numbers.push_back(value);
        }
    }
    switch (grammar.type) {
        case ScriptCommand::Type::Frames:
            if (words[0] == "frames") {
                // Parsed again as a whole number, so "frames 2.5" is refused although it passed as
                // a number above.
                if (!ParseCount(words[1], command.frames)) return bad;
            } else {
                if (numbers[0] < 0.0) return bad;
                command.frames = SecondsToFrames(numbers[0]);
            }
            break;
        case ScriptCommand::Type::Down:
        case ScriptCommand::Type::Move:
        case ScriptCommand::Type::Up:
        case ScriptCommand::Type::Tap:
            command.from =
                command.to = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
            break;
        case ScriptCommand::Type::Drag:
            if (numbers[4] < 0.0) return bad;
            command.from = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
            command.to = {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
            // Even a drag of 0 seconds gets one frame of movement, so the pointer reaches the end
            // point before it is released.
            command.frames = std::max(1, SecondsToFrames(numbers[4]));
            break;
        case ScriptCommand::Type::Key:
            if (std::optional<Key> key = KeyNamed(words[1])) {
                command.key = *key;
            } else {
                return "unknown key '" + words[1] + "' (keys: " + ScriptKeyNames + ")";
            }
            break;
        case ScriptCommand::Type::Screenshot:
            command.argument = words[1];
            break;
        case ScriptCommand::Type::Quit:
            break;
    }
    return "";
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    int lineNumber = 0;
    size_t start = 0;
    // The comparison includes the end of the text, so a last line without a newline is still read.
    // After a final newline this gives one more empty line, which is skipped; start then passes
    // the size and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // A hash starts a comment anywhere in the line, even inside a file name.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string error = ParseLine(words, command); !error.empty()) {
            result.commands.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
            result.errorLine = lineNumber;
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace quorvel
