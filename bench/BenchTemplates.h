#pragma once
// The game's templates for the benchmarks, which all run in one program: registered by the
// first benchmark that needs them and kept for the others (a template registered twice is an
// error). A benchmark that clears and registers them itself leaves them registered too.

#include "app/ModeTable.h"
#include "engine/Resources.h"

namespace quorvel {

inline void RegisterTemplatesOnce() {
    if (Resources::LoadTemplate(ModeTable().front().id)) return;
    RegisterGameTemplates();
}

}  // namespace quorvel
