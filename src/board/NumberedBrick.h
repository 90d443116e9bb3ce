#pragma once
// A brick that carries a number and a colour index, shows the number as a text or as a sprite
// as the current theme says, recolours itself on every theme change and plays the moves and
// animations that the modes chain together. Every motion runs on the brick's own view object:
// destroying the brick ends it, and its completion is then never called.

#include <functional>
#include <vector>

#include "board/Brick.h"
#include "board/MoveHelper.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "themes/ThemePreset.h"

namespace quorvel {

class NumberedBrick : public Brick {
public:
    // How long the landing and merging animations last for their completions, whatever the
    // clips' own lengths.
    static constexpr float AnimationSeconds = 0.25f;

    // Editor-set; either may be absent.
    Ref<Text> label;
    Ref<Image> labelImage;
    // Seconds per move leg (editor-set).
    float moveDuration = 0.0f;
    // How a fall into place covers its way (editor-set); walks and other moves stay linear.
    Easing fallEasing = Easing::Linear;

    bool IsDestroyed() const { return isDestroyed; }
    // The numbered brick a board cell or a piece holds, or null when it holds none, another
    // kind of brick, or one that is being destroyed: such a brick counts as no brick.
    static NumberedBrick* Live(const Ref<Brick>& ref) {
        auto* brick = dynamic_cast<NumberedBrick*>(ref.Get());
        return brick && !brick->IsDestroyed() ? brick : nullptr;
    }
    int Number() const { return number; }
    // Shows the number in the label; the number sprite follows the colour index, so a mode
    // that renumbers a brick sets its colour index too.
    void SetNumber(int value);
    int ColorIndex() const { return colorIndex; }
    // Recolours with the current theme at once.
    void SetColorIndex(int value);

    // One linear leg to this layout position in moveDuration seconds; a leg that the first
    // frame already covers completes inside the call.
    void DoLocalMove(Point2 position, std::function<void()> onComplete);
    // A move leg eased by fallEasing: a brick settling down or dropping in from above.
    void DoLocalFall(Point2 position, std::function<void()> onComplete);
    // One leg per position, in order, then onComplete once (at once for an empty path).
    void DoLocalPath(std::vector<Point2> path, std::function<void()> onComplete);
    // Fire "Land" / "Merge"; onComplete follows AnimationSeconds of scaled time later.
    void DoLandingAnimation(std::function<void()> onComplete);
    void DoMergingAnimation(std::function<void()> onComplete);
    // "Blink" marks a selected brick, "Default" ends it.
    void DoBlinkingAnimation();
    void DoStopBlinking();

    // Colour lists are read with the colour index clamped to the list, so an index beyond a
    // theme's lists shows its last colour and sprite. Showing or hiding the label and the label
    // image turns their graphic on or off (their objects stay active).
    virtual void UpdateColors(const ThemePreset& theme);

protected:
    void Start() override;
    void OnDestroy() override;
    void SetTrigger(const char* trigger);

    int number = 0;
    int colorIndex = 0;
    bool isDestroyed = false;

private:
    // The remaining legs, the next one last.
    void WalkPath(std::vector<Point2> legsReversed, std::function<void()> onComplete);

    Subscription themeSubscription;
};

}  // namespace quorvel
