// The dice mode's bot: turns the tray piece now and then, drops it on a random free place (and
// sometimes where it must be refused), and with enough coins uses the hammer on a random die.

#include <algorithm>

#include "DiceBot.h"
#include "app/players/DicePlayer.h"
#include "board/NumberedBrick.h"
#include "modes/dice/DestroyButton.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/NextBrickController.h"
#include "platform/Scene.h"
#include "platform/ViewObject.h"
#include "progress/GameStateMerged.h"
#include "progress/UserProgress.h"

namespace quorvel::bot {

namespace {

// Acts through DicePlayer and the driver's taps, and reads the live game only to choose targets
// and to check the result.
class DiceBot : public ModeBot {
public:
    DiceBot(HeadlessDriver& driver, std::mt19937_64& random)
        : driver_(driver), random_(random), player_(driver) {}

    std::string PlayMove() override {
        // A hammer move returns without waiting for the board, so this wait also covers what it
        // set going.
        if (!player_.WaitUntilReady()) return "the board never settled before a move";
        if (IsGameOver()) return "";
        // The hammer takes the place of a drop. Chance is drawn only when the coins suffice, so
        // the balance also affects the sequence of random draws.
        if (UserProgress::Current().Coins() >= DestroyButton::Price && Chance(0.3)) return Hammer();

        NextBrickController& tray = player_.Tray();
        if (tray.bricks.size() == 2) {
            // Zero to three turns, made before the free places are read, since those depend on how
            // the piece lies.
            for (int turns = Pick(4); turns > 0; --turns) player_.Turn();
        }
        const std::vector<GridCoord> free = player_.FreePlacements();
        // With no free place the drop has to be a refused one. This also keeps an empty list away
        // from Choose, where Pick(0) would have no valid range.
        const bool refuse = free.empty() || Chance(0.1);
        const GridCoord target = refuse ? RefusedTarget() : Choose(free);
        // Taken before the drop, because a refused drop must leave both tray and board as they
        // were.
        const size_t trayBefore = tray.bricks.size();
        const std::vector<int> boardBefore = LiveBoard();
        player_.DropOn(target);
        if (refuse) {
            ++counts.refused;
            if (tray.bricks.size() != trayBefore || LiveBoard() != boardBefore)
                return "a drop that does not fit was taken";
        } else {
            ++counts.placements;
            // A drop that was taken empties the tray. This is read before the wait below lets the
            // game go on.
            if (!tray.bricks.empty()) return "a drop on free cells was refused";
        }
        if (!player_.WaitUntilReady()) return "the board never settled after a drop";
        return "";
    }

    bool IsGameOver() const override { return player_.IsGameOver(); }
    std::vector<int> LiveBoard() const override { return player_.Game().FieldNumbers(); }
    int LiveScore() const override { return player_.Game().gameState->Score(); }
    int LiveTopScore() const override { return player_.Game().gameState->TopScore(); }

private:
    // Gives 0 to n - 1, so n must be at least 1; callers check that their list is not empty.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    // Mostly a place where the dice touch the most equal dice, so games last and merges, chains,
    // coins and blasts happen; otherwise any free place.
    GridCoord Choose(const std::vector<GridCoord>& free) {
        if (Chance(0.3)) return free[static_cast<size_t>(Pick(static_cast<int>(free.size())))];
        const GameController_Merged& game = player_.Game();
        const std::vector<GridCoord> shape = player_.PieceShape();
        std::vector<int> numbers;
        // numbers[i] is matched with shape[i] below, so the tray's dice must come in the order of
        // PieceShape. The cast throws if a brick is not a NumberedBrick.
        for (auto& die : player_.Tray().bricks)
            numbers.push_back(dynamic_cast<NumberedBrick&>(*die).Number());
        std::vector<GridCoord> best;
        // Below any real count, so the first place is kept even with no touches, and `best` is
        // never empty when `free` is not.
        int bestTouches = -1;
        for (GridCoord place : free) {
            int touches = 0;
            for (size_t i = 0; i < shape.size(); ++i) {
                for (GridCoord n :
                     game.GetAdjacentCoords({place.x + shape[i].x, place.y + shape[i].y})) {
                    const NumberedBrick* other = game.BrickAt(n);
                    // Adds 1 for each die on the board that equals the piece's die beside it. A 3
                    // next to two 3s and a 5 next to one 5 make 3 touches.
                    touches += other && other->Number() == numbers[i];
                }
            }
            // A better count drops the earlier places and a tie joins them: counts 1, 2, 2, 0
            // leave the second and third.
            if (touches > bestTouches) best.clear();
            if (touches >= bestTouches) {
                bestTouches = touches;
                best.push_back(place);
            }
        }
        return best[static_cast<size_t>(Pick(static_cast<int>(best.size())))];
    }

    // A cell that cannot take the whole piece: off the board or over a die.
    GridCoord RefusedTarget() {
        const GameController_Merged& game = player_.Game();
        std::vector<GridCoord> occupied;
        for (int x = 0; x < game.bricksCount.x; ++x)
            for (int y = 0; y < game.bricksCount.y; ++y)
                if (game.BrickAt({x, y})) occupied.push_back({x, y});
        // An empty board leaves only the targets outside it.
        if (!occupied.empty() && Chance(0.5))
            return occupied[static_cast<size_t>(Pick(static_cast<int>(occupied.size())))];
        // One cell past each of the four edges, as valid coordinates run from 0 to bricksCount -
        // 1.
        const GridCoord outside[] = {
            {-1, 2}, {2, -1}, {game.bricksCount.x, 1}, {1, game.bricksCount.y}};
        return outside[Pick(4)];
    }

    std::string Hammer() {
        GameController_Merged& game = player_.Game();
        std::vector<GridCoord> dice;
        for (int x = 0; x < game.bricksCount.x; ++x)
            for (int y = 0; y < game.bricksCount.y; ++y)
                if (game.BrickAt({x, y})) dice.push_back({x, y});
        // Nothing to hit, so the move ends without a tap and without being counted.
        if (dice.empty()) return "";
        // Read before the taps so that the charge can be checked against it.
        const int coins = UserProgress::Current().Coins();
        ViewObject* button = Scene::Find(DestroyButton::ObjectName);
        if (!button) return "no hammer button";
        // The order matters: this tap arms the hammer, and the next one picks the die it strikes.
        driver_.Tap(button->Position());
        const GridCoord target = dice[static_cast<size_t>(Pick(static_cast<int>(dice.size())))];
        driver_.Tap(player_.CellCenter(target));
        // Gives the game frames to remove the die before the cell is checked.
        driver_.RunSeconds(0.15);
        ++counts.special;
        if (game.BrickAt(target)) return "the armed hammer left the tapped die";
        if (UserProgress::Current().Coins() != coins - DestroyButton::Price)
            return "the hammer did not charge its price";
        return "";
    }

    // Both references belong to the caller and must outlive the bot. Each choice advances the
    // caller's generator.
    HeadlessDriver& driver_;
    std::mt19937_64& random_;
    DicePlayer player_;
};

}  // namespace

// DiceBot is local to its source, so callers get it only as a ModeBot.
std::unique_ptr<ModeBot> MakeDiceBot(HeadlessDriver& driver, std::mt19937_64& random) {
    return std::make_unique<DiceBot>(driver, random);
}

}  // namespace quorvel::bot
