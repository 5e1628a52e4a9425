// Sessions as the host runs them: what a start, an end, a save, a resume and a deletion call of a
// loaded module, in which order, and what the vessels are afterwards.
#include "host_fixture.h"
#include "test_plugin_record.h"

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Call = TestPluginRecord::Call;
// The kinds are held as int, so a braced list of them compares directly with what KindsFrom
// returns.
constexpr int OPEN = TestPluginRecord::OPEN_VIEWPORT;
constexpr int CLOSE = TestPluginRecord::CLOSE_VIEWPORT;
constexpr int DELETE = TestPluginRecord::DELETE_VESSEL;
constexpr int SAVE = TestPluginRecord::SAVE_STATE;
constexpr int LOAD = TestPluginRecord::LOAD_STATE;
constexpr int DISPLAY_GONE = TestPluginRecord::DISPLAY_DESTROYED;

// The test module's block as its opcSaveState writes it.
const char PLUGIN_BLOCK[] = "BEGIN_host_test_plugin\n  TEXT kept as text\n  COUNT 42\n  VALUE 2.5\nEND\n";

// Each test runs with the test module already loaded and reads the module's side of the story
// through record. Nothing in the log is cleared between the steps of a test, so a test notes
// callCount first and looks only at what came after.
class SessionsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        std::string error;
        module = host::LoadModule(HOST_TEST_PLUGIN, &error);
        ASSERT_NE(module, nullptr) << error;
        // RTLD_NOLOAD hands out the library only if it is already resident, so the record found
        // below is the one of the copy the host loaded. If the host had not loaded it, the handle
        // would be null and the test would stop here.
        void* h = dlopen(HOST_TEST_PLUGIN, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(h, nullptr);
        record = reinterpret_cast<TestPluginRecordFn>(dlsym(h, "TestPluginRecordOf"))();
        // This gives back only the reference taken by the dlopen above. The one that made the
        // library resident remains, so record stays usable.
        dlclose(h);
        record->setLevelOnStep = false;   // the levels are the test's
    }
    void TearDown() override {
        // The module unloaded is whichever one the member holds by now. A test that swaps modules
        // must store the new one there, and the module goes before the base fixture is torn down.
        host::UnloadModule(module);
        HostTest::TearDown();
    }

    // The kinds of the calls the module logged from entry from on.
    std::vector<int> KindsFrom(int from) const {
        // The value of callCount taken before an action serves as from; if the action logged
        // nothing, the list is empty.
        std::vector<int> kinds;
        for (int i = from; i < record->callCount; ++i) kinds.push_back(record->calls[i].kind);
        return kinds;
    }
    // Needs at least one logged call: with callCount at 0 the index would be -1.
    const Call& Last() const { return record->calls[record->callCount - 1]; }

    // The vessels stand in the order of the names, so Fleet({"A", "B"}) puts B at VesselAt(1).
    static host::Scenario Fleet(const std::vector<std::string>& names) {
        std::vector<host::VesselDesc> descs;
        for (const std::string& n : names) descs.push_back(Desc(n));
        return host::ScenarioOf(descs);
    }

    // The names are taken in list order, so comparing them checks the position of each vessel as
    // well as its presence.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < host::VesselCount(); ++i) names.push_back(host::NameOf(host::VesselAt(i)));
        return names;
    }

    // Loaded in SetUp and unloaded in TearDown; it may be replaced in between.
    host::Module* module = nullptr;
    TestPluginRecord* record = nullptr;
};

TEST_F(SessionsTest, TheModulesNameIsItsFilesWithoutTheExtension) {
    EXPECT_EQ(host::ModuleName(module), "host_test_plugin");
    EXPECT_EQ(host::ModuleName(nullptr), "");
}

