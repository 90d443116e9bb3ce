/*
 * Reads the shared part of a brick's look from its editor values and turns a finished look into
 * views. A look starts in From, the mode sets the fields that From leaves at their defaults, and
 * Build then draws the result under a brick's root. Shadow and face are drawn from the same
 * CellShape, so their outlines match.
 */
#include "modes/kit/BrickTemplate.h"

#include "board/NumberedBrick.h"
#include "engine/Image.h"
#include "engine/ViewObject.h"
#include "modes/kit/SceneKit.h"

namespace quorvel {

using namespace scene;

// Grown by 3, a 100 x 100 face with corner 10 becomes 106 x 106 with corner 13: the radius grows
// too, which keeps the gap even around the corners.
CellShape CellShape::Grown(float by) const {
    return {size + Point2{2.0f * by, 2.0f * by}, cornerRadius + by, sprite};
}

Image& CellShape::AddTo(ViewObject& object, bool raycastTarget) const {
    if (sprite.empty())
        return AddShape(object, ShapeKind::RoundedRectangle, cornerRadius, raycastTarget);
    Image& image = AddSprite(object, sprite);
    image.raycastTarget = raycastTarget;
    return image;
}

BrickLook BrickLook::From(const EditorValues& brick) {
    BrickLook look;
    look.face.size = brick.Vector("size");
    look.face.cornerRadius = brick.Float("cornerRadius");
    look.labelSize = brick.Float("labelSize");
    look.moveDuration = brick.FloatIn("moveDuration", 0.0f, 1.0f);
    look.animator = Clips::From(brick, "animator");
    return look;
}

ViewObject& BrickLook::Build(ViewObject& root, NumberedBrick& brick,
                             const std::function<void()>& underFace) const {
    brick.moveDuration = moveDuration;
    animator.AddTo(root);

    ViewObject& shadow =
        root.CreateChild("Shadow", LayoutRect::Point(Centre, shadowOffset, face.size));
    // Drawn without taps, whatever faceTakesTaps says.
    face.AddTo(shadow).color = shadowColor;
    if (underFace) underFace();

    ViewObject& image = root.CreateChild(
        "Image", faceFillsBrick ? LayoutRect::Stretch() : LayoutRect::Point(Centre, {}, face.size));
    brick.sprite = face.AddTo(image, faceTakesTaps);
    ViewObject& label =
        image.CreateChild("Label", LayoutRect::Stretch({labelInset, 0.0f}, {labelInset, 0.0f}));
    brick.label = AddLabel(label, "", labelSize);
    return image;
}

}  // namespace quorvel
