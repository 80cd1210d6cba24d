// The answers pane of the Windows program under Wine. Its edit control
// counts each line end as two positions where the pane's text has one
// character, so the matches and the trimmed lines stand below line ends.
#include "tests/e2e/AnswersPaneScenarios.h"

namespace
{
class WineAnswersPane : public AnswersPaneScenarios
{
protected:
    // The flood takes the pane one to two minutes to show under Wine, longer
    // on a busy machine.
    WineAnswersPane() : AnswersPaneScenarios(std::make_unique<WineLauncher>(), 2, 420000) {}
};
} // namespace

TEST_F(WineAnswersPane, FindSelectsEachMatchInTurnAndCtrlCCopiesTheLastFound)
{
    FindSelectsEachMatchInTurnAndCtrlCCopiesTheLastFound();
}

TEST_F(WineAnswersPane, ClearAnswersEmptiesThePaneAndTheNextAnswerStartsAFreshOne)
{
    ClearAnswersEmptiesThePaneAndTheNextAnswerStartsAFreshOne();
}

TEST_F(WineAnswersPane, FloodPastTheBoundKeepsTheNewestLinesUnderOneNote)
{
    FloodPastTheBoundKeepsTheNewestLinesUnderOneNote();
}
