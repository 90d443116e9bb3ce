// What the controls a tap reaches say of themselves: one entry an object, in reading order,
// with the label a player reads and whether a press does anything now.

#include <gtest/gtest.h>

#include "backends/headless/HeadlessDriver.h"
#include "engine/Button.h"
#include "engine/Control.h"
#include "engine/Image.h"

namespace quorvel {
namespace {

// Something a finger presses that is neither a button nor a toggle.
class Piece : public Control, public PointerDownHandler {
public:
    void OnPointerDown(const PointerEventData&) override {}
};

class ControlTest : public ::testing::Test {
protected:
    // A square around (x, y) from the lower left, that a tap finds.
    ViewObject& Square(const std::string& name, Point2 at, ViewObject* parent = nullptr) {
        ViewObject& object = (parent ? *parent : driver.GetEngine().Canvas())
                                 .CreateChild(name, LayoutRect::Point({0, 0}, at, {100, 100}));
        object.AddComponent<Image>();
        return object;
    }
    std::vector<ControlView> Reachable() { return ReachableControls(driver.GetEngine().Canvas()); }

    HeadlessDriver driver{{1000, 1000}};

    // A unit is a pixel.
    void SetUp() override { driver.GetEngine().SetReferenceSize({1000, 1000}); }
};

TEST_F(ControlTest, EachObjectIsOneEntryInReadingOrderWithTheLabelItsPlayerReads) {
    Button& lower = Square("Lower", {500, 200}).AddComponent<Button>();
    lower.label = "Lower";
    lower.SetInteractable(false);
    // A switch that is also a button: the labelled switch speaks for both.
    ViewObject& row = Square("Row", {500, 700});
    row.AddComponent<Button>();
    Toggle& toggle = row.AddComponent<Toggle>();
    toggle.label = "Reduce motion";
    toggle.SetIsOn(true);
    Button& left = Square("Left", {200, 700}).AddComponent<Button>();
    left.label = "Left";
    Piece& piece = Square("Piece", {800, 200}).AddComponent<Piece>();
    piece.label = "Dice";

    const std::vector<ControlView> found = Reachable();
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].label, "Left");
    EXPECT_EQ(found[1].label, "Reduce motion");
    EXPECT_EQ(found[1].role, "toggle");
    EXPECT_EQ(found[1].on, true);
    EXPECT_TRUE(found[1].enabled);
    EXPECT_EQ(found[2].label, "Lower");
    EXPECT_FALSE(found[2].enabled) << "shown, but a press does nothing";
    EXPECT_EQ(found[2].on, std::nullopt);
    EXPECT_EQ(found[3].role, "piece");
    EXPECT_FLOAT_EQ(found[3].min.x, 750.0f);
    EXPECT_FLOAT_EQ(found[3].max.y, 250.0f);
}

TEST_F(ControlTest, WhatIsHiddenOrCoveredIsNotReached) {
    Square("Hidden", {100, 100}).AddComponent<Button>().Object().SetActive(false);
    Square("Covered", {500, 500}).AddComponent<Button>();
    // A veil over the covered one, as a dialog's backdrop is.
    ViewObject& veil = driver.GetEngine().Canvas().CreateChild(
        "Veil", LayoutRect::Point({0, 0}, {450, 450}, {200, 200}));
    veil.AddComponent<Image>().color = {0, 0, 0, 0.5f};
    // Covered in part: the tap still reaches the rest of it.
    Square("Half", {700, 500}).AddComponent<Button>();
    ViewObject& strip = driver.GetEngine().Canvas().CreateChild(
        "Strip", LayoutRect::Point({0, 0}, {750, 450}, {50, 200}));
    strip.AddComponent<Image>();

    const std::vector<ControlView> found = Reachable();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].object->Name(), "Half");
}

}  // namespace
}  // namespace quorvel
