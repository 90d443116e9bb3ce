#pragma once
// What every mode's template builder reads from its editor values beyond numbers: animator
// clips, sound players, the board every mode stands on and the panels beside it. Other views
// are built with the scene kit (modes/kit/SceneKit.h).

#include <map>
#include <string>

#include "engine/Animator.h"
#include "engine/LayoutRect.h"
#include "engine/Ref.h"
#include "modes/kit/EditorValues.h"

namespace quorvel {

class BaseGameController;
class PlacementPreview;
class PlaySfx;
class ViewObject;

// An animator's clips, parsed once when the template is registered and copied into every
// object made from it.
struct Clips {
    std::map<std::string, AnimationClip> clips;
    bool unscaledTime = false;
    std::string enableTrigger;

    static Clips From(const EditorValues& values, const std::string& key);
    Animator& AddTo(ViewObject& object) const;
};

// A sound effect: its clip and the range its pitch is drawn from.
struct Sound {
    std::string clip;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;

    static Sound From(const EditorValues& values);
    // A child of `parent` that plays the sound when asked.
    Ref<PlaySfx> AddTo(ViewObject& parent, const std::string& name) const;
};

// The board of a mode: its size in cells and chance of a coin, its plate (the field's rectangle
// and the padding and corners around it) and the selector's size animations, from the
// template's "bricksCount", "coinProbability", "field" and "fieldAnimator".
struct BoardValues {
    GridCoord bricksCount;
    float coinProbability = 0.0f;
    Point2 position;
    Point2 size;
    float padding = 0.0f;
    float cornerRadius = 0.0f;
    Clips animator;

    // The sides the mode's rules allow bound bricksCount.
    static BoardValues From(const EditorValues& values, int minSide = 1,
                            int maxSide = MaxBoardSide);
    // The field's rectangle (where the cells lie), about the template root's centre.
    LayoutRect FieldRect() const;
    // Gives the controller its board values, and the selector's animations on `root`.
    void Apply(BaseGameController& game, ViewObject& root) const;
    // The plate's object, under the "Board" object.
    static constexpr const char* PlateName = "FieldBackground";
    // Apply, and the plate under a "Board" object of `root`; returns that object, in which the
    // mode builds its field and pieces.
    ViewObject& Build(ViewObject& root, BaseGameController& game) const;
    // The field under `parent` (the game's fieldTransform), where the game lays its cells.
    static constexpr const char* FieldName = "Field";
    ViewObject& AddField(ViewObject& parent, BaseGameController& game) const;
};

// Where a dragged piece would land, drawn on the field over `game`'s cells as ghosts with
// corners of `cornerRadius`.
PlacementPreview& AddPlacementPreview(ViewObject& field, BaseGameController& game,
                                      float cornerRadius);

// A plate in the board's colour beside the board, with a caption (a preview, a swipe area),
// from "position", "size", "cornerRadius", "caption" and "captionSize". Where the caption
// goes is the mode's.
struct PanelValues {
    Point2 position;
    Point2 size;
    float cornerRadius = 0.0f;
    std::string caption;
    float captionSize = 0.0f;

    static PanelValues From(const EditorValues& values);
    // The plate as the child `name` of `parent`, about its centre.
    ViewObject& Build(ViewObject& parent, const std::string& name,
                      bool raycastTarget = false) const;
};

}  // namespace quorvel
