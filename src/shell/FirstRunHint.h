#pragma once
// Teaches a mode once: a hand that shows the gesture over the board, and the rule on the main
// scene's hint plate, until the player first plays: a press on the mode's board or pieces, or
// a key the board takes. Presses elsewhere (the bar, the carousel, a panel) leave it up, so a
// player who only looks around still meets it when they start to play. It takes no input
// itself, so the press that dismisses it also plays. Seen hints are remembered under a
// preference key of their own (the progress record's stored form is fixed). The hand shows the
// gesture a few times, then rests, so a screen with a hint on it soon costs nothing; with
// reduced motion it rests from the start.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace quorvel {

class HintPlate;
class ViewObject;

class FirstRunHint : public Component {
public:
    static constexpr float GestureSeconds = 1.6f;
    static constexpr int Gestures = 3;

    // Stored as 1 once the hint has been dismissed.
    std::string preferenceKey;
    // The rule, "\n" between its sentences.
    std::string rule;
    // Moved from `from` to `to` (layout positions in the hand's parent), pressing at `from`.
    Ref<ViewObject> hand;
    Point2 from;
    Point2 to;
    // A press on something of the mode's object plays; so does one on nothing at all inside
    // the board's plate, whose empty cells take no presses in some modes.
    Ref<ViewObject> playArea;
    Ref<ViewObject> board;

    // Puts the rule on the plate while the hint is up; nothing when it has been seen.
    void ShowOn(HintPlate& plate);
    // Keeps the hint out of sight without marking it seen (a locked mode).
    void Withhold();
    void Dismiss();
    bool IsSeen() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool PressPlays() const;

    Ref<HintPlate> plate_;
    float elapsed = 0.0f;
    long pressesSeen = 0;
};

}  // namespace quorvel
