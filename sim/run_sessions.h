// run's side of the host's sessions: every save written as the host writes it, to saved-N.scn in the
// output folder (N from 1, in the order of the saves, a resume's own save included), and the
// timeline's session lines. The implicit start of the first session has no line; a start that resumes
// a saved file (run --resume) has one.
#pragma once

#include "action_driver.h"
#include "scenario.h"
#include "timeline.h"

#include <string>

class RunSessions {
public:
    // outDir: absolute; empty writes nothing.
    RunSessions(Timeline* timeline, const std::string& outDir) : timeline_(timeline), outDir_(outDir) {}
    // The run resumes a saved file: said at the start.
    void TellResumedStart(const Scenario& scenario);
    // What a session action did at the run's time now: the save written, the lines told. False and
    // why when the save could not be written or the next session did not start.
    bool Tell(const Action& action, const ActionOutcome& outcome, double now, std::string* error);

private:
    bool WriteSave(const std::string& text, std::string* name, std::string* error);
    std::string NewSession(const Action& action) const;

    Timeline* timeline_;
    std::string outDir_;
    int saves_ = 0;
};

// "saved-3.scn": the name of the nth save (from 1).
std::string SavedFileName(int n);
