// The answers pane of the Linux program: Find, Clear and the pane's bound.
#include "tests/e2e/AnswersPaneScenarios.h"

namespace
{
class AnswersPaneRealInput : public AnswersPaneScenarios
{
protected:
    // The flood takes the pane some 15 s to show, longer on a busy machine.
    AnswersPaneRealInput() : AnswersPaneScenarios(std::make_unique<NativeLauncher>(), 1, 120000) {}
};
} // namespace

TEST_F(AnswersPaneRealInput, FindSelectsEachMatchInTurnAndCtrlCCopiesTheLastFound)
{
    FindSelectsEachMatchInTurnAndCtrlCCopiesTheLastFound();
}

TEST_F(AnswersPaneRealInput, ClearAnswersEmptiesThePaneAndTheNextAnswerStartsAFreshOne)
{
    ClearAnswersEmptiesThePaneAndTheNextAnswerStartsAFreshOne();
}

TEST_F(AnswersPaneRealInput, FloodPastTheBoundKeepsTheNewestLinesUnderOneNote)
{
    FloodPastTheBoundKeepsTheNewestLinesUnderOneNote();
}