// A start: the vessels exist, then each block of the module goes to its opcLoadState, then the
// viewport opens. Only the module's own blocks are its.
TEST_F(SessionsTest, AStartLoadsEachBlockOfTheModuleOnceTheVesselsExistThenOpensTheViewport) {
    // Two vessels without items of their own, which is why each logged call below must see a
    // vesselCount of 2.
    const std::string ships = "BEGIN_SHIPS\nVESSEL A\nEND\nVESSEL B\nEND\nEND_SHIPS\n";
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> kinds;
        std::vector<std::string> lines;   // all the module read with true
    };
    const Case cases[] = {
        {"no block", ships, {OPEN}, {}},
        {"another module's block only", ships + "BEGIN_Other\n  X 1\nEND\n", {OPEN}, {}},
        {"its block, before the ships", std::string("BEGIN_host_test_plugin\n  A 1\n  B two ; note\nEND\n") + ships,
         {LOAD, OPEN}, {"A 1", "B two"}},
        {"two blocks of its, in the file's order", ships + "BEGIN_host_test_plugin\nA\nEND\nBEGIN_host_test_plugin\nB\nEND\n",
         {LOAD, LOAD, OPEN}, {"A", "B"}},
        {"its block up to the end of the file", ships + "BEGIN_host_test_plugin\n  A\n  BEGIN_SHIPS", {LOAD, OPEN},
         {"A", "BEGIN_SHIPS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The session of the case before is still running and would make the next ResumeSession
        // fail. Reset ends it without calling the module and leaves the module loaded.
        host::Reset();
        // With the log rewound, index 0 is the first call of this case, and Last() is the
        // viewport's opening, because the kinds of every case end in OPEN.
        record->callCount = 0;
        record->linesRead = 0;
        std::string error;
        ASSERT_TRUE(host::ResumeSession(c.text, &error, host::Viewport{1024, 768, true})) << error;
        EXPECT_EQ(KindsFrom(0), c.kinds);
        EXPECT_EQ(record->linesRead, static_cast<int>(c.lines.size()));
        // The record keeps the text of no more than LINES lines, while linesRead has already been
        // compared in full.
        for (size_t i = 0; i < c.lines.size() && i < TestPluginRecord::LINES; ++i) EXPECT_EQ(record->lines[i], c.lines[i]);
        // Even where the block stands before BEGIN_SHIPS in the text, its load must see both
        // vessels: the order of the calls does not follow the order of the file.
        for (int i = 0; i < record->callCount; ++i) {
            EXPECT_EQ(record->calls[i].vesselCount, 2);
            EXPECT_EQ(record->calls[i].simTime, 0.0);
        }
        const Call& open = Last();
        EXPECT_EQ(open.argument, host::RenderWindow());
        EXPECT_EQ(open.width, 1024u);
        EXPECT_EQ(open.height, 768u);
        EXPECT_EQ(open.fullscreen, 1);
    }
}

// The stream is the file's own: the module's reader stops at END, and a module that reads on gets the
// next line of the file. A line is as long as it is.
TEST_F(SessionsTest, TheModulesReaderStopsAtItsEndInTheFile) {
    // The long line has a blank behind it that must be trimmed, giving a length of exactly 5000.
    // The block's end is in lower case, indented and followed by a comment, and still has to count
    // as END.
    const std::string text =
        "BEGIN_host_test_plugin\n A\n" + std::string(5000, 'x') + " \n end ; the block's\nBEGIN_Other\nEND\n";
    ASSERT_TRUE(host::ResumeSession(text, nullptr));
    EXPECT_EQ(record->linesRead, 2);
    EXPECT_EQ(record->lineLengths[1], 5000u);
    // The closing line itself is handed over too, with the false, trimmed and without its comment.
    // It is not among the 2 lines counted in linesRead.
    EXPECT_STREQ(record->lastLine, "end");
    EXPECT_TRUE(record->moreAfterEnd);
    EXPECT_STREQ(record->lineAfterEnd, "BEGIN_Other");
}

// The end: "Current state" saved while everything exists, the displays freed while the vessels still
// exist, then the vessels, and only then the viewport closed. No deletion is announced and nothing is
// sent to a display.
TEST_F(SessionsTest, AnEndSavesThenFreesDisplaysThenVesselsThenClosesTheViewport) {
    ASSERT_TRUE(host::StartSession(Fleet({"A", "B", "C"})));
    host::Display* left = host::OpenDisplay(record->modeId, 240, 200);
    host::Display* right = host::OpenDisplay(record->modeId, 240, 200, host::VesselAt(2));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Moves the clock off 0, so that the save can be seen to happen at 1.5, before anything of the
    // session is reset.
    host::Step(1.5);
    const int from = record->callCount;
    const int messages = record->messageCount;

    const std::string saved = host::EndSession();
    EXPECT_EQ(KindsFrom(from), (std::vector<int>{SAVE, DISPLAY_GONE, DISPLAY_GONE, CLOSE}));
    // Freeing the vessels logs no call of its own, so its place in the order shows only in the
    // counts: 3 vessels at the save and at both display frees, then 0 when the viewport closes.
    const Call* calls = record->calls + from;
    EXPECT_EQ(calls[0].vesselCount, 3);
    EXPECT_EQ(calls[0].displaysLive, 2);
    EXPECT_EQ(calls[0].simTime, 1.5);
    EXPECT_EQ(calls[1].vesselCount, 3);
    EXPECT_EQ(calls[2].vesselCount, 3);
    EXPECT_EQ(calls[3].vesselCount, 0);
    EXPECT_EQ(calls[3].displaysLive, 0);
    EXPECT_EQ(record->messageCount, messages);
    EXPECT_NE(saved.find(PLUGIN_BLOCK), std::string::npos) << saved;

    EXPECT_FALSE(host::InSession());
    EXPECT_EQ(host::VesselCount(), 0);
    EXPECT_EQ(host::Focus(), nullptr);
    EXPECT_EQ(host::DisplayObject(left), nullptr);
    // Nothing runs to end.
    EXPECT_EQ(host::EndSession(), "");
    // The second EndSession returned an empty text and must not have reached the module either:
    // the count still stands at the four calls of the first end.
    EXPECT_EQ(record->callCount, from + 4);
}

TEST_F(SessionsTest, AnEndClosesAPendingInputBoxWithoutItsCallback) {
    ASSERT_TRUE(host::StartSession(Fleet({"A"})));
    // The module opens the box itself during a step, so the flag has no effect until the Step
    // below.
    record->openBoxOnStep = true;
    host::Step(0.1);
    ASSERT_TRUE(host::InputBoxOpen());
    host::EndSession();
    EXPECT_FALSE(host::InputBoxOpen());
}

TEST_F(SessionsTest, AQuickSaveWritesWhatAnEndWouldAndTheSessionGoesOn) {
    ASSERT_TRUE(host::StartSession(Fleet({"A", "B"})));
    host::Display* d = host::OpenDisplay(record->modeId, 240, 200);
    // Gives the save a level to write: thruster 0 of the hover group at 0.5 becomes the line
    // "THLEVEL HOVER 0 0.5" looked for below.
    host::SetThrusterLevelAsPilot(host::VesselAt(1), THGROUP_HOVER, 0, 0.5);
    host::Step(2.0);
    const int from = record->callCount;

    const std::string saved = host::QuickSave();
    EXPECT_EQ(KindsFrom(from), (std::vector<int>{SAVE}));
    EXPECT_NE(saved.find(PLUGIN_BLOCK), std::string::npos) << saved;
    EXPECT_NE(saved.find("  THLEVEL HOVER 0 0.5\n"), std::string::npos) << saved;
    EXPECT_TRUE(host::InSession());
    EXPECT_EQ(host::VesselCount(), 2);
    EXPECT_NE(host::DisplayObject(d), nullptr);

    const std::string path = ::testing::TempDir() + "sessions_test_quicksave.scn";
    std::string error;
    // This is a second save of the same state, not a copy of the first text. That both agree shows
    // that saving changes nothing that is saved.
    ASSERT_TRUE(host::QuickSaveToFile(path, &error)) << error;
    // Opened as binary so that the file is compared byte for byte, line breaks included.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(), saved);
    std::remove(path.c_str());
    // A save to a folder that does not exist must return false and name the path in the error.
    EXPECT_FALSE(host::QuickSaveToFile("/nonexistent/folder/x.scn", &error));
    EXPECT_NE(error.find("/nonexistent/folder/x.scn"), std::string::npos) << error;

    EXPECT_EQ(host::EndSession(), saved);   // nothing changed in between
}

// A resume: every vessel as it was at the save, engines that were firing firing again, the focus, the
// date going on, the clock at 0; the module's block read back as it was written.
TEST_F(SessionsTest, AResumeBringsBackEveryVesselWithItsLevelsAndTheModulesBlock) {
    host::Scenario start;
    host::ScenarioVessel ship;
    ship.desc = rider_test::VesselDescOf("Ship One", {2, 20000.0, 3100.0}, 800.0, 1200.0, 0.9);
    ship.desc.groups.push_back({THGROUP_HOVER, 1, 500.0, 2900.0});
    // Thrusters are numbered through all entries of a group: the first entry gives MAIN 0 and 1 at
    // 20000 N, and this one becomes MAIN 2 at 1000 N with its own isp.
    ship.desc.groups.push_back({THGROUP_MAIN, 1, 1000.0, 1000.0 / 3.0});   // a third main thruster, another kind
    start.vessels.push_back(ship);
    start.vessels.push_back(host::ScenarioOf({Desc("Other")}).vessels[0]);
    // Not the first vessel, so a resume that fell back to index 0 would be noticed.
    start.focus = 1;
    start.mjd = 60000.25;
    ASSERT_TRUE(host::StartSession(start));
    host::Vessel* s = host::VesselAt(0);
    host::SetThrusterLevelAsPilot(s, THGROUP_MAIN, 0, 1.0);
    // A tenth of 1000 N, which is the 100 N term in the flow worked out further down; HOVER at a
    // quarter of 500 N gives the 125 N term.
    host::SetThrusterLevelAsPilot(s, THGROUP_MAIN, 2, 0.1);
    host::SetThrusterLevelAsPilot(s, THGROUP_HOVER, 0, 0.25);
    // Together 3.7 s at about 7.55 kg/s, so some 27.9 kg of the 800 are gone and the tank is far
    // from dry. The results are not round numbers, and the exact comparisons after the resume hold
    // only if the save writes enough digits to restore each double.
    host::Step(3.0);
    host::Step(0.7);
    const double propellant = host::PropellantMass(s), deltaV = host::DeltaV(s), impulse = host::ThrustImpulse(s);
    // Read before the end, because the resumed session must begin at this very date although its
    // clock begins at 0.
    const double mjd = host::Mjd();
    const std::string saved = host::EndSession();
    const int from = record->callCount;

    std::string error;
    ASSERT_TRUE(host::ResumeSession(saved, &error)) << error << "\n" << saved;
    EXPECT_EQ(KindsFrom(from), (std::vector<int>{LOAD, OPEN}));
    ASSERT_EQ(record->linesRead, 3);
    // These are the inner lines of PLUGIN_BLOCK without their indentation, which the reader trims.
    EXPECT_STREQ(record->lines[0], "TEXT kept as text");
    EXPECT_STREQ(record->lines[1], "COUNT 42");
    EXPECT_STREQ(record->lines[2], "VALUE 2.5");

    ASSERT_EQ(Names(), (std::vector<std::string>{"Ship One", "Other"}));
    host::Vessel* back = host::VesselAt(0);
    EXPECT_EQ(host::Focus(), host::VesselAt(1));
    EXPECT_EQ(host::SimTime(), 0.0);
    EXPECT_EQ(host::Mjd(), mjd);
    EXPECT_EQ(host::ThrusterCount(back, THGROUP_MAIN), 3);
    EXPECT_EQ(host::ThrusterCount(back, THGROUP_HOVER), 1);
    EXPECT_EQ(host::ThrusterLevel(back, THGROUP_MAIN, 0), 1.0);
    EXPECT_EQ(host::ThrusterLevel(back, THGROUP_MAIN, 1), 0.0);
    EXPECT_EQ(host::ThrusterLevel(back, THGROUP_MAIN, 2), 0.1);
    EXPECT_EQ(host::ThrusterLevel(back, THGROUP_HOVER, 0), 0.25);
    EXPECT_EQ(host::PropellantMass(back), propellant);
    EXPECT_EQ(host::DeltaV(back), deltaV);
    EXPECT_EQ(host::ThrustImpulse(back), impulse);
    EXPECT_EQ(host::TotalMass(back), 1200.0 + propellant);
    // No engine of the second vessel was ever lit, so its tank must come back with its full 1000
    // kg.
    EXPECT_EQ(host::PropellantMass(host::VesselAt(1)), 1000.0);

    // The engines fire: one step burns what the saved levels ask for.
    const double flow = 20000.0 / (3100.0 * 0.9) + 100.0 / (1000.0 / 3.0 * 0.9) + 125.0 / (2900.0 * 0.9);
    // No level is set after the resume, so only the levels read from the save can make this step
    // burn. The flow is about 7.17 + 0.33 + 0.05 = 7.55 kg for the second.
    host::Step(1.0);
    EXPECT_NEAR(host::PropellantMass(back), propellant - flow, 1e-9);

    // The same text resumed again gives the same vessels: a save is read back exactly.
    const std::string again = host::EndSession();
    ASSERT_TRUE(host::ResumeSession(saved, &error)) << error;
    host::EndSession();
    EXPECT_NE(again, saved);   // it burnt a second more
}

// A fresh start of a scenario: clock at 0 and the scenario's own date, however long the last session ran.
TEST_F(SessionsTest, EverySessionStartsAtTimeZeroAndOnlyAResumeCarriesTheDateOn) {
    host::Scenario s = Fleet({"A"});
    s.mjd = 60000.0;
    ASSERT_TRUE(host::StartSession(s));
    // 43200 s is half a day of 86400 s, which moves the date from 60000.0 to 60000.5. Both are
    // exact as doubles, so they can be compared with EXPECT_EQ.
    host::Step(43200.0);
    EXPECT_EQ(host::Mjd(), 60000.5);
    const std::string saved = host::EndSession();
    ASSERT_TRUE(host::StartSession(s));
    EXPECT_EQ(host::SimTime(), 0.0);
    EXPECT_EQ(host::Mjd(), 60000.0);
    host::Step(1.0);
    EXPECT_EQ(record->mjdArgument[1], 60000.0);
    host::EndSession();
    // The text is that of the first session although another has run since. The date must come
    // from the text, not from whatever the host held last.
    ASSERT_TRUE(host::ResumeSession(saved, nullptr));
    EXPECT_EQ(host::SimTime(), 0.0);
    EXPECT_EQ(host::Mjd(), 60000.5);
}

TEST_F(SessionsTest, OneSessionAtATimeAndABadSaveStartsNone) {
    ASSERT_TRUE(host::StartSession(Fleet({"A"})));
    const int from = record->callCount;
    std::string error;
    EXPECT_FALSE(host::StartSession(Fleet({"B"})));
    // The error must be about the running session, whatever the text is worth.
    EXPECT_FALSE(host::ResumeSession("", &error));
    EXPECT_EQ(error, "a session is running");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
    host::EndSession();
    const int ended = record->callCount;
    // The third line is the bad one: DRYMASS needs a number. The refusal must come before any
    // vessel is made or any module called, which the checks below confirm.
    EXPECT_FALSE(host::ResumeSession("BEGIN_SHIPS\nVESSEL A\n  DRYMASS heavy\nEND\nEND_SHIPS\n", &error));
    EXPECT_EQ(error, "line 3: not an item of a vessel: \"DRYMASS heavy\"");
    EXPECT_FALSE(host::ResumeSessionFromFile("/nonexistent/saved.scn", &error));
    EXPECT_FALSE(host::InSession());
    EXPECT_EQ(host::VesselCount(), 0);
    EXPECT_EQ(record->callCount, ended);
    // Only the one proper end shows in the log. None of the refused starts, during the session or
    // after it, has added a call.
    EXPECT_EQ(KindsFrom(from), (std::vector<int>{SAVE, CLOSE}));
}

TEST_F(SessionsTest, ResetEndsASessionWithoutACall) {
    ASSERT_TRUE(host::StartSession(Fleet({"A"})));
    const int from = record->callCount;
    host::Reset();
    EXPECT_FALSE(host::InSession());
    // An EndSession would have added SAVE and CLOSE here.
    EXPECT_EQ(record->callCount, from);
    EXPECT_TRUE(host::StartSession(Fleet({"A"})));
}

// ---- deletions ----------------------------------------------------------------------------------------

// The second module's opcDeleteVessel: what it saw, and how many calls the test module had logged then.
struct SecondModule {
    OBJHANDLE vessel = nullptr;
    int vesselCount = 0;
    int pluginCallsBefore = 0;
};
// The callback receives nothing but the vessel, so what it sees and the log it consults are
// reached through these two globals. The test must set pluginRecord and clear second before any
// vessel is removed.
SecondModule second;
TestPluginRecord* pluginRecord = nullptr;

void SecondDeleteVessel(OBJHANDLE vessel) {
    second.vessel = vessel;
    second.vesselCount = static_cast<int>(oapiGetVesselCount());
    second.pluginCallsBefore = pluginRecord->callCount;
}

// Every module is told, in load order, while the vessel is still in the list and valid; then it is
// freed. How the list closes is the host line's.
TEST_F(SessionsTest, ADeletionIsAnnouncedToEveryModuleWhileTheVesselIsValid) {
    pluginRecord = record;
    second = SecondModule();
    host::ModuleCallbacks callbacks;
    callbacks.deleteVessel = SecondDeleteVessel;
    // Added after the fixture's module and therefore told after it.
    host::Module* other = host::AddModule("Second", callbacks);
    ASSERT_TRUE(host::StartSession(Fleet({"A", "B", "C", "D"})));
    const OBJHANDLE b = host::HandleOf(host::VesselAt(1));
    const int from = record->callCount;

    host::RemoveVessel(1);
    ASSERT_EQ(KindsFrom(from), (std::vector<int>{DELETE}));
    const Call& call = Last();
    EXPECT_EQ(call.argument, b);
    EXPECT_TRUE(call.vesselValid);
    EXPECT_STREQ(call.name, "B");
    EXPECT_EQ(call.vesselCount, 4);
    EXPECT_EQ(second.vessel, b);
    EXPECT_EQ(second.vesselCount, 4);
    // The test module's DELETE sits at index from, so the count is from + 1 by the time the second
    // module is called. Told the other way round, the second module would have seen from.
    EXPECT_EQ(second.pluginCallsBefore, from + 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "D"}));

    // The last vessel takes the freed place: removing A from A, C, D gives D, C, where the default
    // closing up would give C, D.
    host::RemoveVessel(0, host::ListGap::LastMovesIn);
    EXPECT_EQ(Names(), (std::vector<std::string>{"D", "C"}));
    host::RemoveVessel(1, host::ListGap::LastMovesIn);   // the last itself
    EXPECT_EQ(Names(), (std::vector<std::string>{"D"}));

    // A replacement deletes the vessel it replaces, once the new one exists.
    host::ReplaceVessel(0, Desc("E"));
    EXPECT_STREQ(Last().name, "D");
    EXPECT_EQ(Last().vesselCount, 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"E"}));
    // Four deletions in all: B, A, C and the replaced D.
    EXPECT_EQ(KindsFrom(from), (std::vector<int>{DELETE, DELETE, DELETE, DELETE}));

    const OBJHANDLE lastTold = second.vessel;
    host::UnloadModule(other);
    // This removes E, which existed beside D for a moment and so has another handle. If the second
    // module were still told, its vessel would no longer equal lastTold.
    host::RemoveVessel(0);
    EXPECT_EQ(second.vessel, lastTold);   // unloaded: not told any more
}

