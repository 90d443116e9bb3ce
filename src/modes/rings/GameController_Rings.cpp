/*
 * Runs a board whose cells hold up to three rings each, where a colour present in every cell of a
 * row, column or diagonal is scored and cleared. Start builds the cells, then resumes a saved game
 * or deals the first piece, whose pointer events lead to HighlightField and RingOnPointerUp. A
 * release on a fitting cell merges the piece, and CheckLines either deals the next one at once or
 * clears the lines and leaves the deal to the DrawLines routine. During that gap nextRing is
 * empty, and the saved state still carries the piece just placed.
 */
#include "modes/rings/GameController_Rings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "board/PlacementPreview.h"
#include "board/Probabilities.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/ViewObject.h"
#include "modes/rings/GameStateRings.h"
#include "modes/rings/NextRingController.h"
#include "progress/UserProgress.h"
#include "shell/PlaySfx.h"
#include "themes/ThemeController.h"

namespace quorvel {

namespace {
constexpr float Degrees = 57.29578f;

// The longest segment centred on `centre` along the unit direction `along` whose two ends lie
// in the box from `low` to `high`; none when the centre lies outside it.
float LongestWithin(Point2 centre, Point2 along, Point2 low, Point2 high) {
    // Each axis allows the distance to its nearer wall divided by the step along that axis, and
    // the smaller result wins. In a box of 100 by 60 with the centre at (50, 20) and direction
    // (0.6, 0.8), x allows 83.3 and y allows 25, so the segment is 50 long. An axis with step 0
    // sets no limit, which also avoids a division by zero.
    float half = std::numeric_limits<float>::max();
    const auto bound = [&half](float at, float step, float lowest, float highest) {
        const float room = std::min(at - lowest, highest - at);
        if (room < 0.0f)
            half = 0.0f;
        else if (step != 0.0f)
            half = std::min(half, room / std::abs(step));
    };
    bound(centre.x, along.x, low.x, high.x);
    bound(centre.y, along.y, low.y, high.y);
    return 2.0f * half;
}

// A short list leaves the remaining positions empty and a long one is cut, so a saved list of any
// length can be copied.
RingStates ToStates(const std::vector<int>& saved) {
    RingStates states = RingsController::EmptyStates;
    std::copy_n(saved.begin(), std::min(saved.size(), states.size()), states.begin());
    return states;
}
}  // namespace

GameController_Rings::GameController_Rings() = default;
GameController_Rings::~GameController_Rings() = default;

// The cells come first because LoadGame merges the saved rings into them. In a new game
// OnScoreUpdate must run before the first deal, as it fills the colours and weights the deal draws
// from.
void GameController_Rings::Start() {
    rings = Grid<Ref<RingsController>>(bricksCount.x, bricksCount.y);
    for (int x = 0; x < bricksCount.x; ++x) {
        for (int y = 0; y < bricksCount.y; ++y) {
            SpawnEmptyBrick({x, y});
            SpawnRingBrick({x, y});
        }
    }

    bool made = false;
    gameState = TakeGameState<GameStateRings>(&made);

    // A state made just now holds nothing to resume.
    if (LoadGame(made)) return;
    OnScoreUpdate();
    SpawnNextRing(false);
    SaveGame();
}

void GameController_Rings::SpawnEmptyBrick(GridCoord coords) {
    if (emptyBrickTemplate) SpawnOnCell(*emptyBrickTemplate, coords);
}

void GameController_Rings::SpawnRingBrick(GridCoord coords) {
    auto* cell = SpawnOnCell(*brickTemplate, coords).GetComponent<RingsController>();
    Ref<RingsController> ref(cell);
    // The handler holds a Ref, so an event from a cell that no longer exists is ignored.
    cellSubscriptions.push_back(cell->MergeColor.Subscribe([this, ref](int color) {
        if (RingsController* raising = ref.Get()) OnColorMerge(*raising, color);
    }));
    rings[coords] = ref;
}

RingsController* GameController_Rings::CellAt(GridCoord coords) const {
    return rings.Contains(coords) ? rings[coords].Get() : nullptr;
}

// With `loaded` true the piece is left without rings for LoadGame to fill; otherwise SetNextRing
// deals them. Assigning pieceDown and pieceUp replaces the subscriptions to the previous piece,
// and setting nextRing ends the state that IsMoveRunning reports.
void GameController_Rings::SpawnNextRing(bool loaded) {
    ViewObject& view = Instantiate(*nextRingTemplate, nextRingParent.Get());
    LayoutRect& rect = view.Rect();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    auto* piece = view.GetComponent<NextRingController>();
    piece->Init(*brickTemplate);
    pieceDown = piece->PointerDown.Subscribe(
        [this](NextRingController& ring) { HighlightField(ring, true); });
    pieceUp =
        piece->PointerUp.Subscribe([this](NextRingController& ring) { RingOnPointerUp(ring); });
    nextRing = piece;
    if (!loaded) SetNextRing(*piece);
}

// The roomiest cell decides, capped by maxRingsToSpawn. SetNextRing uses the result as an
// exclusive upper bound, so 3 allows k from 0 to 2, meaning one to three rings.
int GameController_Rings::MaxRingsCount() const {
    int most = 0;
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y)
            if (RingsController* cell = CellAt({x, y})) most = std::max(most, cell->FreeStates());
    return std::min(most, maxRingsToSpawn);
}

