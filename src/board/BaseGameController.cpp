/*
 * Turns grid cells into layout and world positions and back, places brick views while keeping the
 * `field` model in step, and carries the rules modes share for coins, score effects, saved games
 * and deals. Geometry funnels through the virtual GetBrickPosition, so an override there also
 * moves cell centres and spawned bricks. ResumeSavedGame decides whether a record is kept or
 * reset, and on a reset stores the deal that DealRange then draws from and advances. ShowScoreGain
 * remembers each effect in `shownGains`, which PlaceScoreGain consults to keep the next one clear.
 */
#include "board/BaseGameController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/SquareGeometry.h"
#include "board/TakeBack.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "progress/Statistics.h"
#include "progress/UserProgress.h"

namespace quorvel {

std::vector<GridCoord> BaseGameController::GetAdjacentCoords(GridCoord coords) const {
    return SquareGeometry::GetAdjacentCoords(coords, bricksCount);
}

std::vector<GridCoord> BaseGameController::GetAdjacentAreaCoords(GridCoord coords) const {
    std::vector<GridCoord> result = GetAdjacentCoords(coords);
    const GridCoord diagonals[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (GridCoord d : diagonals) {
        GridCoord c = coords + d;
        // Diagonals off the board are dropped, so for the corner (0, 0) of a 5 by 5 board only (1,
        // 1) of the four is added.
        if (c.x >= 0 && c.y >= 0 && c.x < bricksCount.x && c.y < bricksCount.y) result.push_back(c);
    }
    return result;
}

Point2 BaseGameController::GetBrickPosition(Point2 coords) const {
    return SquareGeometry::GetBrickPosition(coords, FieldSize(), bricksCount, BrickPivot());
}

Point2 BaseGameController::GetBrickSize() const {
    return SquareGeometry::GetBrickSize(FieldSize(), bricksCount);
}

Point2 BaseGameController::CellWorldCenter(GridCoord cell) const {
    if (!fieldTransform) return {};
    // GetCellCenter measures from the rectangle's lower-left corner, while the matrix works from
    // the view's own origin; adding RectMin bridges the two.
    return fieldTransform->WorldMatrix().Apply(fieldTransform->RectMin() + GetCellCenter(cell));
}

Point2 BaseGameController::GetCellCenter(GridCoord cell) const {
    // The position formula places the brick's pivot; its centre lies (½ − pivot) of a cell away.
    const Point2 pivot = BrickPivot();
    // With a pivot of (0, 0) this adds half a cell each way; with a centred pivot it adds nothing.
    return GetBrickPosition(ToPoint2(cell)) +
           Scale(Point2{0.5f - pivot.x, 0.5f - pivot.y}, GetBrickSize());
}

Point2 BaseGameController::CellWorldSize() const {
    if (!fieldTransform) return {};
    const auto corners = fieldTransform->GetWorldCorners();
    return {(corners[2].x - corners[0].x) / static_cast<float>(bricksCount.x),
            (corners[2].y - corners[0].y) / static_cast<float>(bricksCount.y)};
}

Point2 BaseGameController::CellWorldOutlineSize() const {
    const Point2 field = FieldSize();
    // FieldSize is zero without a fieldTransform, so this test also guards the dereference below
    // as well as the divisions.
    if (cellHexagon == Point2{} || field.x <= 0.0f || field.y <= 0.0f) return CellWorldSize();
    const auto corners = fieldTransform->GetWorldCorners();
    const Point2 world = corners[2] - corners[0];
    // Scales layout units to world units: a hexagon 50 wide on a field 400 wide in layout and 800
    // in the world is outlined 100 wide.
    return {cellHexagon.x * world.x / field.x, cellHexagon.y * world.y / field.y};
}

GridCoord BaseGameController::BrickPositionToCoords(Point2 position, Point2 pivot) const {
    const Point2 units = PositionToCellUnits(position, pivot);
    return {RoundToInt(units.x), RoundToInt(units.y)};
}

Point2 BaseGameController::PositionToCellUnits(Point2 position, Point2 pivot) const {
    if (!fieldTransform) return {};
    const Point2 c0 = fieldTransform->GetWorldCorners()[0];
    const Point2 cell = CellWorldSize();
    // Taking off the pivot's share of a cell makes a brick resting exactly on its cell give whole
    // numbers. With the corner at x = 100, cells 50 wide and pivot 0.5, a brick at 225 gives (225
    // - 100 - 25) / 50 = 2, column 2.
    const Point2 v{position.x - c0.x - cell.x * pivot.x, position.y - c0.y - cell.y * pivot.y};
    return {v.x / cell.x, v.y / cell.y};
}

void BaseGameController::FinishMoveNow() {
    // Must come first: it carries the frame-by-frame part of the move to the point where routines
    // take over, and those are what the next call finishes.
    HurryMove();
    Engine::Current().FinishRoutines(Object());
}

bool BaseGameController::TryAwardCoin(Point2 worldPosition) {
    // A draw of exactly 1 must still win when the chance is 1.
    if (!(Random::Value() < coinProbability || coinProbability >= 1.0f)) return false;
    UserProgress& progress = UserProgress::Current();
    progress.AddCoins(1);
    // The coin is already in the player's progress; the game's own tally is extra and is skipped
    // when no state is stored under this key.
    if (auto state = progress.GetGameState<GameState>(StateKey())) state->AddCoinWon();
    if (const ViewTemplate* effect = Resources::LoadTemplate("CoinVFX")) {
        ViewObject* parent = fieldTransform ? fieldTransform->Parent() : nullptr;
        ViewObject& vfx = Instantiate(*effect, parent);
        vfx.SetPosition(worldPosition);
        ViewObject::Destroy(vfx, CoinEffectSeconds);
    }
    return true;
}

void BaseGameController::ShowScoreGain(Point2 worldPosition, int points) {
    if (points <= 0) return;
    const ViewTemplate* effect = Resources::LoadTemplate("ScoreVFX");
    ViewObject* parent = fieldTransform ? fieldTransform->Parent() : nullptr;
    // A null parent also covers a missing fieldTransform, which is dereferenced from here on, in
    // PlaceScoreGain too.
    if (!effect || !parent) return;
    ViewObject& vfx = Instantiate(*effect, parent);
    std::vector<Text*> labels;
    vfx.GetComponentsInChildren(labels);
    // Built by appending: GCC 12 warns (wrongly) on "+" + std::to_string at -O3.
    std::string text = "+";
    text += std::to_string(points);
    for (Text* label : labels) label->text = text;
    const Affine2 toWorld = fieldTransform->WorldMatrix();
    // Placement is worked out in the board's layout space, then taken back to world space. It runs
    // before the gain joins `shownGains`, otherwise the new gain would be compared with its own
    // start.
    const Point2 start = PlaceScoreGain(vfx, toWorld.Inverse().Apply(worldPosition));
    vfx.SetPosition(toWorld.Apply(start));
    shownGains.push_back({Ref<ViewObject>(vfx), start});
    ViewObject::Destroy(vfx, ScoreEffectSeconds);
}

namespace {
// How far the parts of an effect move from where it starts while its clips play (in its own
// layout units), and the largest it grows.
struct Reach {
    Point2 low, high;
    float scale = 1.0f;
};

// Folds the keys of all clips into one box. It begins at zero movement and scale 1, so the
// starting place is always included and a clip that only shrinks leaves the scale at 1. Position
// keys at y = -10 and y = 80 give low.y = -10 and high.y = 80.
Reach ReachOf(const ViewObject& view) {
    Reach reach;
    const Animator* animator = view.GetComponent<Animator>();
    if (!animator) return reach;
    for (const auto& [name, clip] : animator->clips) {
        for (const AnimationTrack& track : clip.tracks) {
            for (const AnimationKey& key : track.keys) {
                const Point2 v{key.value[0], key.value[1]};
                if (track.property == AnimatedProperty::Position) {
                    reach.low = {std::min(reach.low.x, v.x), std::min(reach.low.y, v.y)};
                    reach.high = {std::max(reach.high.x, v.x), std::max(reach.high.y, v.y)};
                } else if (track.property == AnimatedProperty::Scale && track.target.empty()) {
                    reach.scale = std::max({reach.scale, v.x, v.y});
                }
            }
        }
    }
    return reach;
}
}  // namespace

// Clamps the wanted place to the allowed starts, then tries a grid of 5 columns by 17 rows around
// it and keeps the nearest clear one. If none is clear, the clamped place itself is used and gains
// may overlap.
Point2 BaseGameController::PlaceScoreGain(const ViewObject& view, Point2 wanted) {
    std::erase_if(shownGains, [](const ShownGain& gain) { return !gain.view; });
    const Reach reach = ReachOf(view);
    const Point2 size = view.RectSize() * reach.scale;
    const Point2 half = size * 0.5f;
    // From where it may start, its way up (and any sideways sway) stays on the board.
    const Point2 low = fieldTransform->RectMin() + half - reach.low;
    // For a board 400 high with RectMin.y = 0, an effect 40 high and a reach from -10 to 80,
    // starts run from 0 + 20 + 10 = 30 to 400 - 20 - 80 = 300.
    const Point2 high = fieldTransform->RectMin() + fieldTransform->RectSize() - half - reach.high;
    auto inside = [&](Point2 p) {
        auto clamp = [](float v, float lo, float hi) {
            // An effect whose whole way is larger than the board leaves lo above hi, which
            // std::clamp does not allow; it is centred between them instead.
            return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f;
        };
        return Point2{clamp(p.x, low.x, high.x), clamp(p.y, low.y, high.y)};
    };
    // Every gain rises alike, so one that starts at least its height below a shown one, or
    // beside it, stays clear of it all the way; one above must leave it room to rise.
    const float rise = reach.high.y - reach.low.y;
    auto clear = [&](Point2 p) {
        return std::all_of(shownGains.begin(), shownGains.end(), [&](const ShownGain& gain) {
            const Point2 d = p - gain.start;
            // With a height of 40 and a rise of 90, a place in the same column is clear from 40
            // below a shown gain or from 130 above it.
            return std::abs(d.x) >= size.x || d.y <= -size.y || d.y >= size.y + rise;
        });
    };
    const Point2 from = inside(wanted);
    // Nearest first: a row of places below and above the wanted one, then beside it.
    const float step = size.y;
    Point2 best = from;
    float bestDistance = std::numeric_limits<float>::max();
    for (int column = -2; column <= 2; ++column) {
        for (int row = -8; row <= 8; ++row) {
            const Point2 p = inside(
                from + Point2{static_cast<float>(column) * size.x, static_cast<float>(row) * step});
            const float distance = (p - from).Length();
            // The strict comparison keeps the first of equally near places, so left wins over
            // right and below over above.
            if (distance < bestDistance && clear(p)) {
                best = p;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// Uses the same FieldIndex layout as ForEachSavedBrick, so a board written here is read back cell
// for cell.
std::vector<int> BaseGameController::FieldNumbers() const {
    std::vector<int> numbers(static_cast<size_t>(bricksCount.x * bricksCount.y), 0);
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y)
            if (NumberedBrick* brick = BrickAt({x, y}))
                numbers[GameState::FieldIndex({x, y}, bricksCount.y)] = brick->Number();
    return numbers;
}

bool BaseGameController::ResumeSavedGame(GameState& state, bool nothingSaved, size_t savedCells,
                                         const std::function<std::string()>& problem) const {
    // One wording for every mode and every reason, so one search of the log finds them all.
    auto newGame = [this](const std::string& why) {
        return Object().Name() + ": the saved game " + why + "; a new game starts";
    };
    const size_t cells = static_cast<size_t>(bricksCount.x) * static_cast<size_t>(bricksCount.y);
    const std::optional<daily::Date> day = daily::Chosen();
    // A finished daily game skips the mode's own check and the deal check below; only its cell
    // count has to match.
    if (day && state.IsGameOver() && !nothingSaved && savedCells == cells) return true;
    // The order matters: "over" is reported ahead of other reasons, and `problem` runs only once
    // the cell count is known to match, so it may index the whole board. An empty `problem` counts
    // as no fault found.
    if (state.IsGameOver()) {
        Log::Info(newGame("is over"));
    } else if (nothingSaved) {
        // A first start: nothing to say.
    } else if (savedCells != cells) {
        Log::Error(newGame("does not fit this board (" + std::to_string(savedCells) +
                           " cells, not " + std::to_string(cells) + ")"));
    } else if (const std::string found = problem ? problem() : std::string(); !found.empty()) {
        Log::Error(newGame("is damaged (" + found + ")"));
    } else if (day && !state.Deal()) {
        Log::Error(newGame("is damaged (no deal of the day)"));
    } else {
        return true;
    }
    state.SetScore(0);
    state.SetIsGameOver(false);
    state.SetCoinsWon(0);
    // The seed depends on the day and the mode's name, so a daily game restarted that day gets the
    // same deals. In a free game the empty deal sends DealRange to Random.
    state.SetDeal(day ? std::optional<uint64_t>(daily::Seed(*day, Object().Name())) : std::nullopt);
    state.SetComing({});
    take_back::Forget(StateKey());
    Statistics::Current().OnNewGame(Object().Name());
    return false;
}

void BaseGameController::OnGameOver() {
    Statistics::Current().OnGameOver(Object().Name());
    GameOver.Raise();
}

void BaseGameController::KeepStateBeforeMove() const {
    // Call this before the move saves anything, since it keeps what is stored under the key at
    // that moment.
    take_back::KeepStored(StateKey());
    Statistics::Current().OnMove(Object().Name());
}

// Rebuilds the day's source from the stored state, draws once and writes the advanced state back;
// without the write each call would repeat the same draw. Before TakeGameState has run there is no
// state, and Random is used.
int BaseGameController::DealRange(int lo, int hi) const {
    if (!dealtState || !dealtState->Deal()) return Random::Range(lo, hi);
    daily::DealSource source(*dealtState->Deal());
    const int drawn = source.Range(lo, hi);
    dealtState->SetDeal(source.State());
    return drawn;
}

float BaseGameController::DealRange(float lo, float hi) const {
    if (!dealtState || !dealtState->Deal()) return Random::Range(lo, hi);
    daily::DealSource source(*dealtState->Deal());
    const float drawn = source.Range(lo, hi);
    dealtState->SetDeal(source.State());
    return drawn;
}

// `saved` must hold bricksCount.x * bricksCount.y entries, the count ResumeSavedGame checks. Cells
// are visited column by column, each from y = 0 up.
void BaseGameController::ForEachSavedBrick(const std::vector<int>& saved,
                                           const std::function<void(GridCoord, int)>& put) const {
    for (int x = 0; x < bricksCount.x; ++x) {
        for (int y = 0; y < bricksCount.y; ++y) {
            const int number = saved[GameState::FieldIndex({x, y}, bricksCount.y)];
            if (number > 0) put({x, y}, number);
        }
    }
}

void BaseGameController::PlaceOnCell(ViewObject& view, GridCoord cell) const {
    LayoutRect& rect = view.Rect();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = GetBrickPosition(ToPoint2(cell));
}

ViewObject& BaseGameController::SpawnOnCell(const ViewTemplate& viewTemplate, GridCoord cell) {
    ViewObject& view = Instantiate(viewTemplate, fieldTransform.Get());
    PlaceOnCell(view, cell);
    return view;
}

// Needs a brickTemplate that carries a NumberedBrick, and a `field` already allocated to cover the
// cell.
NumberedBrick& BaseGameController::SpawnBrick(GridCoord cell, int number, int colorIndex) {
    auto& brick = *SpawnOnCell(*brickTemplate, cell).GetComponent<NumberedBrick>();
    brick.SetNumber(number);
    brick.SetColorIndex(colorIndex);
    field[cell] = brick;
    return brick;
}

void BaseGameController::PutOnCell(NumberedBrick& brick, GridCoord cell) {
    // The parent changes first because the cell's position is measured in the board's rectangle.
    brick.Object().SetParent(*fieldTransform);
    PlaceOnCell(brick.Object(), cell);
    field[cell] = brick;
}

// Looks at the board's child views rather than `field`, so a brick already taken out of the model
// still counts while its routine runs.
bool BaseGameController::AnyBrickMoving() const {
    if (!fieldTransform) return false;
    for (size_t i = 0; i < fieldTransform->ChildCount(); ++i) {
        ViewObject& child = fieldTransform->Child(i);
        if (child.GetComponent<NumberedBrick>() && child.RunningRoutineCount() > 0) return true;
    }
    return false;
}

Point2 BaseGameController::FieldSize() const {
    return fieldTransform ? fieldTransform->RectSize() : Point2{};
}

Point2 BaseGameController::BrickPivot() const {
    return brickTemplate ? brickTemplate->rect.pivot : LayoutRect{}.pivot;
}

}  // namespace quorvel
