/*
 * Checks the text conversions by index, through the lookup the window's button uses. A chain takes
 * only the input, so the leet one depends on the shared LeetTable, which the fixture fills before
 * each test and drops afterwards.
 */
#include "transform/OutputKinds.h"

#include <gtest/gtest.h>

#include "transform/Leet.h"

namespace {

using namespace transform;

class OutputKinds : public testing::Test {
  protected:
    void SetUp() override {
        LeetTable = std::make_unique<TStringList>();
        LeetTable->setText("a A 4\ne E 3");
    }
    void TearDown() override { LeetTable.reset(); }

    // The lookup's result is dereferenced unchecked, so kind must be a valid index.
    static Text outputOf(int kind, const Text& input) { return outputKindAt(kind)->chain(input); }
};

TEST_F(OutputKinds, EachKindRunsItsChain) {
    // In kind 2 the space counts too: it is at index 7, so the d at 8 stays lowercase.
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
        EXPECT_EQ(outputOf(c.kind, c.input), c.output) << "kind " << c.kind;
        EXPECT_EQ(outputOf(c.kind, c.input), outputOf(c.kind, c.input));
    }
}

TEST_F(OutputKinds, AnEmptyInputGivesAnEmptyOutputForEveryKind) {
    for (const OutputKind& kind : outputKinds) {
        EXPECT_EQ(kind.chain(""), Text()) << kind.name;
    }
}

TEST_F(OutputKinds, AnIndexThatNamesNoKindHasNone) {
    const int past = static_cast<int>(outputKinds.size());
    for (int kind : {-1, -2, past, past + 1, 1000}) {
        EXPECT_EQ(outputKindAt(kind), nullptr) << "kind " << kind;
    }
    for (int kind = 0; kind < past; ++kind) {
        // Comparing addresses demands the table's own element, not a copy.
        EXPECT_EQ(outputKindAt(kind), &outputKinds[static_cast<std::size_t>(kind)]);
    }
}

TEST_F(OutputKinds, TheLeetKindWithAnEmptyTableEmptiesTheOutput) {
    // The table is empty, not null: without rules even characters that no rule names vanish.
    LeetTable = std::make_unique<TStringList>();
    EXPECT_EQ(outputOf(3, "anything"), Text());
}

}  // namespace
