/*
 * Turns the program's arguments into options and holds the help text. ParseCommandLine looks each
 * option up in the table from Flags(), settles whether it has a value, and lets the entry's
 * `apply` check and store it. The first problem ends the parsing, so the options may be half
 * filled when `error` is set and should be used only when it is empty. The options are just
 * recorded here: no file is opened and no save is touched. A new option needs an entry in the
 * table and a line in the help, as neither is made from the other.
 */
#include "app/desktop/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "backends/sdl/Script.h"

namespace quorvel {

namespace {

// True only when the whole text is a number that fits T. "12x" fails because reading stops at the
// x, a number too large for T fails with an error code, and a leading space or plus sign is not
// accepted. `out` may have been written even so: "12x" leaves 12 in it.
template <typename T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

// Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails on "960x2".
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    // Larger than any display, smaller than a texture limit: a typo, not a wish.
    if (!ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    // Written only after both numbers have passed, so a bad size leaves the caller's values as
    // they were.
    width = w;
    height = h;
    return true;
}

struct Flag {
    // When true, a value must follow and may not be empty; when false, "=value" is refused and
    // `apply` gets an empty text.
    bool takesValue;
    // Returns "" or what is wrong with the value.
    std::function<std::string(CommandLine&, const std::string&)> apply;
};

// Built at the first call and kept. The parser compares an iterator from one call with end() from
// another, which is valid only because both calls return the same map.
const std::map<std::string, Flag>& Flags() {
    static const std::map<std::string, Flag> flags = {
        {"--size",
         {true,
          [](CommandLine& o, const std::string& v) {
              return ParseSize(v, o.width, o.height)
                         ? ""
                         : "--size wants WxH, each 64 to 8192, e.g. 540x960";
          }}},
        {"--screenshot",
         {true,
          [](CommandLine& o, const std::string& v) {
              o.screenshot = v;
              return "";
          }}},
        {"--frames",
         {true,
          [](CommandLine& o, const std::string& v) {
              // ParseWhole runs first, so the lower bound is tested on the number just read; 0
              // parses but is refused.
              return ParseWhole(v, o.frames) && o.frames >= 1
                         ? ""
                         : "--frames wants a whole number of at least 1";
          }}},
        {"--quit-after",
         {true,
          [](CommandLine& o, const std::string& v) {
              char* end = nullptr;
              o.quitAfterSeconds = std::strtod(v.c_str(), &end);
              // strtod stops at the first character it cannot use, so `end` must be at the
              // terminator: "5s" stops at the s. It also reads "inf" and "nan", which isfinite
              // turns away.
              bool ok = !v.empty() && *end == '\0' && std::isfinite(o.quitAfterSeconds) &&
                        o.quitAfterSeconds > 0;
              return ok ? "" : "--quit-after wants a number of seconds above 0";
          }}},
        {"--data-dir",
         {true,
          [](CommandLine& o, const std::string& v) {
              o.dataDir = v;
              return "";
          }}},
        {"--assets",
         {true,
          [](CommandLine& o, const std::string& v) {
              o.assetsDir = v;
              return "";
          }}},
        {"--seed",
         {true,
          [](CommandLine& o, const std::string& v) {
              // Unsigned, so "-1" does not parse, and held in a local so that the option is left
              // alone when the text is bad.
              uint64_t seed = 0;
              if (!ParseWhole(v, seed)) return "--seed wants a whole number of at least 0";
              o.seed = seed;
              return "";
          }}},
        {"--script",
         {true,
          [](CommandLine& o, const std::string& v) {
              o.script = v;
              return "";
          }}},
        {"--dump-ui",
         {true,
          [](CommandLine& o, const std::string& v) {
              o.dumpUi = v;
              return "";
          }}},
        {"--mode",
         {true,
          [](CommandLine& o, const std::string& v) {
              o.mode = v;
              return "";
          }}},
        {"--daily",
         {true,
          [](CommandLine& o, const std::string& v) {
              // A text that is no date leaves the option empty, and that is what the next line
              // tests.
              o.daily = daily::ParseDate(v);
              return o.daily ? "" : "--daily wants a date YYYY-MM-DD, e.g. 2027-01-05";
          }}},
        {"--renderer",
         {true,
          [](CommandLine& o, const std::string& v) {
              o.renderer = RendererChoiceNamed(v);
              return o.renderer ? "" : "--renderer wants software, accelerated or auto";
          }}},
        {"--dump-saves",
         {false,
          [](CommandLine& o, const std::string&) {
              o.dumpSaves = true;
              return "";
          }}},
        {"--import-saves",
         {true,
          [](CommandLine& o, const std::string& v) {
              o.importSaves = v;
              return "";
          }}},
        {"--reset-saves",
         {false,
          [](CommandLine& o, const std::string&) {
              o.resetSaves = true;
              return "";
          }}},
        {"--deliver-reminders",
         {false,
          [](CommandLine& o, const std::string&) {
              o.deliverReminders = true;
              return "";
          }}},
        {"--help",
         {false,
          [](CommandLine& o, const std::string&) {
              o.help = true;
              return "";
          }}},
    };
    return flags;
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    bool framesGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string name = argument, value;
        // Tells "--size=" from "--size": the first has an empty value of its own and must not take
        // the next argument instead.
        bool inlineValue = false;
        // Both "--size 540x960" and "--size=540x960".
        if (size_t equals = argument.find('=');
            argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            // Only the first equals sign splits, so "--script=a=b.txt" gives the value "a=b.txt".
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            inlineValue = true;
        }
        // The one short form. "-h=x" does not start with two dashes, so it is not split and ends
        // as an unknown option.
        if (name == "-h") name = "--help";
        auto flag = Flags().find(name);
        // Plain words end here as well, since the program takes no arguments other than options.
        if (flag == Flags().end()) {
            result.error = "unknown option '" + argument + "' (see --help)";
            return result;
        }
        if (flag->second.takesValue && !inlineValue) {
            if (i + 1 >= arguments.size()) {
                result.error = name + " needs a value (see --help)";
                return result;
            }
            // The next argument is taken as it stands, even if it starts with dashes; moving `i`
            // on keeps the loop from reading it again as an option.
            value = arguments[++i];
        } else if (!flag->second.takesValue && inlineValue) {
            result.error = name + " takes no value";
            return result;
        }
        // Catches both "--size=" and an empty argument after "--size", so no `apply` that takes a
        // value is called with an empty one.
        if (flag->second.takesValue && value.empty()) {
            result.error = name + " needs a value (see --help)";
            return result;
        }
        // An option given twice is applied twice and the later value stays: "--seed 1 --seed 2"
        // leaves 2.
        if (std::string error = flag->second.apply(result.options, value); !error.empty()) {
            result.error = error;
            return result;
        }
        // Remembered apart from the options, because "--frames 1" leaves the same number there as
        // the default does.
        framesGiven = framesGiven || name == "--frames";
    }
    // Checked after the loop, so --frames may stand before or after --screenshot.
    if (framesGiven && result.options.screenshot.empty()) {
        result.error = "--frames only counts frames before a --screenshot";
    }
    return result;
}

// A raw string, printed with its line breaks and spaces as they stand here. It is cut in two so
// that the key names come from the script reader's own list, and the std::string around that list
// is what lets the pieces be joined with +. The defaults and limits named in the text are plain
// words: changing one in the options or in the table above means changing it here too.
std::string CommandLineHelp() {
    return R"(Usage: quorvel [options]

  --size WxH          window size in pixels (default 540x960)
  --screenshot FILE   run off-screen, write a PNG of the last frame to FILE and exit
  --frames N          frames of 1/60 s to run before the screenshot (default 1)
  --quit-after S      end the run after S seconds
  --script FILE       replay input from FILE (see below), in the window or off-screen
  --dump-ui FILE      at the end of the run (after its script or screenshot) write every
                      control a press reaches, as JSON, to FILE: its role, label, whether it
                      is enabled (and on, for a switch), its rectangle in window pixels from
                      the top-left; and the current mode's id
  --data-dir DIR      folder for saved games and F12 screenshots
                      (default $QUORVEL_DATA_DIR, $XDG_DATA_HOME/quorvel, ~/.local/share/quorvel)
  --assets DIR        the game's data folder (default $QUORVEL_ASSETS, else the installed
                      data, else "assets" beside the executable or above it)
  --seed N            seed the random source, so a run can be repeated
  --mode ID           start in this game mode
  --daily YYYY-MM-DD  play that day's board of the mode (the same for every player; any date,
                      to replay a friend's day); its game is kept apart from the free one
  --renderer R        software, accelerated or auto (default $QUORVEL_RENDERER, else auto:
                      accelerated where a graphics processor draws, software otherwise)
  --dump-saves        print the saved games and exit
  --import-saves FILE replace the saved games with those of FILE (as --dump-saves prints
                      them, or as the web page exports them) and exit; the saves as they
                      were are kept first in the data folder, in
                      saves-before-import-<UTC time>.json. A file the game cannot read
                      whole changes nothing (exit code 2)
  --reset-saves       delete the saved games and exit
  --deliver-reminders show the play reminders that are due on the desktop and exit
                      (exit code 1 when one could not be shown; it stays scheduled)
  --help              this text

Script commands, one a line; '#' starts a comment. Coordinates are pixels from the top-left,
as in a screenshot; every frame is exactly 1/60 s:
  frames N | wait SECONDS | down X Y | move X Y | up X Y | tap X Y
  drag X1 Y1 X2 Y2 SECONDS | key NAME | screenshot FILE | quit
A key is pressed and released within one frame; NAME is one of
  )" + std::string(ScriptKeyNames) +
           R"(
The run ends after the script's last command. Without a display a script runs off-screen.
A bad line stops the run with exit code 2.

In the window, F12 saves a screenshot into the data folder.
)";
}

}  // namespace quorvel