TEST_F(SessionsTest, AModuleWithoutTheOptionalCallbacksGoesThroughSessions) {
    host::UnloadModule(module);
    // Stored in the fixture's member so that TearDown unloads this module in place of the one just
    // removed.
    module = host::AddModule("Bare", host::ModuleCallbacks());
    ASSERT_TRUE(host::StartSession(Fleet({"A", "B"})));
    host::RemoveVessel(0);
    host::Step(1.0);
    const std::string saved = host::EndSession();
    EXPECT_EQ(saved.find("BEGIN_Bare"), std::string::npos);   // no opcSaveState: no block
    // The block bears the name of a loaded module that has no load callback; the resume has to
    // pass over it and still succeed.
    EXPECT_TRUE(host::ResumeSession(saved + "BEGIN_Bare\nX\nEND\n", nullptr));
}

// ---- addresses ----------------------------------------------------------------------------------------

struct Addresses {
    std::vector<const void*> interfaces;
    // Pointers, not text: the comparison below asks whether a name lies at the same place, not
    // whether it reads the same. The pointers outlive their vessels here and may then only be
    // compared, never followed.
    std::vector<const char*> names;
    bool operator==(const Addresses& o) const { return interfaces == o.interfaces && names == o.names; }
};

Addresses AddressesNow() {
    Addresses a;
    for (int i = 0; i < host::VesselCount(); ++i) {
        a.interfaces.push_back(host::InterfaceOf(host::VesselAt(i)));
        a.names.push_back(host::InterfaceOf(host::VesselAt(i))->GetName());
    }
    return a;
}