std::vector<RingStates> GameController_Rings::FreeBricks(int ringsCount) const {
    std::vector<RingStates> result;
    for (int x = 0; x < bricksCount.x; ++x) {
        for (int y = 0; y < bricksCount.y; ++y) {
            RingsController* cell = CellAt({x, y});
            // `ringsCount` is one less than the number of rings in the piece, hence the + 1: a
            // value of 0 asks for cells with room for one ring.
            if (cell && cell->FreeStates() >= ringsCount + 1) result.push_back(cell->ringStates);
        }
    }
    return result;
}

// Copies the free positions of a cell that has room and puts rings only there, so the piece fits
// at least that cell. For k = 1 and a cell holding {-1, 2, -1}, the two rings go to positions 0
// and 2.
void GameController_Rings::SetNextRing(NextRingController& ring) {
    const int most = MaxRingsCount();
    int k = DealRange(0, most);
    std::vector<RingStates> candidates = FreeBricks(k);
    if (k > 0 && candidates.empty()) candidates = FreeBricks(--k);

    // On a full board the piece still fits the empty big and middle positions of a cell.
    RingStates pattern{RingsController::emptyColor, RingsController::emptyColor, 0};
    if (most > 0 && !candidates.empty())
        pattern =
            candidates[static_cast<size_t>(DealRange(0, static_cast<int>(candidates.size())))];

    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(pattern.size()); ++i)
        if (pattern[static_cast<size_t>(i)] == RingsController::emptyColor) free.push_back(i);
    // Working copies: drawing removes entries, while the members must stay whole for the next
    // deal.
    std::vector<int> colors = colorsIndexes;
    std::vector<float> weights = probabilities;

    // A drawn colour leaves the pool, so no piece holds the same colour twice. With weights 5, 3
    // and 2 for colours 0, 1 and 2, drawing 1 leaves a second draw over a sum of 7 between 0 and
    // 2. The piece gets fewer rings if the colours run out.
    for (int n = 0; n <= k && !free.empty() && !colors.empty(); ++n) {
        const auto position = free.begin() + DealRange(0, static_cast<int>(free.size()));
        const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
        const int color = Probabilities::ValueAt(colors, weights, DealRange(0.0f, sum));
        ring.SetState(*position, color);
        free.erase(position);
        const auto chosen = std::find(colors.begin(), colors.end(), color);
        // Weights and colours are matched by index, so both lose the same entry. The weight goes
        // first because erasing from colors invalidates `chosen`, which gives the index.
        weights.erase(weights.begin() + (chosen - colors.begin()));
        colors.erase(chosen);
    }
}

