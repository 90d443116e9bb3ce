#pragma once
// A merging board for the tests: the board base plus the merge host, with a resolver built
// from whichever rules row a test picks, and a text form of the board to set it up.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/BaseGameController.h"
#include "board/MergeResolver.h"
#include "board/MoveHelper.h"
#include "engine/ViewObject.h"

namespace quorvel::testing {

class MergeTestController : public BaseGameController, private MergeHost {
public:
    MergeRules rules;
    std::unique_ptr<MergeResolver> merger;
    bool isAnimating = false;
    std::vector<bool> animatingLog;
    int score = 0;
    int mergingSounds = 0;
    int landingSounds = 0;

    // Rows from the top down, numbers separated by spaces, "." for an empty cell.
    void Build(const std::vector<std::string>& rowsTopFirst) {
        field = Grid<Ref<NumberedBrick>>(bricksCount.x, bricksCount.y);
        SetRules(rules);
        for (size_t r = 0; r < rowsTopFirst.size(); ++r) {
            std::istringstream row(rowsTopFirst[r]);
            std::string token;
            for (int x = 0; row >> token; ++x) {
                if (token != ".")
                    Spawn({x, bricksCount.y - 1 - static_cast<int>(r)}, std::stoi(token));
            }
        }
    }

    NumberedBrick& Spawn(GridCoord cell, int number) {
        return SpawnBrick(cell, number, rules.colorIndex(number));
    }

    void SetRules(MergeRules value) {
        rules = std::move(value);
        merger = std::make_unique<MergeResolver>(*this, static_cast<MergeHost&>(*this), rules);
    }

    NumberedBrick* At(GridCoord cell) const { return field[cell].Get(); }
    int NumberAt(GridCoord cell) const { return At(cell) ? At(cell)->Number() : 0; }
    void Clear(GridCoord cell) { field[cell] = nullptr; }

    // The dice mode's over-maximum check, cut down to what merge resolution sees: a die above 7
    // vanishes at once and the completion follows a second later.
    void OverMaximumCheck(NumberedBrick& seed, GridCoord cell, std::function<void()> onComplete) {
        if (seed.Number() <= 7) {
            if (onComplete) onComplete();
            return;
        }
        field[cell] = nullptr;
        ViewObject::DestroyImmediate(seed.Object());
        MoveHelper::DelayedCall(Object(), 1.0f, std::move(onComplete));
    }

private:
    void SetAnimating(bool value) override {
        isAnimating = value;
        animatingLog.push_back(value);
    }
    void AddScore(int points) override { score += points; }
    void PlayMergingSfx() override { ++mergingSounds; }
    void PlayLandingSfx() override { ++landingSounds; }
};

}  // namespace quorvel::testing
