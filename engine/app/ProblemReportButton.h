#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Text;

// The pause screen's "Report a problem": asks the window for a problem report and shows where it
// went (or why it could not be made) on its label.
class ProblemReportButton : public Behaviour {
    UF_OBJECT(ProblemReportButton)
public:
    Ref<Text> label;

    void Report();
    void Update() override;

private:
    int shown_ = 0;
};

}  // namespace uf
