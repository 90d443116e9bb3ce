#pragma once
// The game's log: two levels. Tests capture lines by installing a sink.

#include <functional>
#include <string>
#include <string_view>

namespace quorvel {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Error(std::string_view message);
    // Replaces the sink (stderr by default); an empty sink restores the default.
    static void SetSink(Sink sink);
};

}  // namespace quorvel
