#pragma once
// The effects every mode shares, registered once for all of them: "CoinVFX", the coin that
// rises from where it was won (the board framework shows it on every coin award), and
// "ScoreVFX", the "+N" of a score gain rising from where it was made. And how any effect is
// made: it plays once, as it appears.

#include <functional>
#include <string>

#include "engine/Math.h"

namespace quorvel {

class EditorValues;
class ViewObject;

void RegisterEffectTemplates();

// The part of "ScoreVFX" that rises, with the number on it.
inline constexpr const char* ScoreVfxPlate = "Plate";

// The template `name`, `size` about its centre: `draw` builds its views, and the clips of the
// record's "animator" play as it appears.
void RegisterEffect(const std::string& name, const EditorValues& values, Point2 size,
                    std::function<void(ViewObject&)> draw);

}  // namespace quorvel
