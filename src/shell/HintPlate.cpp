/*
 * Breaks a rule into lines by an estimated letter width and builds one text row for each. Show and
 * a change of width both lead to Lay, which discards the old rows and sets the plate's height from
 * the number of lines. Wrap is also what HeightAt measures with, so the height it gives matches
 * the rows laid at that width.
 */
#include "shell/HintPlate.h"

#include <algorithm>

#include "engine/Text.h"
#include "engine/ViewObject.h"
#include "engine/Words.h"
#include "themes/SetThemeColor.h"

namespace quorvel {

namespace {

// Wider than the font's average letter, so a line of wide letters still fits.
constexpr float LetterWidth = 0.62f * HintPlate::FontSize;

}  // namespace

std::vector<std::string> HintPlate::Wrap(const std::string& rule, float width) {
    // A width of 600 leaves 552 between the insets, and 552 / 24.8 gives 22 letters. The minimum
    // of 1 keeps a very narrow plate from casting a negative number to size_t.
    const auto letters =
        static_cast<size_t>(std::max(1.0f, (width - 2.0f * TextInset) / LetterWidth));
    std::vector<std::string> lines;
    for (const std::string& paragraph : Lines(rule)) {
        std::string line;
        for (const std::string& word : Words(paragraph)) {
            // The 1 is the space before the word. An empty line skips the test, so an overlong
            // word is still placed.
            if (!line.empty() && line.size() + 1 + word.size() > letters) {
                lines.push_back(line);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        lines.push_back(line);
    }
    return lines;
}

void HintPlate::Show(const std::string& rule) {
    rule_ = rule;
    laidWidth_ = -1.0f;
    Object().SetActive(true);
    Lay();
}

void HintPlate::Hide() {
    Object().SetActive(false);
}

bool HintPlate::IsShown() const {
    return Object().ActiveSelf();
}

void HintPlate::Update() {
    // Lay changes only the height and keeps the width it read, so an unchanged width does not lay
    // the rows again.
    if (Object().RectSize().x != laidWidth_) Lay();
}

void HintPlate::Lay() {
    ViewObject& plate = Object();
    laidWidth_ = plate.RectSize().x;
    // The loop ends only because each child is gone at once; a deferred destroy would leave the
    // count as it is.
    while (plate.ChildCount() > 0)
        ViewObject::DestroyImmediate(plate.Child(plate.ChildCount() - 1));
    const std::vector<std::string> lines = Wrap(rule_, laidWidth_);
    plate.Rect().sizeDelta.y = HeightFor(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const float top = Padding + LineHeight * static_cast<float>(i);
        ViewObject& row =
            plate.CreateChild("Line", LayoutRect::Stretch({TextInset, 0.0f}, {TextInset, 0.0f}));
        row.Rect().anchorMin.y = row.Rect().anchorMax.y = 1.0f;
        row.Rect().sizeDelta.y = LineHeight;
        row.Rect().anchoredPosition.y = -top - LineHeight * 0.5f;
        Text& text = row.AddComponent<Text>();
        text.text = lines[i];
        text.fontSize = FontSize;
        auto& paint = row.AddComponent<SetThemeColor>();
        paint.colorType = ColorType::Background;
    }
}

}  // namespace quorvel
