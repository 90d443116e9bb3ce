/*
 * Carries template data from editor values to components, in two steps: the From functions read
 * and check a record once, and the other methods then apply the resulting plain values to views,
 * as often as needed. BoardValues also links the board controller to what it builds, handing it
 * the field's animator and the field itself. Build makes the board and its plate but not the
 * field, which AddField adds under a parent of the caller's choice.
 */
#include "modes/kit/TemplateKit.h"

#include "board/BaseGameController.h"
#include "board/PlacementPreview.h"
#include "engine/AudioSource.h"
#include "engine/ViewObject.h"
#include "modes/kit/SceneKit.h"
#include "shell/PlaySfx.h"

namespace quorvel {

Clips Clips::From(const EditorValues& values, const std::string& key) {
    // A temporary Animator does the parsing, so clips in editor values have the same format as the
    // engine's own; only its settings are kept.
    Animator parsed;
    parsed.LoadJson(values.Json(key));
    return {parsed.clips, parsed.unscaledTime, parsed.enableTrigger};
}

Animator& Clips::AddTo(ViewObject& object) const {
    Animator& animator = object.AddComponent<Animator>();
    animator.clips = clips;
    animator.unscaledTime = unscaledTime;
    animator.enableTrigger = enableTrigger;
    return animator;
}

// A braced list is evaluated left to right, so with several bad fields the error names the first
// in this order.
Sound Sound::From(const EditorValues& values) {
    return {values.String("clip"), values.Float("minPitch"), values.Float("maxPitch")};
}

Ref<PlaySfx> Sound::AddTo(ViewObject& parent, const std::string& name) const {
    ViewObject& object = parent.CreateChild(name);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = clip;
    PlaySfx& sfx = object.AddComponent<PlaySfx>();
    sfx.source = source;
    sfx.minPitch = minPitch;
    sfx.maxPitch = maxPitch;
    // Silent until played; a caller that wants the sound as the object appears sets this to true
    // on the returned Ref, as the coin effect does.
    sfx.playOnAwake = false;
    return sfx;
}

// The side limits hold for both coordinates of "bricksCount". "fieldAnimator" is read from the
// record itself, beside "field" and not inside it.
BoardValues BoardValues::From(const EditorValues& values, int minSide, int maxSide) {
    BoardValues v;
    v.bricksCount = values.CellIn("bricksCount", minSide, maxSide);
    v.coinProbability = values.FloatIn("coinProbability", 0.0f, 1.0f);
    EditorValues field = values.Child("field");
    v.position = field.Vector("position");
    v.size = field.Vector("size");
    v.padding = field.Float("padding");
    v.cornerRadius = field.Float("cornerRadius");
    v.animator = Clips::From(values, "fieldAnimator");
    return v;
}

LayoutRect BoardValues::FieldRect() const {
    return LayoutRect::Point(scene::Centre, position, size);
}

// Adds an Animator to `root` on each call. Build calls this already, so calling both for one root
// would give it two.
void BoardValues::Apply(BaseGameController& game, ViewObject& root) const {
    game.bricksCount = bricksCount;
    game.coinProbability = coinProbability;
    game.fieldAnimator = animator.AddTo(root);
}

ViewObject& BoardValues::Build(ViewObject& root, BaseGameController& game) const {
    Apply(game, root);
    ViewObject& board = root.CreateChild("Board", LayoutRect::Stretch());
    // The padding counts on both sides: a 900 x 900 field with padding 20 gets a 940 x 940 plate.
    // Both share one centre, which leaves an even border of 20.
    ViewObject& plate = board.CreateChild(
        PlateName,
        LayoutRect::Point(scene::Centre, position, size + Point2{padding * 2.0f, padding * 2.0f}));
    scene::AddShape(plate, ShapeKind::RoundedRectangle, cornerRadius);
    scene::Paint(plate, ColorType::Field);
    return board;
}

// The rect matches the plate only if `parent` covers the same area as the board, since both are
// placed from their parent's centre.
ViewObject& BoardValues::AddField(ViewObject& parent, BaseGameController& game) const {
    ViewObject& field = parent.CreateChild(FieldName, FieldRect());
    game.fieldTransform = field;
    return field;
}

PlacementPreview& AddPlacementPreview(ViewObject& field, BaseGameController& game,
                                      float cornerRadius) {
    // Sits on the field object itself, so it goes away together with the field.
    PlacementPreview& preview = field.AddComponent<PlacementPreview>();
    preview.board = Ref<BaseGameController>(game);
    preview.cornerRadius = cornerRadius;
    return preview;
}

PanelValues PanelValues::From(const EditorValues& values) {
    return {values.Vector("position"), values.Vector("size"), values.Float("cornerRadius"),
            values.String("caption"), values.Float("captionSize")};
}

// Draws the plate alone; caption and captionSize play no part here.
ViewObject& PanelValues::Build(ViewObject& parent, const std::string& name,
                               bool raycastTarget) const {
    ViewObject& plate = parent.CreateChild(name, LayoutRect::Point(scene::Centre, position, size));
    scene::AddShape(plate, ShapeKind::RoundedRectangle, cornerRadius, raycastTarget);
    scene::Paint(plate, ColorType::Field);
    return plate;
}

}  // namespace quorvel