void GameController_Rings::GetProbabilities() {
    colorsIndexes.clear();
    probabilities.clear();
    for (int i = 0; i < currentColorsCount; ++i) {
        colorsIndexes.push_back(i);
        // at() throws if there are fewer weights than colours in play.
        probabilities.push_back(colorsProbabilities.at(static_cast<size_t>(i)));
    }
}

void GameController_Rings::OnScoreUpdate() {
    const int score = gameState->Score();
    // -1 stands for no threshold reached, which makes the sum below equal startColorsCount. With
    // thresholds 100 and 300 and 3 starting colours, a score of 150 reaches index 0 and gives 4
    // colours; 300 gives 5, unless colorsCount is lower.
    int reached = -1;
    for (int i = 0; i < static_cast<int>(scoresForUpgrade.size()); ++i)
        if (scoresForUpgrade[static_cast<size_t>(i)] <= score) reached = i;
    currentColorsCount = std::clamp(reached + startColorsCount + 1, 0, colorsCount);
    GetProbabilities();
}

void GameController_Rings::HighlightField(NextRingController& ring, bool value) {
    for (int x = 0; x < bricksCount.x; ++x) {
        for (int y = 0; y < bricksCount.y; ++y) {
            RingsController* cell = CellAt({x, y});
            if (!cell) continue;
            // Switching off covers all cells without asking whether the piece fits; only switching
            // on depends on the piece.
            if (!value)
                cell->Highlight(false);
            else if (cell->CanMerge(ring.States()))
                cell->Highlight(true);
        }
    }
}

// Both the preview and the release ask this method, so the cell shown is the one the piece would
// land in. Positions off the board and cells that cannot take the piece give nullopt.
std::optional<GridCoord> GameController_Rings::TargetCell(const NextRingController& ring) const {
    const GridCoord coords =
        BrickPositionToCoords(ring.Object().Position(), ring.Object().Rect().pivot);
    const RingsController* cell = CellAt(coords);
    if (!cell || !cell->CanMerge(ring.States())) return std::nullopt;
    return coords;
}

void GameController_Rings::Update() {
    PlacementPreview* preview = placementPreview.Get();
    if (!preview) return;
    const NextRingController* piece = nextRing.Get();
    const auto cell = piece && piece->IsHeld() ? TargetCell(*piece) : std::nullopt;
    // Hide is called only while something is shown, so idle frames do no work.
    if (cell)
        preview->Show({*cell}, PreviewColor);
    else if (!preview->Cells().empty())
        preview->Hide();
}

void GameController_Rings::RingOnPointerUp(NextRingController& ring) {
    HighlightField(ring, false);
    const auto target = TargetCell(ring);
    if (!target) return;
    // Must come before Merge, while the board and the piece are still those of the old position.
    KeepStateBeforeMove();
    RingsController* cell = CellAt(*target);

    currentRing = cell;
    cell->Merge(ring.States());
    ring.Clear();
    Play(landingSfx);
    // Emptied before CheckLines, which may deal the next piece at once; resetting afterwards would
    // drop that new piece.
    nextRing.Reset();

    CheckLines();
    // Comes after CheckLines because completed lines are cleared there immediately, and a board
    // filled by this piece may have room again.
    CheckGameOver();
    // When lines were completed, this stores the cleared board and new score without waiting for
    // DrawLines.
    SaveGame();
}

