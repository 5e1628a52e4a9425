// [[at]] session: its values, its display key, and the timeline checked across the sessions it makes.
#include "scenario_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string VESSELS = "[run]\nduration = 10.0\n"
                            "[[vessel]]\nname = \"A\"\ndry_mass = 100.0\nmain = { count = 1, thrust = 10.0, isp = 100.0 }\n"
                            "[[vessel]]\nname = \"B\"\ndry_mass = 100.0\n";   // lines 1 to 9

// Puts the case's text after VESSELS and leaves the Scenario as the caller prepared it, which the
// resumed-run test needs because it sets fields before reading.
bool Read(const std::string& text, Scenario* s, std::string* error) {
    return ReadScenarioText(VESSELS + text, "s.toml", "/", s, error);
}

// Without a display key, display comes out true, for a save as well. The description is built from
// the stored change, so "RESTART" is described as "session restart", and a suffix is added when
// display is false.
TEST(SessionAction, GoodValues) {
    struct Case {
        const char* at;
        SessionChange change;
        bool display;
        const char* described;
    } cases[] = {
        {"session = \"save\"", SessionChange::Save, true, "session save"},
        {"session = \"resume\"", SessionChange::Resume, true, "session resume"},
        {"session = \"restart\"", SessionChange::Restart, true, "session restart"},
        {"session = \"Resume\"", SessionChange::Resume, true, "session resume"},   // named values in any case
        {"session = \"RESTART\"", SessionChange::Restart, true, "session restart"},
        {"session = \"resume\"\ndisplay = false", SessionChange::Resume, false, "session resume (no display)"},
        {"session = \"restart\"\ndisplay = false", SessionChange::Restart, false, "session restart (no display)"},
        {"session = \"resume\"\ndisplay = true", SessionChange::Resume, true, "session resume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        Scenario s;
        std::string error;
        ASSERT_TRUE(Read(std::string("[[at]]\nt = 2.0\n") + c.at + "\n", &s, &error)) << error;
        ASSERT_EQ(s.actions.size(), 1u);
        const Action& a = s.actions[0];
        EXPECT_EQ(a.kind, ActionKind::Session);
        EXPECT_EQ(a.session, c.change);
        EXPECT_EQ(a.display, c.display);
        // The action keeps the line of its [[at]] header, the first after the nine of VESSELS, not
        // that of its session key.
        EXPECT_EQ(a.line, 10);
        EXPECT_EQ(DescribeAction(a), c.described);
    }
}

TEST(SessionAction, BadValuesAreRefusedAtTheirLine) {
    struct Case {
        const char* what;
        std::string at;   // from line 10 on
        const char* error;
    } cases[] = {
        {"an unknown change", "[[at]]\nt = 1\nsession = \"quit\"\n",
         "s.toml:12: session must be \"save\", \"resume\" or \"restart\""},
        {"an empty change", "[[at]]\nt = 1\nsession = \"\"\n", "s.toml:12: session must be \"save\", \"resume\" or \"restart\""},
        {"a number", "[[at]]\nt = 1\nsession = 1\n", "s.toml:12: session must be a text"},
        {"a flag", "[[at]]\nt = 1\nsession = true\n", "s.toml:12: session must be a text"},
        {"display with a save", "[[at]]\nt = 1\nsession = \"save\"\ndisplay = false\n",
         "s.toml:13: display goes with session = \"resume\" or \"restart\""},
        {"display that is no flag", "[[at]]\nt = 1\nsession = \"resume\"\ndisplay = \"no\"\n",
         "s.toml:13: display must be true or false"},
        {"display with another action", "[[at]]\nt = 1\nkey = \"R/S\"\ndisplay = false\n", "s.toml:13: display goes with session"},
        {"session beside another action", "[[at]]\nt = 1\nkey = \"R/S\"\nsession = \"save\"\n",
         "one action per [[at]]: both key and session"},
        {"after the run's end", "[[at]]\nt = 11\nsession = \"save\"\n", "s.toml:11: t 11 is outside 0 to 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        std::string error;
        EXPECT_FALSE(Read(c.at, &s, &error));
        // The expected text may stand anywhere in the error, which lets the case with two actions
        // leave out the line number.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// What a session does to the vessel list and the display, as the timeline is checked: a restart brings
// the scenario's own vessels back, a resume keeps the list as it was saved; a session without a display
// takes no key, button or frame and no check of the page until a later session opens one.
TEST(SessionAction, TheTimelineIsCheckedAcrossSessions) {
    const std::string addC = "[[at]]\nt = 1\nadd = { name = \"C\", dry_mass = 1.0 }\n";   // lines 10 to 12
    struct Case {
        const char* what;
        std::string at;
        const char* error;   // "" when valid
    } cases[] = {
        {"a vessel added stays over a resume", addC + "[[at]]\nt = 2\nsession = \"resume\"\n[[at]]\nt = 3\nfocus = \"C\"\n", ""},
        {"a vessel added is gone after a restart",
         addC + "[[at]]\nt = 2\nsession = \"restart\"\n[[at]]\nt = 3\nfocus = \"C\"\n", "s.toml:16: no vessel named 'C' at t=3"},
        {"a vessel removed is back after a restart",
         "[[at]]\nt = 1\nremove = \"B\"\n[[at]]\nt = 2\nsession = \"restart\"\n[[at]]\nt = 3\nfocus = \"B\"\n", ""},
        {"a vessel removed stays gone over a resume",
         "[[at]]\nt = 1\nremove = \"B\"\n[[at]]\nt = 2\nsession = \"resume\"\n[[expect]]\nt = 3\nvessel = \"B\"\nplays = 0\n",
         "s.toml:16: no vessel named 'B' at t=3"},
        {"a key without a display",
         "[[at]]\nt = 1\nsession = \"resume\"\ndisplay = false\n[[at]]\nt = 2\nkey = \"R/S\"\n",
         "s.toml:14: a key at t=2 needs the display, and the session of line 10 opened none"},
        {"a button without a display",
         "[[at]]\nt = 1\nsession = \"restart\"\ndisplay = false\n[[at]]\nt = 2\nbutton = 0\n",
         "s.toml:14: a button at t=2 needs the display"},
        {"a frame without a display",
         "[[at]]\nt = 1\nsession = \"resume\"\ndisplay = false\n[[at]]\nt = 2\nframe = \"x\"\n", "s.toml:14: a frame at t=2"},
        {"the page's state without a display",
         "[[at]]\nt = 1\nsession = \"resume\"\ndisplay = false\n[[expect]]\nt = 2\nstate = \"setup\"\n",
         "s.toml:14: an expectation of the page at t=2 needs the display"},
        {"levels, sounds and entries without a display",
         "[[at]]\nt = 1\nsession = \"resume\"\ndisplay = false\n[[at]]\nt = 1.5\ntype = \"3\"\n"
         "[[expect]]\nt = 2\nvessel = \"A\"\nlevel = { value = 0.0 }\nplays = 0\ninput_box = \"none\"\n", ""},
        {"the page after a later session opens the display",
         "[[at]]\nt = 1\nsession = \"resume\"\ndisplay = false\n[[at]]\nt = 2\nsession = \"resume\"\n"
         "[[at]]\nt = 3\nkey = \"R/S\"\n[[expect]]\nt = 4\nstate = \"setup\"\n", ""},
        {"a save opens and closes nothing",
         "[[at]]\nt = 1\nsession = \"save\"\n[[at]]\nt = 2\nkey = \"R/S\"\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        std::string error;
        const bool ok = Read(c.at, &s, &error);
        // An empty expected error means the text must be accepted, so this comparison also catches
        // a valid case that is refused.
        EXPECT_EQ(ok, c.error[0] == '\0') << error;
        if (!ok) {
            // Compares the start of the error, which pins the line number but allows an
            // expectation to stop early, as "s.toml:14: a frame at t=2" does. For a case meant to
            // be valid the prefix is empty and this passes; the check above has already failed it.
            EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
        }
    }
}

// run --resume: the actions are checked against the saved vessels up to a restart, and against the
// scenario's own after it.
TEST(SessionAction, AResumedRunIsCheckedAgainstTheSavedVessels) {
    // Stands for what a saved session holds. Its name differs from A and B, so a lookup shows
    // which vessel list the check was using.
    VesselDef saved;
    saved.desc.name = "Saved";
    saved.desc.dryMass = 1.0;
    struct Case {
        const char* what;
        std::string at;
        const char* error;
    } cases[] = {
        {"a saved vessel", "[[at]]\nt = 1\nfocus = \"Saved\"\n", ""},
        {"a vessel of the scenario only", "[[at]]\nt = 1\nfocus = \"A\"\n",
         "s.toml:10: no vessel named 'A' at t=1 (the run resumes /x/saved-1.scn)"},
        {"the scenario's vessels after a restart", "[[at]]\nt = 1\nsession = \"restart\"\n[[at]]\nt = 2\nfocus = \"A\"\n", ""},
        {"the saved vessels are gone after a restart",
         "[[at]]\nt = 1\nsession = \"restart\"\n[[at]]\nt = 2\nfocus = \"Saved\"\n",
         "s.toml:13: no vessel named 'Saved' at t=2 (the run resumes /x/saved-1.scn)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        // These three fields are input to the reader and must be set before the call, since the
        // timeline is checked during the read.
        s.resumeFile = "/x/saved-1.scn";
        s.resumeText = "text";
        s.resumed = {saved};
        std::string error;
        const bool ok = Read(c.at, &s, &error);
        EXPECT_EQ(ok, c.error[0] == '\0') << error;
        if (!ok) {
            // The whole message is compared here, so the note about the resumed file at its end is
            // checked too.
            EXPECT_EQ(error, c.error);
            continue;
        }
        // Reading must fill in the scenario without clearing what the caller set: the file name,
        // its text and the saved vessels are all still there afterwards.
        EXPECT_EQ(s.resumeFile, "/x/saved-1.scn");
        EXPECT_EQ(s.resumeText, "text");
        ASSERT_EQ(s.resumed.size(), 1u);
        // The saved vessel is not merged into this list, which holds just A and B from the text.
        EXPECT_EQ(s.vessels.size(), 2u);   // the scenario's own, for a restart
    }
}

}  // namespace
