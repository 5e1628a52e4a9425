// Module files loaded as the host loads them: the test module records what it sees.
#include "host_fixture.h"
#include "test_plugin_record.h"

#include <dlfcn.h>

namespace {

class ModuleLoadingTest : public HostTest {
protected:
    void TearDown() override {
        if (module) host::UnloadModule(module);
        HostTest::TearDown();
    }

    host::Module* Load() {
        std::string error;
        module = host::LoadModule(HOST_TEST_PLUGIN, &error);
        EXPECT_NE(module, nullptr) << error;
        return module;
    }

    // The module's record, found in the loaded file without holding it loaded.
    static TestPluginRecord* RecordOfLoaded() {
        void* h = dlopen(HOST_TEST_PLUGIN, RTLD_NOW | RTLD_NOLOAD);
        if (!h) return nullptr;
        auto fn = reinterpret_cast<TestPluginRecordFn>(dlsym(h, "TestPluginRecordOf"));
        dlclose(h);
        return fn ? fn() : nullptr;
    }

    static bool FileLoaded() {
        void* h = dlopen(HOST_TEST_PLUGIN, RTLD_NOW | RTLD_NOLOAD);
        if (h) dlclose(h);
        return h != nullptr;
    }

    host::Module* module = nullptr;
};

TEST_F(ModuleLoadingTest, LoadRunsTheEntryThenInit) {
    Record();
    Load();
    TestPluginRecord* r = RecordOfLoaded();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->initCalls, 1);
    // As the host's: InitLib calls opcDLLInit, inside the entry, and it is not called again.
    EXPECT_EQ(r->initCallsByInitLib, 1);
    // The entry's InitLib and opcDLLInit both get the module's own instance: its load address.
    EXPECT_NE(r->ownBase, nullptr);
    EXPECT_EQ(host::InitLibHandle(), r->ownBase);
    EXPECT_EQ(r->initHandle, r->ownBase);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, host::HostEvent::ModeRegistered);
    EXPECT_EQ(events[0].text, "Test Plugin Mode");
    EXPECT_EQ(events[0].index, r->modeId);
    EXPECT_EQ(host::FindMode("Test Plugin Mode"), r->modeId);
    EXPECT_EQ(host::ModuleVersion(module), 60425);   // "Apr 25 2006" as the host's YYMMDD
}

// opcPreStep runs before the physics and before time moves: it sees the step's start time, and the
// level it sets is burnt in the same step.
TEST_F(ModuleLoadingTest, StepCallsTheModuleFirstAtTheStepsStartTime) {
    host::VesselDesc s = Desc("A", 1000.0);
    host::Vessel* v = host::AddVessel(s);
    Load();
    TestPluginRecord* r = RecordOfLoaded();
    ASSERT_NE(r, nullptr);
    host::SetSimTime(5.0);
    host::Step(0.5);
    host::Step(0.25);
    ASSERT_EQ(r->preStepCalls, 2);
    EXPECT_EQ(r->simTimeSeen[0], 5.0);
    EXPECT_EQ(r->simtArgument[0], 5.0);
    EXPECT_EQ(r->simdtArgument[0], 0.5);
    EXPECT_EQ(r->simTimeSeen[1], 5.5);
    EXPECT_EQ(r->simdtArgument[1], 0.25);
    EXPECT_NEAR(r->mjdArgument[1] - r->mjdArgument[0], 0.5 / 86400.0, 1e-9);
    EXPECT_EQ(host::SimTime(), 5.75);
    // 10000 N at 3000 m/s from the first step on: 0.75 s of flow.
    EXPECT_NEAR(host::PropellantMass(v), 1000.0 - 10000.0 / 3000.0 * 0.75, 1e-9);
}

TEST_F(ModuleLoadingTest, UnloadDetachesTheFileAndItsExitUnregisters) {
    Load();
    const int id = RecordOfLoaded()->modeId;
    Record();
    host::UnloadModule(module);
    module = nullptr;
    EXPECT_FALSE(FileLoaded());
    EXPECT_EQ(host::FindMode("Test Plugin Mode"), -1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, host::HostEvent::ModeUnregistered);
    EXPECT_EQ(events[0].index, id);
    host::Step(1.0);   // nothing of the module is called any more
}