// Collects every completed line before anything is cleared; clearing on the way would break lines
// that cross in a shared cell.
void GameController_Rings::CheckLines() {
    lines.clear();
    const int w = bricksCount.x;
    const int h = bricksCount.y;
    std::vector<Ref<RingsController>> line;
    auto check = [&] {
        // A colour of a complete line must be in all its cells, so the colours of the first cell
        // are the only candidates.
        if (!line.empty() && line.front()) CheckLine(line.front()->GetColors(), line);
        line.clear();
    };
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) line.push_back(rings[{x, y}]);
        check();
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) line.push_back(rings[{x, y}]);
        check();
    }
    // Both diagonals take i from the width, so they rely on a square board. For 3 per side the
    // second one is (0,2), (1,1), (2,0).
    for (int i = 0; i < w; ++i) line.push_back(rings[{i, i}]);
    check();
    for (int i = 0; i < w; ++i) line.push_back(rings[{i, h - 1 - i}]);
    check();

    if (!lines.empty()) {
        CountScore();
        Object().StartRoutine(DrawLines());
        return;
    }
    SpawnNextRing(false);
    SaveGame();
}

void GameController_Rings::CheckLine(std::vector<int> colors,
                                     const std::vector<Ref<RingsController>>& ringsLine) {
    // Keeps only the colours found in every cell of the line. If the first cell has 0 and 2 but
    // another lacks 2, the line is stored with 0 alone, and with no colour left it is not stored.
    std::erase_if(colors, [&ringsLine](int color) {
        return !std::all_of(ringsLine.begin(), ringsLine.end(),
                            [color](const auto& cell) { return cell && cell->HasColor(color); });
    });
    if (!colors.empty()) lines.push_back({ringsLine, std::move(colors)});
}

// Points are the rings cleared times the number of lines. Two lines of three single rings in one
// colour that cross in a cell give 3 + 2 = 5 rings and 10 points; one line complete in two colours
// gives 6 rings but still a factor of 1.
void GameController_Rings::CountScore() {
    int count = 0;
    for (const RingsLine& line : lines) {
        for (int color : line.colors) {
            for (const Ref<RingsController>& cell : line.rings) {
                if (!cell) continue;
                count += static_cast<int>(
                    std::count(cell->ringStates.begin(), cell->ringStates.end(), color));
            }
            // The states empty at once, so a ring on two lines, or a colour listed twice, is
            // counted once.
            for (const Ref<RingsController>& cell : line.rings)
                if (cell) cell->Clear(color);
        }
    }
    const int points = count * static_cast<int>(lines.size());
    gameState->AddScore(points);
    // Every completed line runs through the cell the piece landed in.
    if (RingsController* cell = currentRing.Get()) ShowScoreGain(cell->Position(), points);
    // Runs before the next deal, so a colour unlocked by these points can already appear in the
    // next piece.
    OnScoreUpdate();
}

// The rings are already cleared and scored when this starts; it only shows the beams and then lets
// play continue. With no piece to release during the waits, no new CheckLines replaces `lines`
// before they are drawn.
Routine GameController_Rings::DrawLines() {
    co_await WaitSeconds{LinesDelay};
    for (const RingsLine& line : lines) CreateLine(line);
    Play(mergingSfx);
    co_await WaitSeconds{LinesShowSeconds};
    GetCoins();
    SpawnNextRing(false);
    SaveGame();
}

