#pragma once
// The game-over moment, in order: the finished board plays out its last move (its routines and
// clips end, or a moment passes), then steps back and dims under the veil while staying in view;
// the card comes up over the lower part of the board with the game-over sound; the score counts
// up from 0 to the result beside the best, and "New best!" and the coins won in this game show
// as the count ends. Then the card is in, and whatever waits for it (an interstitial) may open
// over it: it stays as it is.

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace quorvel {

class PlaySfx;
class ViewObject;

class GameOverPanel : public Component {
public:
    static constexpr float MaxSettleSeconds = 1.5f;
    static constexpr float DimSeconds = 0.35f;
    static constexpr float SlideSeconds = 0.45f;
    static constexpr float CountSeconds = 0.8f;
    // The longest the moment takes from the game's end until the card is in.
    static constexpr float LongestSeconds =
        MaxSettleSeconds + DimSeconds + SlideSeconds + CountSeconds;
    // The veil's share over the finished board: dim, with its numbers still readable.
    static constexpr float Dim = 0.85f;

    // The finished board, whose last move is waited for.
    Ref<ViewObject> board;
    Ref<ViewObject> veil;
    Ref<ViewObject> card;
    Ref<Text> score;
    Ref<Text> coins;
    // Shown as the count ends ("New best!" decides for itself whether it shows).
    Ref<ViewObject> results;
    Ref<PlaySfx> sound;
    // When the board has played out (it steps back), and when the card is in.
    std::function<void()> onSettled;
    std::function<void()> onIn;

    bool IsIn() const { return phase_ == Phase::In; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Phase { Settling, Dimming, Sliding, Counting, In };
    void Lay(float slid, int shownScore);

    Phase phase_ = Phase::Settling;
    float elapsed_ = 0.0f;
    float restY_ = 0.0f;
    int final_ = 0;
};

}  // namespace quorvel
