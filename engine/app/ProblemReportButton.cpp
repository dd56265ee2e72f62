/*
 * A press only raises a request or, where no report can be made, writes the label at once; the
 * result arrives later, when Update sees the outcome count move.
 */
#include "engine/app/ProblemReportButton.h"

#include "engine/app/ProblemReports.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace uf {

UF_REGISTER(ProblemReportButton, Behaviour) {
    t.Field("label", &ProblemReportButton::label);
    t.Method("Report", &ProblemReportButton::Report);
}

void ProblemReportButton::Report() {
    if (ProblemReports::Available()) ProblemReports::Request();
    else if (label) label->text = "Reports are made in the game's window";
}

void ProblemReportButton::Update() {
    // Counts are compared, not texts.
    if (shown_ == ProblemReports::OutcomeCount()) return;
    shown_ = ProblemReports::OutcomeCount();
    if (label) label->text = ProblemReports::Outcome();
}

}  // namespace uf