void GameController_Rings::CreateLine(const RingsLine& line) {
    const ViewTemplate* effect = Resources::LoadTemplate("LineVFX");
    // A beam needs two cells to have a direction. Anything missing here skips the effect alone, as
    // the score does not depend on it.
    if (!effect || !lineParent || !fieldTransform || line.rings.size() < 2) return;
    RingsController* first = line.rings.front().Get();
    RingsController* last = line.rings.back().Get();
    if (!first || !last) return;

    // Laid out in the line layer's own units, where the beam's size is measured.
    const Affine2 toLayer = lineParent->WorldMatrix().Inverse();
    const Point2 from = toLayer.Apply(first->Position());
    const Point2 to = toLayer.Apply(last->Position());
    const Point2 centre = (from + to) * 0.5f;
    const Point2 along = (to - from) / (to - from).Length();
    const std::array<Point2, 4> screen = Engine::Current().Canvas().GetWorldCorners();
    Point2 screenLow = toLayer.Apply(screen[0]);
    Point2 screenHigh = screenLow;
    // The lowest and highest values are taken over all four corners, since the layer's transform
    // may turn or mirror them.
    for (Point2 corner : screen) {
        corner = toLayer.Apply(corner);
        screenLow = {std::min(screenLow.x, corner.x), std::min(screenLow.y, corner.y)};
        screenHigh = {std::max(screenHigh.x, corner.x), std::max(screenHigh.y, corner.y)};
    }

    ViewObject& view = Instantiate(*effect, lineParent.Get());
    // Through the middle of the line (its second cell on a board of three per side), as long
    // as the field's diagonal, so a row or column beam reaches past the board like a diagonal
    // one; but never past the screen, where a big board or a narrow window would cut its ends.
    view.SetPosition((first->Position() + last->Position()) * 0.5f);
    LayoutRect& rect = view.Rect();
    // The beam's length lies along its own y axis, so an upright beam is at angle 0. A column
    // pointing up gives 90 - 90 = 0, a row pointing right 0 - 90 = -90.
    rect.localRotation = Rotation::FromEulerZ(std::atan2(along.y, along.x) * Degrees - 90.0f);
    rect.sizeDelta.y = std::min(fieldTransform->RectSize().Length(),
                                LongestWithin(centre, along, screenLow, screenHigh));

    auto theme = ThemeController::Instance().CurrentTheme();
    auto* image = view.GetComponent<Image>();
    // A line complete in several colours is tinted with the first of them.
    const int color = line.colors.front();
    if (theme && image && color < static_cast<int>(theme->spriteColors.size()))
        image->color = theme->spriteColors[static_cast<size_t>(color)];
    ViewObject::Destroy(view, LineEffectSeconds);
}

// Clears one colour from the whole board, not only from the cell that raised the event, and adds
// no score. The cells are gathered before the first Clear, so clearing cannot affect the search.
void GameController_Rings::OnColorMerge(RingsController& ring, int value) {
    colorToRemove.clear();
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y)
            if (RingsController* cell = CellAt({x, y}); cell && cell->HasColor(value))
                colorToRemove.emplace_back(cell);
    // Tells GetCoins where the coin belongs.
    currentRing = ring;
    for (const Ref<RingsController>& cell : colorToRemove)
        if (cell) cell->Clear(value);
    Play(mergingSfx);
    GetCoins();
}

void GameController_Rings::GetCoins() {
    if (RingsController* cell = currentRing.Get()) TryAwardCoin(cell->Position());
}

// True from the release of a piece until the next one is dealt, including the time the line beams
// are shown.
bool GameController_Rings::IsMoveRunning() const {
    return !nextRing && gameState && !gameState->IsGameOver();
}

// One cell with room is enough to go on. The flag is set before saving so that the stored game is
// marked as over.
void GameController_Rings::CheckGameOver() {
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y)
            if (RingsController* cell = CellAt({x, y}); cell && !cell->IsFull()) return;
    gameState->SetIsGameOver(true);
    UserProgress::Current().SaveGameState(StateKey());
    OnGameOver();
}

