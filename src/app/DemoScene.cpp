/*
 * Builds a set of view objects under the engine's canvas, coloured from the first merged theme, or
 * from built-in values where that theme has gaps. The palette is read before the first object is
 * made and its colours are copied into the images and texts. Two components carry the behaviour
 * afterwards: one moves its object from drag events and a per-frame routine, the other answers
 * clicks by playing a clip and rewriting its label.
 */
#include "app/DemoScene.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/ViewObject.h"

namespace quorvel {

namespace {

struct Palette {
    std::vector<ColorRgba> bricks{{0.96f, 0.95f, 0.92f, 1}, {0.43f, 0.78f, 0.96f, 1},
                                  {0.96f, 0.63f, 0.2f, 1},  {0.81f, 0.23f, 0.25f, 1},
                                  {0.49f, 0.33f, 0.88f, 1}, {0.06f, 0.42f, 0.42f, 1}};
    std::vector<ColorRgba> labels{{0.11f, 0.13f, 0.2f, 1}};
    // Copied from bricks, so bricks must stay declared above it: members are initialised in
    // declaration order.
    std::vector<ColorRgba> buttons = bricks;
    ColorRgba field{0.15f, 0.18f, 0.27f, 1};
    ColorRgba text{0.96f, 0.95f, 0.92f, 1};
    ColorRgba background{0.11f, 0.13f, 0.2f, 1};
};

// Entries that are not strings or do not parse are left out, and the fallback steps in when
// nothing is left. A skipped entry shifts the later ones: with a bad second entry, the theme's
// third colour gets index 1.
std::vector<ColorRgba> ReadColors(const nlohmann::ordered_json& theme, const char* field,
                                  std::vector<ColorRgba> fallback) {
    std::vector<ColorRgba> colors;
    if (theme.contains(field) && theme[field].is_array()) {
        for (const auto& text : theme[field]) {
            ColorRgba c;
            if (text.is_string() && ColorRgba::Parse(text.get<std::string>().c_str(), c)) {
                colors.push_back(c);
            }
        }
    }
    return colors.empty() ? fallback : colors;
}

// The first theme of the dice mode; the built-in palette when it cannot be read.
Palette ThemePalette() {
    Palette palette;
    const nlohmann::ordered_json* collection = Resources::LoadJson("Themes/ThemesCollectionMerged");
    if (!collection || !collection->contains("themes") || !(*collection)["themes"].is_array() ||
        (*collection)["themes"].empty()) {
        return palette;
    }
    const auto& theme = (*collection)["themes"][0];
    palette.bricks = ReadColors(theme, "spriteColors", palette.bricks);
    palette.labels = ReadColors(theme, "labelColors", palette.labels);
    // The fallback here is still the built-in list, since buttons was filled before the theme's
    // bricks replaced the old ones.
    palette.buttons = ReadColors(theme, "buttonColors", palette.buttons);
    auto single = [&](const char* field, ColorRgba fallback) {
        ColorRgba c = fallback;
        if (theme.contains(field) && theme[field].is_string()) {
            ColorRgba::Parse(theme[field].get<std::string>().c_str(), c);
        }
        return c;
    };
    palette.field = single("fieldColor", palette.field);
    palette.text = single("text", palette.text);
    palette.background = single("backgroundColor", palette.background);
    return palette;
}

// Wraps the index, so a short list repeats: with six colours, index 7 gives colour 1. The list
// must not be empty, or the remainder divides by zero.
ColorRgba Pick(const std::vector<ColorRgba>& colors, size_t index) {
    return colors[index % colors.size()];
}

Image& AddShape(ViewObject& object, ShapeKind shape, ColorRgba color, float cornerRadius = 0) {
    Image& image = object.AddComponent<Image>();
    image.shape = shape;
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

Text& AddLabel(ViewObject& parent, const std::string& text, float fontSize, ColorRgba color) {
    ViewObject& object = parent.CreateChild("Label", LayoutRect::Stretch());
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

// Follows the pointer while dragged, then glides back to where it started.
class DemoDragPiece : public Component, public DragHandler {
public:
    static constexpr float GlideSeconds = 0.3f;

    void OnBeginDrag(const PointerEventData& data) override {
        // A glide still running from the last drop would write the position against the drag.
        Object().StopAllRoutines();
        // Keeping this offset stops the piece from jumping its centre onto the pointer. A piece at
        // (100, 50) grabbed at (110, 60) stores (-10, -10); with the pointer at (200, 60) it
        // stands at (190, 50).
        grab_ = Object().Position() - data.position;
        Object().Rect().localScale = {1.1f, 1.1f, 1.0f};
    }
    void OnDrag(const PointerEventData& data) override {
        Object().SetPosition(data.position + grab_);
    }
    void OnEndDrag(const PointerEventData&) override {
        Object().Rect().localScale = {1.0f, 1.0f, 1.0f};
        Object().StartRoutine(GlideHome());
    }

    // In anchoredPosition units, as GlideHome writes it, not the Position() values used while
    // dragging. The builder must set it, or the piece would glide to the point its anchor marks.
    Point2 home{};

private:
    Routine GlideHome() {
        Point2 start = Object().Rect().anchoredPosition;
        // At t = 0.15, k is 0.5 and the piece has covered 1 - 0.25 = 0.75 of the way. While
        // DeltaTime is 0, t stands still and the routine keeps waiting.
        for (float t = Time::DeltaTime(); t < GlideSeconds; t += Time::DeltaTime()) {
            float k = t / GlideSeconds;
            // Eases out: quick at first, settling softly.
            Object().Rect().anchoredPosition = Lerp(start, home, 1.0f - (1.0f - k) * (1.0f - k));
            co_await NextFrame{};
        }
        // The loop ends before k reaches 1, so this last write puts the piece exactly home; a
        // frame longer than the glide gets here at once.
        Object().Rect().anchoredPosition = home;
    }

    Point2 grab_{};
};

// Plays its sound at a random pitch and shows the pitch.
class DemoSoundButton : public Component {
public:
    Ref<Text> label;

protected:
    // Needs the Button on the same object before it runs; without one, nothing is subscribed and
    // clicks do nothing here.
    void Awake() override {
        if (Button* button = GetComponent<Button>()) {
            clicked_ = button->onClick.Subscribe([this] { Play(); });
        }
    }

private:
    void Play() {
        AudioSource* source = GetComponent<AudioSource>();
        if (!source) return;
        source->pitch = Random::Range(0.8f, 1.25f);
        source->Play();
        if (label) {
            char text[32];
            std::snprintf(text, sizeof text, "pitch %.2f", source->pitch);
            label->text = text;
        }
    }

    Subscription clicked_;
};

}  // namespace

void BuildDemoScene() {
    Engine& engine = Engine::Current();
    Palette palette = ThemePalette();
    engine.clearColor = palette.background;
    ViewObject& canvas = engine.Canvas();

    ViewObject& title =
        canvas.CreateChild("Title", LayoutRect::Point({0.5f, 1.0f}, {0, -130}, {900, 140}));
    title.AddComponent<Text>().text = "Quorvel";
    title.GetComponent<Text>()->fontSize = 110;
    title.GetComponent<Text>()->color = palette.text;

    ViewObject& field =
        canvas.CreateChild("Field", LayoutRect::Point({0.5f, 0.5f}, {0, 330}, {940, 700}));
    AddShape(field, ShapeKind::RoundedRectangle, palette.field, 40);
    // Four columns by three rows, 220 apart around the field's centre, so the 200-unit bricks
    // leave gaps of 20. Brick 7 has i = 6: column 2, row 1, at (110, 0).
    for (int i = 0; i < 12; ++i) {
        int column = i % 4, row = i / 4;
        ViewObject& brick = field.CreateChild(
            "Brick" + std::to_string(i + 1),
            LayoutRect::Point({0.5f, 0.5f}, {-330.0f + 220.0f * column, 220.0f - 220.0f * row},
                              {200, 200}));
        AddShape(brick, ShapeKind::RoundedRectangle, Pick(palette.bricks, i), 32);
        AddLabel(brick, std::to_string(i + 1), 110, Pick(palette.labels, i));
    }

    ViewObject& ring =
        canvas.CreateChild("Ring", LayoutRect::Point({0.5f, 0.5f}, {-300, -250}, {280, 280}));
    AddShape(ring, ShapeKind::Ring, Pick(palette.buttons, 1)).thickness = 34;
    ViewObject& dot = ring.CreateChild("Dot", LayoutRect::Point({0.5f, 0.5f}, {0, 0}, {120, 120}));
    AddShape(dot, ShapeKind::Circle, Pick(palette.buttons, 2));

    ViewObject& coin =
        canvas.CreateChild("Coin", LayoutRect::Point({0.5f, 0.5f}, {0, -250}, {200, 200}));
    coin.AddComponent<Image>().sprite = "coin";

    LayoutRect tiltedRect = LayoutRect::Point({0.5f, 0.5f}, {300, -250}, {180, 180});
    tiltedRect.localRotation = Rotation::FromEulerZ(20.0f);
    ViewObject& tilted = canvas.CreateChild("Tilted", tiltedRect);
    AddShape(tilted, ShapeKind::RoundedRectangle, Pick(palette.bricks, 3), 28);
    AddLabel(tilted, "7", 100, Pick(palette.labels, 3));

    ViewObject& piece =
        canvas.CreateChild("DragPiece", LayoutRect::Point({0.5f, 0.5f}, {0, -560}, {200, 200}));
    AddShape(piece, ShapeKind::RoundedRectangle, Pick(palette.buttons, 4), 36);
    AddLabel(piece, "drag", 64, palette.text);
    piece.AddComponent<DemoDragPiece>().home = piece.Rect().anchoredPosition;

    ViewObject& button =
        canvas.CreateChild("SoundButton", LayoutRect::Point({0.5f, 0.5f}, {0, -800}, {560, 150}));
    AddShape(button, ShapeKind::RoundedRectangle, Pick(palette.buttons, 0), 75);
    Text& label = AddLabel(button, "Play sound", 64, Pick(palette.labels, 0));
    // Button goes on before DemoSoundButton, whose Awake looks for it. The button's own caption is
    // handed over as the label, so a click replaces "Play sound" with the pitch.
    button.AddComponent<Button>();
    button.AddComponent<AudioSource>().clip = "button";
    button.AddComponent<DemoSoundButton>().label = label;
}

}  // namespace quorvel