// The module's display objects and a box with its callback would point into unmapped code.
TEST_F(ModuleLoadingTest, UnloadFirstLetsGoOfTheModulesDisplaysAndInputBox) {
    host::AddVessel(Desc("A"));
    Load();
    TestPluginRecord* r = RecordOfLoaded();
    host::Display* d = host::OpenDisplay(r->modeId, 350, 250);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(r->displaysMade, 1);
    r->openBoxOnStep = true;
    host::Step(0.1);
    ASSERT_TRUE(host::InputBoxOpen());
    // The destructor runs while the file is still there; afterwards neither is left.
    host::UnloadModule(module);
    module = nullptr;
    EXPECT_FALSE(host::InputBoxOpen());
    EXPECT_EQ(host::DisplayObject(d), nullptr);
}

// As the host opens a display: message 4 with an MFDMODEOPENSPEC of the size, then (the module answered 0)
// message 1 with the size in 16-bit halves; both with the mode id and the vessel. The cell size is 0
// in the constructor and set once the procedure has returned.
TEST_F(ModuleLoadingTest, DisplayOpensWithMessageFourThenOneAndGetsItsCellsAfterwards) {
    host::Vessel* vessel = host::AddVessel(Desc("A"));
    Load();
    TestPluginRecord* r = RecordOfLoaded();
    ASSERT_NE(r, nullptr);
    host::Display* d = host::OpenDisplay(r->modeId, 240, 200);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(r->messageCount, 2);
    EXPECT_EQ(r->messages[0], OAPI_MSG_MFD_OPENEDEX);
    EXPECT_EQ(r->messages[1], OAPI_MSG_MFD_OPENED);
    EXPECT_EQ(r->openedWidth, 240u);
    EXPECT_EQ(r->openedHeight, 200u);
    EXPECT_EQ(r->wparams[1], 13107440u);   // 0x00C800F0
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r->messageModes[k], 0u);   // the display's own index: the first display open
        EXPECT_EQ(r->lparams[k], reinterpret_cast<LPARAM>(host::InterfaceOf(vessel)));
    }
    EXPECT_EQ(r->displaysMade, 1);
    EXPECT_EQ(r->cwInConstructor, 0u);
    EXPECT_EQ(r->chInConstructor, 0u);
    EXPECT_TRUE(host::PressKey(d, 31));
    EXPECT_EQ(r->cwAtKey, 6u);   // 240 / 35
    EXPECT_EQ(r->chAtKey, 8u);   // 200 / 25
    host::CloseDisplay(d);
    EXPECT_EQ(r->displaysDestroyed, 1);
    EXPECT_EQ(r->messageCount, 2);   // closing sends no message
}

TEST_F(ModuleLoadingTest, TheSameFileTwiceIsRefused) {
    Load();
    std::string error;
    EXPECT_EQ(host::LoadModule(HOST_TEST_PLUGIN, &error), nullptr);
    EXPECT_NE(error.find("already loaded"), std::string::npos) << error;
    EXPECT_EQ(RecordOfLoaded()->initCalls, 1);
}

TEST_F(ModuleLoadingTest, FilesThatAreNoModulesAreRefusedWithAMessage) {
    std::string error;
    EXPECT_EQ(host::LoadModule("/nonexistent/Nothing.so", &error), nullptr);
    EXPECT_FALSE(error.empty());
    error.clear();
    // A shared library without the callbacks.
    EXPECT_EQ(host::LoadModule("libm.so.6", &error), nullptr);
    EXPECT_NE(error.find("opcDLLInit"), std::string::npos) << error;
    EXPECT_EQ(host::LoadModule("/nonexistent/Nothing.so", nullptr), nullptr);
}

TEST_F(ModuleLoadingTest, UnknownModulesAreNoModules) {
    EXPECT_EQ(host::ModuleVersion(nullptr), 0);
    host::UnloadModule(nullptr);
}

}  // namespace