// As on the host's heap: the same scenario loaded again allocates the same sizes in the same order, and
// every vessel lands where its forerunner was, a resumed save as much as a fresh start.
TEST_F(SessionsTest, TheSameScenarioAgainGivesEveryVesselItsFormerAddresses) {
    // Names of different lengths, so that the storage of a long name has to come back to its place
    // as well as that of a short one.
    const host::Scenario fleet = Fleet({"Alpha", "B", "A name of well over sixty-four characters, which needs more room"});
    ASSERT_TRUE(host::StartSession(fleet));
    const Addresses first = AddressesNow();
    const std::string saved = host::EndSession();
    ASSERT_TRUE(host::StartSession(fleet));
    EXPECT_TRUE(AddressesNow() == first);
    host::EndSession();
    ASSERT_TRUE(host::ResumeSession(saved, nullptr));
    EXPECT_TRUE(AddressesNow() == first);
}

TEST_F(SessionsTest, AVesselMadeAfterADeletionGetsTheDeletedOnesAddresses) {
    ASSERT_TRUE(host::StartSession(Fleet({"A", "B", "C"})));
    const Addresses before = AddressesNow();
    host::RemoveVessel(1);
    host::Vessel* fresh = host::AddVessel(Desc("New"));
    // The new vessel stands last in the list, at index 2, yet has the addresses recorded for index
    // 1. An old pointer to B therefore now leads to a different vessel, and an address alone does
    // not tell the two apart.
    EXPECT_EQ(host::InterfaceOf(fresh), before.interfaces[1]);
    // This compares the place of the name, the line below its text: the same buffer now reads
    // "New".
    EXPECT_EQ(host::NameOf(fresh), before.names[1]);
    EXPECT_STREQ(host::NameOf(fresh), "New");
    // The list is A, C, New at this point. A's removal frees the addresses recorded at index 0,
    // and the vessel inserted next must receive them.
    host::RemoveVessel(0, host::ListGap::LastMovesIn);
    fresh = host::InsertVessel(0, Desc("Newer"));
    EXPECT_EQ(host::InterfaceOf(fresh), before.interfaces[0]);
    EXPECT_EQ(host::NameOf(fresh), before.names[0]);
}

