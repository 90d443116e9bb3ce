/*
 * Keeps a focus cursor on the board and turns key presses into cursor steps or a call to the
 * mode's Activate. Start places the cursor, OnKeyDown moves it within the controller's
 * bricksCount, and CursorPoint with TapAt let a mode act there as a finger would.
 */
#include "board/BoardKeys.h"

#include <algorithm>

#include "board/BaseGameController.h"
#include "engine/Engine.h"
#include "engine/ViewObject.h"

namespace quorvel {

BaseGameController* BoardKeys::Board() const {
    return GetComponent<BaseGameController>();
}

Point2 BoardKeys::CursorPoint() const {
    const BaseGameController* board = Board();
    return board ? board->CellWorldCenter(cursor) : Point2{};
}

void BoardKeys::TapAt(Point2 world) {
    if (ViewObject* target = TapTarget(Engine::Current().Canvas(), world)) SendTap(*target, world);
}

// Integer division picks the lower of two middle cells: 8 columns give (8 - 1) / 2 = 3, and 7 also
// give 3.
void BoardKeys::Start() {
    if (const BaseGameController* board = Board())
        cursor = {(board->bricksCount.x - 1) / 2, (board->bricksCount.y - 1) / 2};
}

std::optional<GridCoord> BoardKeys::StepOf(Key key) {
    switch (key) {
        case Key::Left:
        case Key::A:
            return GridCoord{-1, 0};
        case Key::Right:
        case Key::D:
            return GridCoord{1, 0};
        case Key::Up:
        case Key::W:
            return GridCoord{0, 1};
        case Key::Down:
        case Key::S:
            return GridCoord{0, -1};
        default:
            return std::nullopt;
    }
}

std::vector<std::string> BoardKeys::Help() const {
    return {"Arrow keys or WASD: move the cursor", "Enter or Space: act on the cell"};
}

bool BoardKeys::ShowsCursorFirst(Key key) const {
    return StepOf(key).has_value() || key == Key::Enter || key == Key::Space;
}

void BoardKeys::OnKeyDown(Key key) {
    // Handled before the board lookup, so Activate can run without a controller.
    if (key == Key::Enter || key == Key::Space) {
        Activate();
        return;
    }
    const std::optional<GridCoord> step = StepOf(key);
    const BaseGameController* board = Board();
    if (!step || !board) return;
    const GridCoord moved{std::clamp(cursor.x + step->x, 0, board->bricksCount.x - 1),
                          std::clamp(cursor.y + step->y, 0, board->bricksCount.y - 1)};
    // A step against the edge is clamped back to the same cell, and OnCursorMoved is not called.
    if (moved == cursor) return;
    cursor = moved;
    OnCursorMoved();
}

}  // namespace quorvel
