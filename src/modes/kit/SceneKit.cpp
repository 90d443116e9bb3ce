#include "modes/kit/SceneKit.h"

#include "modes/kit/ClickBinding.h"
#include "modes/kit/TemplateKit.h"
#include "shell/PlaySfx.h"

#include <sstream>
#include <vector>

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
    image.raycastTarget = false;
    return image;
}

Text& AddLabel(ViewObject& object, const std::string& text, float fontSize) {
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
}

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
    object.AddComponent<ClickBinding>(Ref<Button>(button), [sound] {
        if (sound) sound->Play();
    });
    return button;
}

Button& AddPlateButton(ViewObject& parent, const std::string& name, const LayoutRect& rect,
                       ColorType color, int colorIndex, float cornerRadius) {
    ViewObject& object = parent.CreateChild(name, rect);
    AddShape(object, ShapeKind::RoundedRectangle, cornerRadius, true);
    Paint(object, color, colorIndex);
    return AddButton(object);
}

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

FirstRunHint& AddFirstRunHint(ViewObject& parent, const std::string& preferenceKey,
                              const std::string& line, Point2 from, Point2 to,
                              Point2 linePosition) {
    ViewObject& root = parent.CreateChild("FirstRunHint", LayoutRect::Stretch());
    FirstRunHint& hint = root.AddComponent<FirstRunHint>();
    hint.preferenceKey = preferenceKey;
    hint.from = from;
    hint.to = to;

    // One text a line: "\n" in the rule starts a new one.
    std::vector<std::string> lines;
    std::istringstream split(line);
    for (std::string part; std::getline(split, part);) lines.push_back(part);
    constexpr float LineHeight = 58.0f;
    const float height = LineHeight * static_cast<float>(lines.size()) + 40.0f;
    ViewObject& plate =
        root.CreateChild("Line", LayoutRect::Point(Centre, linePosition, {900.0f, height}));
    AddShape(plate, ShapeKind::RoundedRectangle, 40.0f);
    Paint(plate, ColorType::Text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = height * 0.5f - 20.0f - LineHeight * (static_cast<float>(i) + 0.5f);
        AddText(plate, "Text", LayoutRect::Point(Centre, {0.0f, y}, {850.0f, LineHeight}), lines[i],
                42.0f, ColorType::Background);
    }

    // The fingertip is the sprite's top centre: it sits at the point it presses.
    LayoutRect handRect = LayoutRect::Point(Centre, from, {110.0f, 132.0f});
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
    float inset = rect.sizeDelta.y * 0.22f;
    AddIcon(button.Object(), "Icon", LayoutRect::Stretch({inset, inset}, {inset, inset}), sprite,
            ColorType::Text);
    return button;
}

}  // namespace quorvel::scene