// With reuse off, and outside sessions, no vessel ever gets an address a freed one had.
TEST_F(SessionsTest, WithoutReuseNoFreedAddressComesBack) {
    std::set<const void*> interfaces;
    std::set<const char*> names;
    // Checks and remembers in one go: an address already in a set makes its insert fail. A second
    // call for the same living vessels would therefore return false.
    auto allNew = [&] {
        const Addresses a = AddressesNow();
        for (size_t i = 0; i < a.names.size(); ++i) {
            if (!interfaces.insert(a.interfaces[i]).second || !names.insert(a.names[i]).second) return false;
        }
        return true;
    };
    host::SetAddressReuse(false);
    EXPECT_FALSE(host::AddressReuse());
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(host::StartSession(Fleet({"A", "B"})));
        EXPECT_TRUE(allNew());
        host::RemoveVessel(0);
        host::AddVessel(Desc("C"));
        // After the removal B is at 0 and C at 1. Only C's name is inserted, since allNew would
        // stumble over B, which it has already recorded in this round.
        EXPECT_TRUE(names.insert(host::NameOf(host::VesselAt(1))).second);
        host::EndSession();
    }
    host::Reset();
    EXPECT_TRUE(host::AddressReuse());   // Reset turns it back on
}

// ---- the saved file ------------------------------------------------------------------------------------

