#pragma once
// Small builders for the main scene's views: themed texts, icons and round buttons. They keep
// the scene's composition readable; every colour comes from the theme in force.

#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/ViewObject.h"
#include "shell/FirstRunHint.h"
#include "shell/WaitingFace.h"
#include "themes/SetThemeColor.h"

namespace quorvel::scene {

// The middle of the parent, as anchor or pivot.
inline constexpr Point2 Centre{0.5f, 0.5f};

// Components on an object that exists already (a template's root, a cell): a shape that takes
// no taps unless told, a sprite in its own colours (or tinted by `color`), a text.
Image& AddShape(ViewObject& object, ShapeKind shape, float cornerRadius = 0.0f,
                bool raycastTarget = false);
Image& AddSprite(ViewObject& object, const std::string& sprite, ColorRgba color = {});
Text& AddLabel(ViewObject& object, const std::string& text, float fontSize);

// Paints the object's graphic with one of the theme's colours, now and on every change.
SetThemeColor& Paint(ViewObject& object, ColorType color, int colorIndex = 0, bool setAlpha = true);

// A text painted with one of the theme's colours.
Text& AddText(ViewObject& parent, const std::string& name, const LayoutRect& rect,
              const std::string& text, float fontSize, ColorType color = ColorType::Text,
              int colorIndex = 0);

// A sprite painted with one of the theme's colours (ColorType::Text for icons).
Image& AddIcon(ViewObject& parent, const std::string& name, const LayoutRect& rect,
               const std::string& sprite, ColorType color = ColorType::Text, int colorIndex = 0);

// A sprite drawn in its own colours.
Image& AddPicture(ViewObject& parent, const std::string& name, const LayoutRect& rect,
                  const std::string& sprite);

// A rounded plate on the object, painted with one of the theme's colours.
Image& AddPlate(ViewObject& object, ColorType color, float cornerRadius, bool raycastTarget);

// A Button on the object (which needs a graphic to be pressed), answering a press with the
// controls' sound.
Button& AddButton(ViewObject& object);

// A rounded plate in a theme colour with a Button on it; its children go on top. Primary
// actions use the text colour as plate and the background colour as label: that inverse reads
// in every theme.
Button& AddPlateButton(ViewObject& parent, const std::string& name, const LayoutRect& rect,
                       ColorType color, int colorIndex, float cornerRadius);

// How a control's icon is drawn: a glyph in the label's theme colour, or a picture (the coin)
// in its own colours, which a theme colour would turn into a flat disc.
enum class IconLook { Glyph, Picture };

// A primary action: the theme's text colour as plate, the background colour as label, an icon
// (none when empty) before the label, which is also the control's label.
Button& AddActionButton(ViewObject& parent, const std::string& name, const LayoutRect& rect,
                        const std::string& label, const std::string& icon,
                        IconLook look = IconLook::Glyph);

// A mode's first-run hint on its board (shell/FirstRunHint), the "Board" object of its template:
// a hand that presses at `from` and carries to `to` (layout positions from the board's centre),
// and the rule the main scene shows on its hint plate ("\n" between its sentences). The mode's
// object and the board's plate are what a press must land on to dismiss it. Shown once per
// `preferenceKey`.
FirstRunHint& AddFirstRunHint(ViewObject& board, const std::string& preferenceKey,
                              const std::string& rule, Point2 from, Point2 to);

// A round button carrying one icon; its label (a short name of the icon) is the caller's.
Button& AddIconButton(ViewObject& parent, const std::string& name, const LayoutRect& rect,
                      const std::string& sprite);

// The face the control shows while it waits (shell/WaitingFace), built over its plate: the
// board's colour with a rim, a turning spinner where its "Icon" was and its "Label" text, if
// it has one, in the text colour.
WaitingFace& AddWaitingFace(Button& control);

}  // namespace quorvel::scene
