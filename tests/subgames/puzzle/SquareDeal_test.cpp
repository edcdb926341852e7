// The deal: draws by position in row order, refusals, every board solvable,
// and a deal that ends whatever the numbers.
#include "subgames/puzzle/SquareDeal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/time/ScriptedRandom.h"

namespace {

using Board = std::vector<std::int16_t>;

Board Deal(std::int16_t n, std::vector<float> draws)
{
    platform::ScriptedRandom random(std::move(draws));
    return DealSquareBoard(n, random);
}

// Counted pair by pair, apart from the deal's own way of telling.
bool EvenPermutation(const Board& board)
{
    int inversions = 0;
    for (std::size_t i = 0; i + 1 < board.size(); ++i)
        for (std::size_t j = i + 1; j + 1 < board.size(); ++j)
            inversions += board[i] > board[j] ? 1 : 0;
    return inversions % 2 == 0;
}

TEST(SquareDeal, EachPositionDrawsUntilAPieceStillToDealComes)
{
    // 0 gives piece 1; 0.05 gives 1 again and is refused; 0.9 gives 8.
    EXPECT_EQ(Deal(3, {0, 0.05F, 0.9F, 0.125F, 0.25F, 0.375F, 0.5F, 0.625F, 0.75F}),
              (Board{1, 8, 2, 3, 4, 5, 6, 7, 0}));
}

TEST(SquareDeal, AnOddDealHasItsFirstTwoPiecesSwapped)
{
    // Drawn 3 2 1 4 5 6 7 8: three pairs out of order.
    EXPECT_EQ(Deal(3, {0.25F, 0.125F, 0, 0.375F, 0.5F, 0.625F, 0.75F, 0.875F}), (Board{2, 3, 1, 4, 5, 6, 7, 8, 0}));
    // Drawn 2 1 3: one pair out of order.
    EXPECT_EQ(Deal(2, {0.4F, 0}), (Board{1, 2, 3, 0}));
}

TEST(SquareDeal, EveryBoardHoldsEachPieceOnceAndCanBeSolved)
{
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<float>(state >> 8) / 16777216.0F;
    };
    for (std::int16_t n : {std::int16_t{2}, std::int16_t{3}, std::int16_t{4}, std::int16_t{5}})
        for (int deal = 0; deal < 50; ++deal) {
            std::vector<float> draws(400);
            for (float& draw : draws)
                draw = next();
            const Board board = Deal(n, draws);
            SCOPED_TRACE(::testing::Message() << n << " by " << n << ", deal " << deal);
            ASSERT_EQ(board.size(), static_cast<std::size_t>(n * n));
            EXPECT_EQ(board.back(), 0);
            std::vector<bool> seen(board.size(), false);
            for (std::size_t p = 0; p + 1 < board.size(); ++p) {
                ASSERT_GE(board[p], 1);
                ASSERT_LT(board[p], n * n);
                EXPECT_FALSE(seen[static_cast<std::size_t>(board[p])]);
                seen[static_cast<std::size_t>(board[p])] = true;
            }
            EXPECT_TRUE(EvenPermutation(board));
        }
}

TEST(SquareDeal, NumbersThatNeverHitAFreePieceStillEndTheDeal)
{
    // Every draw gives piece 1: after a thousand refusals the lowest piece
    // still to deal is taken.
    EXPECT_EQ(Deal(3, {0.1F}), (Board{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    // The largest draw below 1, times 35 in single precision, rounds to 35:
    // it still names the last piece of a 6 by 6 board.
    Board expected = {35};
    for (std::int16_t k = 1; k <= 34; ++k)
        expected.push_back(k);
    expected.push_back(0);
    EXPECT_EQ(Deal(6, {0.99999994F}), expected);
}

}  // namespace
