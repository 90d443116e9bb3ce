/*
 * Walks through the commands with two counters, the current command and the frames already spent
 * in it. Each call to Next either queues one frame's input and returns Tick, or returns a
 * screenshot, quit or end step that queues nothing. Script positions are converted with the
 * mapping passed to that call, so a resize during a drag affects its remaining frames.
 */
#include "backends/sdl/ScriptPlayer.h"

namespace quorvel {

namespace {
// Frames a command takes; a drag is its press, its moves and its release.
int FramesOf(const ScriptCommand& c) {
    switch (c.type) {
        case ScriptCommand::Type::Frames:
            return c.frames;
        case ScriptCommand::Type::Drag:
            return c.frames + 2;
        case ScriptCommand::Type::Screenshot:
        case ScriptCommand::Type::Quit:
            return 0;
        default:
            return 1;
    }
}
}  // namespace

ScriptPlayer::Step ScriptPlayer::Next(Input& input, const ScreenMapping& mapping) {
    while (index_ < commands_.size()) {
        const ScriptCommand& c = commands_[index_];
        // These take no frames, so they are handled before the frame check below, which would pass
        // over them silently.
        if (c.type == ScriptCommand::Type::Screenshot || c.type == ScriptCommand::Type::Quit) {
            ++index_;
            bool shot = c.type == ScriptCommand::Type::Screenshot;
            return {shot ? Step::Kind::Screenshot : Step::Kind::Quit, c.argument, c.line};
        }
        // Moves on without returning, so "frames 0" costs no tick and the next command starts in
        // this same call.
        if (frame_ >= FramesOf(c)) {
            ++index_;
            frame_ = 0;
            continue;
        }
        Point2 from = mapping.PixelToWorld(c.from), to = mapping.PixelToWorld(c.to);
        switch (c.type) {
            case ScriptCommand::Type::Down:
                input.QueuePointerDown(from);
                break;
            case ScriptCommand::Type::Move:
                input.QueuePointerMove(from);
                break;
            case ScriptCommand::Type::Up:
                input.QueuePointerUp(from);
                break;
            case ScriptCommand::Type::Tap:
                input.QueuePointerDown(from);
                input.QueuePointerUp(from);
                break;
            // A press within one frame, as a tap is.
            case ScriptCommand::Type::Key:
                input.QueueKeyDown(c.key);
                input.QueueKeyUp(c.key);
                break;
            case ScriptCommand::Type::Drag:
                // A drag of 30 frames takes 32 ticks: the press at 0, moves at 1 to 30, with 15
                // halfway and 30 on the end point, and the release at 31.
                if (frame_ == 0) {
                    input.QueuePointerDown(from);
                } else if (frame_ <= c.frames) {
                    input.QueuePointerMove(Lerp(from, to, static_cast<float>(frame_) / c.frames));
                } else {
                    input.QueuePointerUp(to);
                }
                break;
            default:
                break;
        }
        ++frame_;
        return {Step::Kind::Tick, "", c.line};
    }
    return {Step::Kind::End, "", 0};
}

}  // namespace quorvel
