// [[at]] session: the host's sessions as a scenario drives them. `session = "save"` is a quicksave;
// "resume" saves, ends the session and resumes that save in a new one; "restart" ends it and starts the
// scenario's own vessels afresh. `display = false` (resume, restart only) has the new session open no
// display of the mode, as when the pilot had another mode on screen at the save.
#include "scenario_toml.h"

void ReadSession(const std::string&, const toml::node& n, const toml::table& t, Action* a) {
    a->kind = ActionKind::Session;
    const std::string change = OneOf(Text(n, "session"), {"save", "resume", "restart"});
    if (change.empty()) Fail(n, "session must be \"save\", \"resume\" or \"restart\"");
    a->session = change == "save" ? SessionChange::Save : change == "resume" ? SessionChange::Resume
                                                                             : SessionChange::Restart;
    if (auto d = t.get("display")) {
        if (a->session == SessionChange::Save)
            Fail(*d, "display goes with session = \"resume\" or \"restart\": a save opens and closes nothing");
        a->display = Flag(*d, "display");
    }
}
