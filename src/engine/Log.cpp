/*
 * Sends each message to the installed sink or, while there is none, to stderr with a level prefix;
 * the sink is one process-wide static.
 */
#include "engine/Log.h"

#include <cstdio>

namespace quorvel {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(LogLevel level, std::string_view message) {
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                 static_cast<int>(message.size()), message.data());
}
}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

}  // namespace quorvel
