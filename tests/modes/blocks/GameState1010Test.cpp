// The block mode's record: the figures' turns as floats, the colours and the figures as whole
// numbers, each kept to the edges of its type and saved as text that reads back exactly.

#include <gtest/gtest.h>

#include "modes/blocks/GameState1010.h"

namespace quorvel {
namespace {

TEST(GameState1010Test, ValuesAtTheEdgesOfTheirTypesAreKept) {
    GameState1010 blocks;
    ASSERT_TRUE(blocks.ReadJson(
        R"({"score":2147483647,"topScore":2147483647,"figures":[0,-1],"figureRotations":[-90,1e-50]})"));
    EXPECT_EQ(blocks.Score(), 2147483647);
    EXPECT_EQ(blocks.TopScore(), 2147483647);
    EXPECT_EQ(blocks.GetFigures(), (std::vector<int>{0, -1}));
    EXPECT_EQ(blocks.GetFigureRotations(), (std::vector<float>{-90.0f, 0.0f}));
    GameState1010 tooBig;
    ASSERT_TRUE(tooBig.ReadJson(R"({"figureRotations":[1e39]})"));
    EXPECT_TRUE(tooBig.GetFigureRotations().empty());
}

TEST(GameState1010Test, FloatsSaveAsTheirShortestExactText) {
    GameState1010 blocks;
    blocks.SetFigureRotations({0.1f, 1.0f / 3.0f, 3.4028235e38f, -0.0f});
    std::string text = blocks.ToJson();
    GameState1010 read;
    ASSERT_TRUE(read.ReadJson(text));
    EXPECT_EQ(read.GetFigureRotations(), blocks.GetFigureRotations());
    EXPECT_NE(text.find(R"("figureRotations":[0.1,0.33333334,3.4028235e+38,-0.0])"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace quorvel
