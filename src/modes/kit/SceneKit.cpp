/*
 * Assembles the views of the scene from engine components, in two layers. The lower functions put
 * a graphic or a theme painter on an object that exists already; the upper ones mostly create a
 * named child and combine the lower ones into icons, buttons and overlays. The names given to
 * children are part of how these work together: the waiting face finds a button's "Icon" and
 * "Label" by name, so it has to be added after them, and the first-run hint finds the board's
 * plate the same way.
 */
#include "modes/kit/SceneKit.h"

#include "engine/Animator.h"
#include "modes/kit/ClickBinding.h"
#include "modes/kit/TemplateKit.h"
#include "shell/PlaySfx.h"

namespace quorvel::scene {

Image& AddShape(ViewObject& object, ShapeKind shape, float cornerRadius, bool raycastTarget) {
    Image& image = object.AddComponent<Image>();
    image.shape = shape;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = raycastTarget;
    return image;
}

Image& AddSprite(ViewObject& object, const std::string& sprite, ColorRgba color) {
    Image& image = object.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    // A sprite starts out letting taps through; a caller that wants them turns this on afterwards,
    // as CellShape::AddTo does.
    image.raycastTarget = false;
    return image;
}

Text& AddLabel(ViewObject& object, const std::string& text, float fontSize) {
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
}

// The painter works on the object's graphic, so callers here add the shape, sprite or text first
// and paint second.
SetThemeColor& Paint(ViewObject& object, ColorType color, int colorIndex, bool setAlpha) {
    auto& painter = object.AddComponent<SetThemeColor>();
    painter.colorType = color;
    painter.index = colorIndex;
    painter.setAlpha = setAlpha;
    return painter;
}

Text& AddText(ViewObject& parent, const std::string& name, const LayoutRect& rect,
              const std::string& text, float fontSize, ColorType color, int colorIndex) {
    ViewObject& object = parent.CreateChild(name, rect);
    Text& label = AddLabel(object, text, fontSize);
    Paint(object, color, colorIndex);
    return label;
}

Image& AddIcon(ViewObject& parent, const std::string& name, const LayoutRect& rect,
               const std::string& sprite, ColorType color, int colorIndex) {
    ViewObject& object = parent.CreateChild(name, rect);
    Image& image = AddSprite(object, sprite);
    Paint(object, color, colorIndex);
    return image;
}

Image& AddPicture(ViewObject& parent, const std::string& name, const LayoutRect& rect,
                  const std::string& sprite) {
    return AddSprite(parent.CreateChild(name, rect), sprite);
}

Image& AddPlate(ViewObject& object, ColorType color, float cornerRadius, bool raycastTarget) {
    Image& plate = AddShape(object, ShapeKind::RoundedRectangle, cornerRadius, raycastTarget);
    Paint(object, color);
    return plate;
}

Button& AddButton(ViewObject& object) {
    Button& button = object.AddComponent<Button>();
    // Every control answers a press with the same small sound.
    Ref<PlaySfx> sound = Sound{"button", 0.95f, 1.05f}.AddTo(object, "ButtonSfx");
    // The sound has a binding of its own, so it plays beside whatever else subscribes to the
    // button's click. The Ref is tested at each click, and without a sound the click is merely
    // silent.
    object.AddComponent<ClickBinding>(Ref<Button>(button), [sound] {
        if (sound) sound->Play();
    });
    return button;
}

Button& AddPlateButton(ViewObject& parent, const std::string& name, const LayoutRect& rect,
                       ColorType color, int colorIndex, float cornerRadius) {
    ViewObject& object = parent.CreateChild(name, rect);
    // The plate is the button's pressable graphic, so it must take taps, which AddShape leaves off
    // by default.
    AddShape(object, ShapeKind::RoundedRectangle, cornerRadius, true);
    Paint(object, color, colorIndex);
    return AddButton(object);
}

// All measures follow from the rect's height. At a height of 100 the corner radius is 50, which
// rounds the ends fully, the icon is 62 x 62 and set 62 in from the left edge, and the label's
// text is 42 high. The label's area starts 75 in to clear the icon, or at 0 when there is none.
Button& AddActionButton(ViewObject& parent, const std::string& name, const LayoutRect& rect,
                        const std::string& label, const std::string& icon, IconLook look) {
    Button& button =
        AddPlateButton(parent, name, rect, ColorType::Text, 0, rect.sizeDelta.y * 0.5f);
    button.label = label;
    const float h = rect.sizeDelta.y;
    if (!icon.empty()) {
        const LayoutRect iconRect =
            LayoutRect::Point({0, 0.5f}, {h * 0.62f, 0}, {h * 0.62f, h * 0.62f});
        if (look == IconLook::Picture)
            AddPicture(button.Object(), "Icon", iconRect, icon);
        else
            AddIcon(button.Object(), "Icon", iconRect, icon, ColorType::Background);
    }
    AddText(button.Object(), "Label",
            LayoutRect::Stretch({icon.empty() ? 0 : h * 0.75f, 0}, {0, 0}), label, h * 0.42f,
            ColorType::Background);
    return button;
}

FirstRunHint& AddFirstRunHint(ViewObject& board, const std::string& preferenceKey,
                              const std::string& rule, Point2 from, Point2 to) {
    ViewObject& root = board.CreateChild("FirstRunHint", LayoutRect::Stretch());
    FirstRunHint& hint = root.AddComponent<FirstRunHint>();
    hint.preferenceKey = preferenceKey;
    hint.rule = rule;
    hint.from = from;
    hint.to = to;
    // A board without a parent serves as its own play area.
    hint.playArea = Ref<ViewObject>(board.Parent() ? board.Parent() : &board);
    // The plate is looked up by name, so BoardValues::Build, which creates it, has to have run for
    // this board.
    hint.board = Ref<ViewObject>(board.FindChild(BoardValues::PlateName));

    // The fingertip is the sprite's top centre: it sits at the point it presses.
    LayoutRect handRect = LayoutRect::Point(Centre, from, {110.0f, 132.0f});
    // On the 110 x 132 rect this pivot lies about 46 from the left and 123 up from the bottom, and
    // that point of the picture is what lands on `from`.
    handRect.pivot = {0.42f, 0.93f};
    ViewObject& hand = root.CreateChild("Hand", handRect);
    AddSprite(hand, "hand");
    hint.hand = hand;
    return hint;
}

Button& AddIconButton(ViewObject& parent, const std::string& name, const LayoutRect& rect,
                      const std::string& sprite) {
    // The board's colour under the theme's text colour reads in every theme.
    Button& button =
        AddPlateButton(parent, name, rect, ColorType::Field, 0, rect.sizeDelta.y * 0.5f);
    // An inset of 22% on each side leaves 56% for the icon: 56 x 56 on a 100 x 100 button.
    float inset = rect.sizeDelta.y * 0.22f;
    AddIcon(button.Object(), "Icon", LayoutRect::Stretch({inset, inset}, {inset, inset}), sprite,
            ColorType::Text);
    return button;
}

// Builds a second face as a child of the control and hands the control's own icon and label to the
// component as readyParts, the parts this face stands in for. The control's size is read once,
// here, so its rect must be final.
WaitingFace& AddWaitingFace(Button& control) {
    ViewObject& object = control.Object();
    const Point2 size = object.RectSize();
    const float radius = size.y * 0.5f;
    auto& waiting = object.AddComponent<WaitingFace>();
    ViewObject& face = object.CreateChild("Waiting", LayoutRect::Stretch());
    // Inactive from the start, so the control keeps its usual look until the face is activated.
    face.SetActive(false);
    waiting.face = face;
    AddPlate(face, ColorType::Field, radius, false);
    ViewObject& rim = face.CreateChild("Rim", LayoutRect::Stretch());
    AddShape(rim, ShapeKind::RoundedRectangleRing, radius).thickness = 4.0f;
    Paint(rim, ColorType::Text);

    ViewObject* icon = object.FindChild("Icon");
    // Without an icon the spinner takes a centred square of 60% of the control's height.
    const LayoutRect iconRect =
        icon ? icon->Rect() : LayoutRect::Point(Centre, {}, {size.y * 0.6f, size.y * 0.6f});
    ViewObject& spinner = face.CreateChild("Spinner", iconRect);
    AddIcon(spinner, "Arc", LayoutRect::Stretch(), "spinner");
    // In unscaled time: a locked mode and the theme panel hold the game's time.
    Animator& turn = spinner.AddComponent<Animator>();
    turn.unscaledTime = true;
    // Must equal the clip's name below, so that the turn starts when the spinner is enabled.
    turn.enableTrigger = "Turn";
    AnimationClip& clip = turn.clips["Turn"];
    clip.loop = true;
    AnimationTrack track;
    track.property = AnimatedProperty::Rotation;
    // One full turn every 0.9 seconds. As -360 and 0 degrees look alike, the loop shows no jump.
    track.keys = {{0.0f, {0}}, {0.9f, {-360}}};
    clip.tracks.push_back(track);
    waiting.spinner = spinner;

    if (ViewObject* label = object.FindChild("Label")) {
        const Text* text = label->GetComponent<Text>();
        // Copies the text and font size as they are now, so the label should be filled in before
        // this call; the size 40 applies only when "Label" has no Text.
        AddText(face, "WaitingLabel", label->Rect(), text ? text->text : "",
                text ? text->fontSize : 40.0f);
        waiting.readyParts.emplace_back(*label);
    }
    if (icon) waiting.readyParts.emplace_back(*icon);
    return waiting;
}

}  // namespace quorvel::scene
