/*
 * Checks the matching of two draw lists, which pairs unchanged commands in order and names the old
 * ones that are gone. Lists are written as plain numbers and turned into commands, and the result
 * is judged against a simple table-based count of the longest common subsequence. Fixed cases come
 * first, then random edits, then single-field differences and the limit on the number of edits.
 */
#include "engine/DrawListDiff.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quorvel {
namespace {

// Commands told apart by their colour's red (their "name"), the rest alike.
DrawCommand Named(int name) {
    // Everything but the red is the same each time, so two commands are equal exactly when their
    // names are. Small whole numbers are exact as floats.
    DrawCommand c;
    c.color = {static_cast<float>(name), 0.0f, 0.0f, 1.0f};
    c.corners = {Point2{0, 0}, Point2{0, 1}, Point2{1, 1}, Point2{1, 0}};
    return c;
}

std::vector<DrawCommand> List(const std::vector<int>& names) {
    std::vector<DrawCommand> list;
    for (int name : names) list.push_back(Named(name));
    return list;
}

// Length of the longest common subsequence, the slow sure way.
size_t Lcs(const std::vector<int>& a, const std::vector<int>& b) {
    // t[i][j] is the answer for the first i names of a and the first j of b; row and column 0
    // stand for an empty list and stay 0. Equal last names extend the diagonal, otherwise the
    // better of dropping one of them counts.
    std::vector<std::vector<size_t>> t(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j)
            t[i][j] =
                a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    return t[a.size()][b.size()];
}

// Every match pairs equal commands, keeps their order, uses an old command once, and `gone`
// lists exactly the old commands left over. Returns how many were matched.
size_t CheckMatch(const std::vector<int>& a, const std::vector<int>& b, const DrawListMatch& m) {
    EXPECT_EQ(m.oldIndex.size(), b.size());
    std::vector<bool> used(a.size(), false);
    int last = -1;
    size_t matched = 0;
    for (size_t j = 0; j < b.size(); ++j) {
        const int i = m.oldIndex[j];
        if (i == DrawListMatch::None) continue;
        // Strictly greater, so this also catches an old command used twice.
        EXPECT_GT(i, last) << "out of order at " << j;
        EXPECT_EQ(a[static_cast<size_t>(i)], b[j]);
        used[static_cast<size_t>(i)] = true;
        last = i;
        ++matched;
    }
    std::vector<size_t> gone;
    for (size_t i = 0; i < a.size(); ++i)
        if (!used[i]) gone.push_back(i);
    EXPECT_EQ(m.gone, gone);
    return matched;
}

TEST(DrawListDiff, MatchesTheLongestRunOfUnchangedCommandsInOrder) {
    struct Case {
        const char* what;
        std::vector<int> before, after;
    };
    const Case cases[] = {
        {"the same", {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"one changed in the middle", {1, 2, 3, 4}, {1, 2, 9, 4}},
        {"one appeared", {1, 2, 3}, {1, 2, 7, 3}},
        {"one gone", {1, 2, 3, 4}, {1, 3, 4}},
        {"two swapped", {1, 2, 3, 4}, {1, 3, 2, 4}},
        {"moved to the top", {1, 2, 3, 4, 5}, {1, 3, 4, 5, 2}},
        {"all new", {1, 2}, {3, 4, 5}},
        {"from nothing", {}, {1, 2}},
        {"to nothing", {1, 2}, {}},
        {"repeats", {1, 1, 2, 1, 1}, {1, 2, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawListMatch m = MatchDrawLists(List(c.before), List(c.after));
        // Only the length is compared, as the best match need not be unique: for 1 2 3 4 against 1
        // 3 2 4, keeping either the 2 or the 3 gives 3.
        EXPECT_EQ(CheckMatch(c.before, c.after, m), Lcs(c.before, c.after));
    }
    // Random edits of random lists with many repeats, against the slow count.
    std::mt19937 random(5);
    // The fixed seed repeats the same rounds on each run, so a reported round can be replayed.
    // Lists have 0 to 39 names out of six, with up to 7 edits.
    for (int round = 0; round < 300; ++round) {
        std::vector<int> a(static_cast<size_t>(random() % 40));
        for (int& x : a) x = static_cast<int>(random() % 6);
        std::vector<int> b = a;
        for (int edits = static_cast<int>(random() % 8); edits > 0; --edits) {
            // The test for empty avoids a remainder by zero; an empty list can still grow through
            // the insert at 0.
            const size_t at = b.empty() ? 0 : random() % b.size();
            switch (random() % 3) {
                case 0:
                    b.insert(b.begin() + static_cast<long>(at), static_cast<int>(random() % 6));
                    break;
                case 1:
                    if (!b.empty()) b.erase(b.begin() + static_cast<long>(at));
                    break;
                default:
                    if (!b.empty()) b[at] = static_cast<int>(random() % 6);
            }
        }
        DrawListMatch m = MatchDrawLists(List(a), List(b));
        ASSERT_EQ(CheckMatch(a, b, m), Lcs(a, b)) << "round " << round;
    }
}

TEST(DrawListDiff, AnyDifferenceInACommandUnmatchesIt) {
    std::vector<DrawCommand> before = List({1, 2, 3});
    std::vector<DrawCommand> after = before;
    after[1].clip = ClipBox{{0, 0}, {5, 5}};
    EXPECT_EQ(MatchDrawLists(before, after).oldIndex, (std::vector<int>{0, -1, 2}));
    after = before;
    after[1].text.push_back('a');
    EXPECT_EQ(MatchDrawLists(before, after).gone, (std::vector<size_t>{1}));
    after = before;
    // A thousandth of a pixel is enough: corners are compared without tolerance.
    after[2].corners[3].x += 0.001f;
    EXPECT_EQ(MatchDrawLists(before, after).gone, (std::vector<size_t>{2}));
}

TEST(DrawListDiff, PastTheEditLimitTheMiddleCountsAsChangedButTheEndsStayMatched) {
    const std::vector<int> a = {1, 2, 3, 4, 5, 6, 7, 8}, b = {1, 5, 4, 3, 2, 8};
    // The 1 and the 8 match from the ends inward. Between them, 2 to 7 against 5 4 3 2 share one
    // name at best, which takes 5 removals and 3 insertions, far over the limit of 2, so that
    // stretch is given up whole. Without the limit a third command would match.
    DrawListMatch m = MatchDrawLists(List(a), List(b), 2);
    EXPECT_EQ(m.oldIndex, (std::vector<int>{0, -1, -1, -1, -1, 7}));
    EXPECT_EQ(m.gone, (std::vector<size_t>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace quorvel