TEST_F(SessionsTest, ASavedFileReadsBackExactlyAndAPilotCanAnnotateIt) {
    host::Scenario s;
    host::ScenarioVessel v;
    v.desc = rider_test::VesselDescOf("Odd numbers", {3, 0.1, 1.0 / 3.0}, 2.0 / 3.0, 1e-300, 0.7);
    // 5e-324 is the smallest positive double and 1e300 is near the top of the range, so both ends
    // of the number format go through the text.
    v.desc.groups.push_back({THGROUP_USER, 2, 1e300, 5e-324});
    v.levels = {{THGROUP_MAIN, 2, 0.123456789012345678}, {THGROUP_USER, 1, 1.0}};
    s.vessels = {v};
    s.mjd = 51544.5 + 1.0 / 7.0;
    ASSERT_TRUE(host::StartSession(s));
    host::Vessel* made = host::VesselAt(0);
    const std::string saved = host::QuickSave();
    host::Scenario read;
    const host::ScenarioReadResult r = host::ReadScenario(saved, &read);
    ASSERT_TRUE(r.ok) << r.line << ": " << r.why << "\n" << saved;
    ASSERT_EQ(read.vessels.size(), 1u);
    const host::ScenarioVessel& back = read.vessels[0];
    EXPECT_EQ(back.desc.name, "Odd numbers");
    EXPECT_EQ(back.desc.propellantMass, 2.0 / 3.0);
    EXPECT_EQ(back.desc.dryMass, 1e-300);
    EXPECT_EQ(back.desc.efficiency, 0.7);
    ASSERT_EQ(back.desc.groups.size(), 2u);
    EXPECT_EQ(back.desc.groups[0].count, 3);
    EXPECT_EQ(back.desc.groups[0].maxThrust, 0.1);
    EXPECT_EQ(back.desc.groups[0].isp, 1.0 / 3.0);
    EXPECT_EQ(back.desc.groups[1].group, THGROUP_USER);
    EXPECT_EQ(back.desc.groups[1].maxThrust, 1e300);
    EXPECT_EQ(back.desc.groups[1].isp, 5e-324);
    // The vessel has five thrusters but only two entries come back: those without a level are not
    // written.
    ASSERT_EQ(back.levels.size(), 2u);
    // Compared with the level the living vessel holds, not with the literal above, which has more
    // digits than a double can keep.
    EXPECT_EQ(back.levels[0].level, host::ThrusterLevel(made, THGROUP_MAIN, 2));
    EXPECT_EQ(back.levels[1].group, THGROUP_USER);
    EXPECT_EQ(read.mjd, s.mjd);
    EXPECT_EQ(read.focus, 0);
    // The one block is the test module's, which every save writes while that module is loaded.
    EXPECT_EQ(read.blocks.size(), 1u);

    // Comments, blank lines, Windows line breaks and indentation of the pilot's own change nothing.
    std::string annotated;
    std::istringstream lines(saved);
    // getline drops the line feed. Each line then gets a tab and a blank in front, a comment
    // behind it, a carriage return before the line feed, and an empty line after it.
    for (std::string line; std::getline(lines, line);) annotated += "\t " + line + "  ; a note\r\n\r\n";
    host::Scenario again;
    ASSERT_TRUE(host::ReadScenario(annotated, &again).ok) << annotated;
    EXPECT_EQ(again.vessels[0].desc.groups[1].maxThrust, 1e300);
    EXPECT_EQ(again.vessels[0].levels[0].level, back.levels[0].level);
}

