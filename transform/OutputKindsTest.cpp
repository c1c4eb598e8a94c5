/*
 * Runs the output kinds by index against a small leet table built in memory, so that no table file
 * is needed. The fixture installs that table in the global LeetTable before each test and removes
 * it afterwards, which keeps one test's table from reaching the next.
 */
#include "OutputKinds.h"

#include <gtest/gtest.h>

#include "Leet.h"

namespace {

using namespace transform;

class OutputKinds : public testing::Test {
  protected:
    void SetUp() override {
        LeetTable = std::make_unique<TStringList>();
        // In each line the keys are bytes 1 and 3 and the replacement starts at byte 5, so "Beat"
        // becomes "B34t".
        LeetTable->setText("a A 4\ne E 3");
    }
    void TearDown() override { LeetTable.reset(); }
};

TEST_F(OutputKinds, EachKindRunsItsChain) {
    struct Case {
        int kind;
        Text input, output;
    } cases[] = {
        {0, "sizefun", "sIzEfUn"},
        {1, "Backward", "drawkcaB"},
        {1, "Hello", "olleH"},
        // reversal gives 'nuFeziS drawkcaB'; the alternation then counts in that text
        {2, "Backward SizeFun", "nUfEzIs dRaWkCaB"},
        {3, "Beat", "B34t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outputOfKind(c.kind, c.input), c.input.empty() ? "" : c.output)
            << "kind " << c.kind;
        EXPECT_EQ(outputOfKind(c.kind, c.input), outputOfKind(c.kind, c.input));
    }
}

TEST_F(OutputKinds, AnEmptyInputGivesAnEmptyOutputForEveryKind) {
    for (int kind = 0; kind < OutputKindCount; ++kind) {
        EXPECT_EQ(outputOfKind(kind, ""), Text()) << "kind " << kind;
    }
}

TEST_F(OutputKinds, AnIndexThatNamesNoKindYieldsNothing) {
    // 4 is the first index past the four kinds.
    for (int kind : {-1, 4, -2, 1000}) {
        EXPECT_FALSE(outputOfKind(kind, "input").has_value()) << "kind " << kind;
        EXPECT_FALSE(isOutputKind(kind));
    }
}

TEST_F(OutputKinds, TheLeetKindWithAnEmptyTableEmptiesTheOutput) {
    LeetTable = std::make_unique<TStringList>();
    // The kind exists, so the result is a present but empty text, unlike the missing value for an
    // unknown index.
    EXPECT_EQ(outputOfKind(3, "anything"), Text());
}

}  // namespace
