#include "modes/kit/EffectTemplates.h"

#include "engine/Resources.h"
#include "engine/Text.h"
#include "modes/kit/EditorValues.h"
#include "modes/kit/SceneKit.h"
#include "modes/kit/TemplateKit.h"
#include "shell/CoinFlight.h"
#include "shell/PlaySfx.h"

namespace quorvel {

using namespace scene;

namespace {

// A coin popping up where it was won, with "+1" and its sound, then flying to the balance.
void RegisterCoinVfx() {
    EditorValues e = EditorValues::Load("templates/CoinVFX");
    const Point2 size = e.Vector("size");
    const std::string sprite = e.String("sprite");
    const std::string text = e.String("label");
    const float labelSize = e.Float("labelSize");
    const ColorRgba labelColor = e.Color("labelColor");
    const Sound sound = Sound::From(e.Child("sound"));
    RegisterEffect("CoinVFX", e, size, [=](ViewObject& root) {
        root.AddComponent<CoinFlight>();
        sound.AddTo(root, "Sfx")->playOnAwake = true;
        AddPicture(root, "Coin", LayoutRect::Stretch(), sprite);
        ViewObject& label = root.CreateChild(
            "Label",
            LayoutRect::Point(Centre, {0.0f, size.y * 0.4f}, {size.x * 2.0f, labelSize * 1.4f}));
        AddLabel(label, text, labelSize).color = labelColor;
    });
}

// "+N" floating up from a merge, a line or a clear; the board writes the number. It rides on a
// plate of the theme's text colour in the background colour, as a primary action does: that
// pair reads in every theme, over the board and over bricks of any colour alike.
void RegisterScoreVfx() {
    EditorValues e = EditorValues::Load("templates/ScoreVFX");
    const Point2 size = e.Vector("size");
    const float labelSize = e.Float("labelSize");
    const float cornerRadius = e.Float("cornerRadius");
    RegisterEffect("ScoreVFX", e, size, [=](ViewObject& root) {
        ViewObject& plate = root.CreateChild(ScoreVfxPlate, LayoutRect::Stretch());
        AddPlate(plate, ColorType::Text, cornerRadius, false);
        AddText(plate, "Label", LayoutRect::Stretch(), "", labelSize, ColorType::Background);
    });
}

}  // namespace

void RegisterEffect(const std::string& name, const EditorValues& values, Point2 size,
                    std::function<void(ViewObject&)> draw) {
    const Clips clips = Clips::From(values, "animator");
    Resources::RegisterTemplate({name, LayoutRect::Point(Centre, {}, size),
                                 [clips, draw = std::move(draw)](ViewObject& root) {
                                     draw(root);
                                     clips.AddTo(root).SetTrigger("Play");
                                 }});
}

void RegisterEffectTemplates() {
    RegisterCoinVfx();
    RegisterScoreVfx();
}

}  // namespace quorvel
