#pragma once
// Plays a parsed script into the engine's input, one frame at a time, the way a tester's hand
// would: a press, moves and a release arrive in separate frames, a tap in one.

#include <string>
#include <vector>

#include "backends/sdl/ScreenMapping.h"
#include "backends/sdl/Script.h"
#include "engine/Input.h"

namespace quorvel {

class ScriptPlayer {
public:
    struct Step {
        enum class Kind {
            Tick,        // this frame's input is queued: run one frame of 1/60 s
            Screenshot,  // save what the last frame drew to `file`, without a frame
            Quit,        // end the run now
            End,         // the script is over
        };
        Kind kind = Kind::End;
        std::string file;
        int line = 0;
    };

    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    // The next step; for Tick it has queued this frame's input into `input`.
    Step Next(Input& input, const ScreenMapping& mapping);
    bool Finished() const { return index_ >= commands_.size(); }

private:
    std::vector<ScriptCommand> commands_;
    size_t index_ = 0;
    int frame_ = 0;  // frames already spent in the current command
};

}  // namespace quorvel