TEST_F(SessionsTest, AFileTheHostCannotReadIsRefusedAtItsLine) {
    const std::string ships = "BEGIN_SHIPS\nVESSEL A\n";
    struct Case {
        const char* what;
        std::string text;
        int line;
        std::string why;
    };
    // A wrong item is reported at its own line, but a block that is never closed at the line where
    // it begins: 2 for the vessel, 1 for the ships, 3 for the environment behind two blank lines.
    // Thrusters count from 0, so a group of one has no thruster 1.
    const Case cases[] = {
        {"a number that is none", ships + "  GROUP MAIN 1 1e3x 1\nEND\nEND_SHIPS\n", 3,
         "not an item of a vessel: \"GROUP MAIN 1 1e3x 1\""},
        {"a number out of range", ships + "  DELTAV 1e999\nEND\nEND_SHIPS\n", 3, "not an item of a vessel: \"DELTAV 1e999\""},
        {"not a finite number", ships + "  IMPULSE nan\nEND\nEND_SHIPS\n", 3, "not an item of a vessel: \"IMPULSE nan\""},
        {"a negative count", ships + "  GROUP MAIN -1 1 1\nEND\nEND_SHIPS\n", 3, "not an item of a vessel: \"GROUP MAIN -1 1 1\""},
        {"a word too many", ships + "  DRYMASS 1 2\nEND\nEND_SHIPS\n", 3, "not an item of a vessel: \"DRYMASS 1 2\""},
        {"an unknown item", ships + "  COLOUR red\nEND\nEND_SHIPS\n", 3, "not an item of a vessel: \"COLOUR red\""},
        {"a level for no thruster", ships + "  GROUP MAIN 1 1 1\n  THLEVEL MAIN 1 0.5\nEND\nEND_SHIPS\n", 4,
         "the vessel has no thruster 1 in group MAIN"},
        {"a level for a group it has not", ships + "  THLEVEL HOVER 0 0.5\n  GROUP MAIN 1 1 1\nEND\nEND_SHIPS\n", 3,
         "the vessel has no thruster 0 in group HOVER"},
        {"a vessel without END", ships + "  DRYMASS 1\n", 2, "the vessel's block has no END"},
        {"ships without END_SHIPS", "BEGIN_SHIPS\n", 1, "BEGIN_SHIPS has no END_SHIPS"},
        {"something else among the ships", "BEGIN_SHIPS\n  DRYMASS 1\nEND_SHIPS\n", 2,
         "a vessel's block begins with VESSEL <name>, not \"DRYMASS 1\""},
        {"a bad date", "BEGIN_ENVIRONMENT\n  MJD soon\nEND_ENVIRONMENT\n", 2,
         "not an item of the environment: \"MJD soon\""},
        {"an environment without its end", "\n\nBEGIN_ENVIRONMENT\n  MJD 1\n", 3, "BEGIN_ENVIRONMENT has no END_ENVIRONMENT"},
        {"a line of nobody's", "BEGIN_SHIPS\nEND_SHIPS\nSHIPS 3\n", 3, "unknown line \"SHIPS 3\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Scenario s;
        // A marker no case sets: a refused read must leave the caller's scenario untouched, even
        // when the fault comes after lines that were read well.
        s.focus = 7;
        const host::ScenarioReadResult r = host::ReadScenario(c.text, &s);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.why, c.why);
        EXPECT_EQ(s.focus, 7);   // left alone
    }
    const std::string path = ::testing::TempDir() + "sessions_test_bad.scn";
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // it is read back.
    std::ofstream(path) << cases[0].text;
    // The scenario may be null when only the verdict is wanted. Read from a file, the reason
    // carries the path and the line in front.
    const host::ScenarioReadResult r = host::ReadScenarioFile(path, nullptr);
    EXPECT_EQ(r.why, path + ":3: " + cases[0].why);
    std::remove(path.c_str());
}