// Returns the first reason why a saved game cannot be resumed, or an empty string. With
// colorsCount at 8, states from -1 to 7 are accepted, -1 being an empty position.
std::string GameController_Rings::SavedGameProblem() const {
    const GameStateRings::Rings saved = gameState->GetRings();
    auto badColor = [this](int state) {
        return state < RingsController::emptyColor || state >= colorsCount;
    };
    const std::string range = "outside -1 ... " + std::to_string(colorsCount - 1);
    bool full = true;
    for (size_t i = 0; i < saved.size(); ++i) {
        const std::vector<int>& state = saved[i]->State;
        const std::string cell = "cell " + std::to_string(i);
        // Must precede the colour checks, which read positions 0 to 2 directly.
        if (state.size() != RingStates{}.size())
            return cell + " holds " + std::to_string(state.size()) + " ring states, not 3";
        for (int s : state)
            if (badColor(s)) return cell + " holds colour " + std::to_string(s) + ", " + range;
        if (state[0] != RingsController::emptyColor && state[0] == state[1] && state[1] == state[2])
            return cell + " holds three rings of one colour";
        full = full && std::count(state.begin(), state.end(), RingsController::emptyColor) == 0;
    }
    if (full) return "the board is full but the game is not over";
    const int colors = gameState->Colors();
    if (colors <= 0 || colors > colorsCount)
        return "its colour count " + std::to_string(colors) + " is outside 1 ... " +
               std::to_string(colorsCount);
    const std::vector<int> piece = gameState->GetNextRings();
    if (piece.empty()) return "it has no piece";
    if (piece.size() != RingStates{}.size())
        return "its piece holds " + std::to_string(piece.size()) + " ring states, not 3";
    for (int s : piece)
        if (badColor(s)) return "its piece holds colour " + std::to_string(s) + ", " + range;
    if (std::count(piece.begin(), piece.end(), RingsController::emptyColor) == 3)
        return "its piece holds no ring";
    return "";
}

bool GameController_Rings::AnyCellCanTake(const RingStates& piece) const {
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y)
            if (RingsController* cell = CellAt({x, y}); cell && cell->CanMerge(piece)) return true;
    return false;
}

// False tells Start to begin a new game. The board is restored by merging each saved cell into an
// empty one, using the same FieldIndex order as BoardStates; the two must stay in step.
bool GameController_Rings::LoadGame(bool nothingSaved) {
    const GameStateRings::Rings saved = gameState->GetRings();
    if (!ResumeSavedGame(*gameState, nothingSaved, saved.size(),
                         [this] { return SavedGameProblem(); }))
        return false;
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y)
            rings[{x, y}]->Merge(
                ToStates(saved[GameState::FieldIndex({x, y}, bricksCount.y)]->State));
    // The colour count is taken from the save, not worked out again from the score.
    currentColorsCount = gameState->Colors();
    GetProbabilities();

    // A game closed while lines were shown stored the piece just placed; after the lines
    // cleared it may fit nowhere, and the game could then neither go on nor end.
    const RingStates piece = ToStates(gameState->GetNextRings());
    // Can only be asked once the saved rings are on the board. Dealing anew and saving at once
    // replaces the stored piece.
    if (!AnyCellCanTake(piece)) {
        SpawnNextRing(false);
        SaveGame();
        return true;
    }
    SpawnNextRing(true);
    for (int i = 0; i < static_cast<int>(piece.size()); ++i)
        if (piece[static_cast<size_t>(i)] != RingsController::emptyColor)
            nextRing->SetState(i, piece[static_cast<size_t>(i)]);
    return true;
}

std::vector<RingStates> GameController_Rings::BoardStates() const {
    // Starts with all cells empty, so the list has its full length and order even where a cell is
    // missing.
    std::vector<RingStates> states(static_cast<size_t>(bricksCount.x * bricksCount.y),
                                   RingsController::EmptyStates);
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y)
            if (RingsController* cell = CellAt({x, y}))
                states[GameState::FieldIndex({x, y}, bricksCount.y)] = cell->ringStates;
    return states;
}

void GameController_Rings::SaveGame() {
    GameStateRings::Rings saved;
    for (const RingStates& states : BoardStates())
        saved.push_back(
            std::make_shared<RingState>(RingState{std::vector<int>(states.begin(), states.end())}));
    gameState->SetRings(saved);
    // The board lives in rings; a field read from a damaged save must not be kept.
    gameState->SetField({});
    gameState->SetColors(currentColorsCount);
    // Without a current piece the state keeps the rings stored last, which is why LoadGame checks
    // that they still fit.
    if (NextRingController* piece = nextRing.Get()) {
        const RingStates& states = piece->States();
        gameState->SetNextRings(std::vector<int>(states.begin(), states.end()));
    }
    UserProgress::Current().SaveGameState(StateKey());
}

}  // namespace quorvel
