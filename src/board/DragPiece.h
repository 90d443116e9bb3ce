#pragma once
// The common motion of a piece the player drags from the tray onto the board (the dice tray, a
// block figure): at rest it sits at its place in the tray at its tray scale; picked up it eases
// from there to a point above the finger and grows to full size; it follows the finger every
// frame; let go, it glides back from where it is drawn and shrinks to its tray scale. The
// pieces differ only in when the lift starts and in where the finger puts them
// (ScreenPointToAnchoredPosition), which each derived piece says.
//
// A piece of bricks under a finger rides its own height (and landingGap) above the cells it
// would land on, so that the board's ghost of it on those cells is seen between the finger and
// the piece rather than hidden under the piece; held by the keys it lies right on them.

#include <optional>
#include <vector>

#include "engine/Control.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace quorvel {

class Brick;
class Graphic;

class DragPiece : public Control {
public:
    DragPiece() { role = "piece"; }

    // How long a piece whose drop was refused shows it on its way home.
    static constexpr float RefusedSeconds = 0.45f;
    // The look of a refused piece, multiplying its colours: red, and darker for a red piece,
    // so that any colour shows the change. A colour, not a shake: it stays with less motion.
    static constexpr ColorRgba RefusedTint{1.0f, 0.35f, 0.35f, 1.0f};

    // Layout units above the finger at which the piece's landing place rides while dragged.
    float verticalOffset = 0.0f;
    // Layout units between the top of the landing place and the piece riding above it: at least
    // half a cell, as the ghost snaps to the nearest cells, up to half a cell towards the piece.
    float landingGap = 0.0f;
    // The piece's bricks, children of the piece, in the piece's order; the game fills and
    // empties them. None for a piece drawn otherwise.
    std::vector<Ref<Brick>> bricks;
    // An invisible plate over the whole piece, when it has one, that takes a press between its
    // parts. It takes presses only while the piece rests: on its way back across the board it
    // would catch taps meant for what lies beneath it, which it does not visibly cover.
    Ref<Graphic> pressPlate;

    // Where the finger at this screen point puts the piece, in the layout space of its parent.
    virtual Point2 ScreenPointToAnchoredPosition(Point2 screenPoint) const = 0;

    // The inverse, for whatever holds the piece without a finger (the keys, a player): the
    // screen point at which a finger holds the lifted piece (at full size, turned as it is now)
    // so that `anchor`'s centre would land on `world`, or the piece's own centre when there is
    // no anchor.
    Point2 FingerPointFor(Point2 world, const Brick* anchor = nullptr) const;
    // Where this brick of the piece would land if let go now, in world space: where it is drawn,
    // lowered by the rise above the landing place.
    Point2 LandingPoint(const Brick& brick) const;
    // Layout units (of the parent) that the piece rides above its landing place now: its
    // bricks' height as turned now and landingGap, under a finger; none under the keys.
    float LandingRise() const;
    // Where a finger holds the piece over its resting place: let go there, it is put back.
    Point2 RestingFingerPoint() const;
    // Still on its way: a glide runs (or, for a piece that turns, a turn), so the piece is not
    // yet where the finger put it.
    virtual bool IsMoving() const { return currentOffset != glideEnd; }
    // Where the piece was built: neither lifted nor on its way back.
    bool AtRest() const { return targetPosition == cachedPosition && currentOffset == Point2{}; }
    // Held by the keys (KeyDrag) rather than a finger: the piece lies right over the cells it
    // would take instead of riding above a finger.
    bool HeldByKeys() const { return heldByKeys; }
    // Said by the game while it handles a release it refuses (a drop over the board where the
    // piece does not fit): the piece goes home in RefusedTint for RefusedSeconds.
    void MarkRefused() { refused = true; }
    bool ShowsRefusal() const { return tinted; }

protected:
    // Takes the resting place, scale and lift from the piece as it was built.
    void Awake() override;
    // The piece is drawn at targetPosition + currentOffset.
    void Update() override;

    // The lift: the piece starts from where it is drawn (its resting place, unless it is still
    // gliding back) and eases up to verticalOffset above the finger while it grows to full
    // size.
    void GlideToFinger(Point2 screenPoint);
    void FollowFinger(Point2 screenPoint);
    // Stops the piece's routines and glides it back from where it is drawn to its resting place
    // and scale; a piece emptied onto the board glides back empty.
    void GlideHome();

    // The screen point in the layout space of the piece's parent, moved so that the landing
    // place of the lowest of the piece's bricks, as the piece is turned now, is level with it.
    Point2 LevelWithLowestBrick(Point2 screenPoint) const;

    Point2 offset;
    Point2 cachedPosition;
    Point3 cachedScale{1.0f, 1.0f, 1.0f};
    Point2 targetPosition;
    Point2 currentOffset;

private:
    friend class KeyDrag;

    // Heights of the bricks as the piece is turned now, in the parent's layout units from the
    // piece's centre.
    struct Span {
        float lowestCentre;
        float bottom;
        float top;
    };
    // None for a piece without bricks.
    std::optional<Span> BrickSpan() const;

    // The anchored position a finger at `finger` puts the lifted piece at.
    Point2 LiftedPosition(Point2 finger) const;
    // Eases currentOffset from `from` to `to`; only the latest such glide moves the piece.
    void StartOffsetGlide(Point2 from, Point2 to);
    void SetCurrentOffset(Point2 value);
    // Puts the piece at targetPosition + currentOffset at once, not only in the next Update:
    // glide steps run after every Update of their frame and a drag may come before the game's
    // Update reads where the piece is, so either would otherwise see, and draw, a frame late.
    // A release then starts home from where the piece is shown.
    void Show();

    // Tints every graphic of the piece with RefusedTint, or takes the tint off.
    void ShowRefusal(bool on);

    unsigned offsetGlides = 0;
    // Where the latest glide takes currentOffset.
    Point2 glideEnd;
    bool heldByKeys = false;
    bool refused = false;
    bool tinted = false;
};

}  // namespace quorvel