// A module's block is the module's business: whatever it holds, the host reads on after its END.
TEST_F(SessionsTest, AModulesBlockMayHoldAnything) {
    const std::string text = "BEGIN_RiderMFD\n  VESSEL x\n  BEGIN_SHIPS\n  ;;;\n  \x01\xff\nEnd\n"
                             "BEGIN_SHIPS\nVESSEL A\nEND\nEND_SHIPS\nBEGIN_Unfinished\nEND_SHIPS\n";
    host::Scenario s;
    const host::ScenarioReadResult r = host::ReadScenario(text, &s);
    ASSERT_TRUE(r.ok) << r.line << ": " << r.why;
    ASSERT_EQ(s.vessels.size(), 1u);
    ASSERT_EQ(s.blocks.size(), 2u);
    EXPECT_EQ(s.blocks[0].module, "RiderMFD");
    EXPECT_EQ(s.blocks[0].line, 1);
    // The offset is that of the first character after the header line: "BEGIN_RiderMFD" is 14
    // characters and its line break the fifteenth.
    EXPECT_EQ(s.blocks[0].offset, 15u);
    // The END_SHIPS inside it does not close it. A module's block may run to the end of the file,
    // whereas the host's own blocks are refused without their end.
    EXPECT_EQ(s.blocks[1].module, "Unfinished");
    EXPECT_EQ(s.blocks[1].line, 11);
    host::Scenario empty;
    // A text of comments and blank lines alone is a valid scenario with no vessels.
    EXPECT_TRUE(host::ReadScenario("; nothing\n\n", &empty).ok);
    EXPECT_TRUE(empty.vessels.empty());
}

}  // namespace
