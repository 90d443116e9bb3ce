// The "+N" a chain of merges shows, watched every frame through pointer input: each gain apart
// from the others and inside the board all the way, with and without less motion.

#include <set>
#include <string>

#include "MergedModeFixture.h"
#include "engine/DrawList.h"
#include "engine/ReducedMotion.h"
#include "engine/Text.h"
#include "modes/kit/EffectTemplates.h"

namespace quorvel {
namespace {

struct Chain {
    const char* name;
    MergedModeFixture::Board board;
    GridCoord drop;  // a 1 dropped here merges once for each pair of equal dice beside it
    std::set<std::string> gains;
    bool lessMotion;
};

class MergedScoreGainTest : public MergedModeFixture,
                            public ::testing::WithParamInterface<Chain> {};

bool Apart(const ClipBox& a, const ClipBox& b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

TEST_P(MergedScoreGainTest, AChainsGainsStayApartAndInsideTheBoard) {
    ReducedMotion::SetIsOn(GetParam().lessMotion);
    Save(GetParam().board, {1});
    Build();
    player.DropOn(GetParam().drop);
    const ClipBox board = ClipBox::Around(Game().fieldTransform->GetWorldCorners());
    ViewObject& parent = *Game().fieldTransform->Parent();
    std::set<std::string> seen;
    for (int frame = 0; frame < 240; ++frame) {
        std::vector<ClipBox> shown;
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            ViewObject& gain = parent.Child(i);
            if (gain.Name() != "ScoreVFX") continue;
            seen.insert(gain.GetComponentInChildren<Text>()->text);
            const ClipBox box = ClipBox::Around(gain.FindChild(ScoreVfxPlate)->GetWorldCorners());
            EXPECT_TRUE(board.Contains(box.min) && board.Contains(box.max)) << frame;
            for (const ClipBox& other : shown) EXPECT_TRUE(Apart(box, other)) << frame;
            shown.push_back(box);
        }
        driver.Tick();
    }
    EXPECT_EQ(seen, GetParam().gains);
}

// Two equal dice in a row on each side make one merge each, the seed rising by one every time.
const MergedModeFixture::Board Middle{{{1, 2}, 1}, {{0, 2}, 1}, {{3, 2}, 2}, {{4, 2}, 2},
                                      {{2, 1}, 3}, {{2, 0}, 3}, {{2, 3}, 4}, {{2, 4}, 4}};
// On the top row, where a gain rising from the seed would leave the board.
const MergedModeFixture::Board Top{{{1, 4}, 1}, {{0, 4}, 1}, {{3, 4}, 2},
                                   {{4, 4}, 2}, {{2, 3}, 3}, {{2, 2}, 3}};

INSTANTIATE_TEST_SUITE_P(
    Chains, MergedScoreGainTest,
    ::testing::Values(Chain{"Middle", Middle, {2, 2}, {"+2", "+3", "+4", "+5"}, false},
                      Chain{"MiddleLessMotion", Middle, {2, 2}, {"+2", "+3", "+4", "+5"}, true},
                      Chain{"TopRow", Top, {2, 4}, {"+2", "+3", "+4"}, false},
                      Chain{"TopRowLessMotion", Top, {2, 4}, {"+2", "+3", "+4"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
