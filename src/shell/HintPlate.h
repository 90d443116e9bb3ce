#pragma once
// The plate a mode's first-run rule is read on. The main scene keeps it in the room it makes
// for it where nothing is played (above the board, or beside it in a wide window), and the
// mode's hint fills it while it is up. It sets the rule in lines that fit its width at the
// size of the score caption, so no line is drawn smaller to fit.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace quorvel {

class HintPlate : public Component {
public:
    static constexpr const char* ObjectName = "HintPlate";
    // The score caption's size: the rule is read before the score.
    static constexpr float FontSize = 40.0f;
    static constexpr float LineHeight = 46.0f;
    static constexpr float Padding = 8.0f;
    static constexpr float TextInset = 24.0f;

    // The rule's lines at this plate width: its own breaks ("\n"), and others between words
    // where a line would run past the width. A word longer than a line stands alone.
    static std::vector<std::string> Wrap(const std::string& rule, float width);
    static float HeightFor(size_t lines) {
        return LineHeight * static_cast<float>(lines) + 2.0f * Padding;
    }

    void Show(const std::string& rule);
    void Hide();
    bool IsShown() const;
    // The plate's height for its rule at this width.
    float HeightAt(float width) const { return HeightFor(Wrap(rule_, width).size()); }

protected:
    // Its width follows the room it stands in; the lines are set again when it changes.
    void Update() override;

private:
    void Lay();

    std::string rule_;
    float laidWidth_ = -1.0f;
};

}  // namespace quorvel
