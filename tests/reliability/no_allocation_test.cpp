// The step routine and the redraw allocate nothing. The module is loaded from its file as the host
// loads it, so its code lies in a file of its own and every allocation can be told apart by the file
// that asked for it (allocation_counter.h): the stand-ins' and the libraries' own allocations (cairo,
// fontconfig, the recording DC's call list) are counted apart and not judged.
#include "allocation_counter.h"
#include "temp_folder.h"

#include "gdi/gdi_device.h"
#include "host/host_driver.h"
#include "key_codes.h"
#include "vessel_desc.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

host::VesselDesc Vessel(const char* name, int mains, int hovers)
{
    return rider_test::VesselDescOf(name, {mains, 2000.0, 3000.0}, {hovers, 1000.0, 3000.0}, 5000.0, 1000.0);
}

class NoAllocation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.ok());
        folder_.Write("Sound/Rozez_UZA/SoundEvents.txt",
                      "ten\n10\n9\nSound/Rozez_UZA/ten.wav\n0\n\nfive\n5\n4\nSound/Rozez_UZA/five.wav\n1\n");
        host::Reset();
        std::string error;
        host::LoadSoundAddon(RIDER_SOUND_ADDON_PATH, &error);
        module_ = host::LoadModule(RIDER_MODULE_PATH, &error);
        ASSERT_NE(module_, nullptr) << error;
        void* file = dlopen(RIDER_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(file, nullptr);
        allocations::SetModuleObject(dlsym(file, "opcPreStep"));
        dlclose(file);
        for (const auto& desc : {Vessel("Rider", 2, 4), Vessel("Lander", 1, 1), Vessel("Hopper", 0, 2),
                                 Vessel("Rider", 1, 0)}) {
            vessels_.push_back(host::AddVessel(desc));
        }
        display_ = host::OpenDisplay(host::FindMode("Rider MFD"), 240, 200, vessels_[0]);
        ASSERT_NE(display_, nullptr);
        hdc_ = gdi::CreateRecordingDC(240, 200);
        Redraw();
    }

    void TearDown() override
    {
        if (hdc_ != nullptr) gdi::DeleteDC(hdc_);
        host::Reset();
        if (module_ != nullptr) host::UnloadModule(module_);
        host::UnloadSoundAddon();
    }

    void Redraw()
    {
        host::Redraw(display_, hdc_);
        gdi::ClearCalls(hdc_);
    }

    void Type(DWORD lineKeyPresses, const char* text)
    {
        for (DWORD k = 0; k < lineKeyPresses; ++k) host::PressKey(display_, keys::NEXT);
        host::PressKey(display_, keys::INPUT);
        host::ConfirmInputBox(text);
    }

    // Vessel 0 counts down 3 s then burns 2 s, vessel 1 burns at once, vessel 2 (hover only, main
    // enabled without main thrusters) aborts at ignition; vessel 3 stays in setup.
    void StartRuns()
    {
        host::SetFocus(vessels_[0]);
        Type(0, "3");
        Type(1, "2");
        host::PressKey(display_, keys::RUN_STOP);
        host::SetFocus(vessels_[1]);
        Type(1, "4");
        host::PressKey(display_, keys::RUN_STOP);
        host::SetFocus(vessels_[2]);
        Type(0, "12");
        host::PressKey(display_, keys::RUN_STOP);
        host::SetFocus(vessels_[0]);
    }

    rider_test::TempFolder folder_;
    host::Module* module_ = nullptr;
    std::vector<host::Vessel*> vessels_;
    host::Display* display_ = nullptr;
    HDC hdc_ = nullptr;
};

// The counter sees the module's allocations: the message procedure creates the display object.
TEST_F(NoAllocation, CounterSeesTheDisplayObjectTheModuleCreates)
{
    allocations::StartCounting();
    host::Display* second = host::OpenDisplay(host::FindMode("Rider MFD"), 200, 200, vessels_[1]);
    const allocations::AllocationCounts counted = allocations::StopCounting();
    ASSERT_NE(second, nullptr);
    EXPECT_GE(counted.module, 1);
    host::CloseDisplay(second);
}

TEST_F(NoAllocation, StepsAndRedrawsThroughEveryStageAllocateNothing)
{
    StartRuns();
    for (int k = 0; k < 20; ++k) {   // warm-up: first cues, fonts and the add-on's waves
        host::Step(0.1);
        Redraw();
    }
    long module = 0, platform = 0;
    for (int k = 0; k < 400; ++k) {
        if (k == 100) host::MoveVessel(0, 3);    // the reconciliation moves records
        if (k == 150) host::RemoveVessel(1);
        if (k == 200) host::SetFocus(host::VesselAt(0));
        if (k == 250) host::AddVessel(Vessel("Late", 1, 1));
        if (k == 300) host::PressKey(display_, keys::RUN_STOP);   // a run started or stopped by the pilot
        allocations::StartCounting();
        host::Step(k % 7 == 0 ? 0.0 : 0.25);
        if (k % 3 == 0) Redraw();
        const allocations::AllocationCounts counted = allocations::StopCounting();
        module += counted.module;
        platform += counted.platform;
        gdi::ClearCalls(hdc_);
    }
    EXPECT_EQ(module, 0) << "allocations made by the module's own code during steps and redraws";
    EXPECT_GT(platform, 0) << "the hooks counted nothing at all: the recording DC's call list alone allocates";
}

// The module's part of saving and resuming allocates nothing either: a quicksave mid-run, and the end of
// the session with its save, then the resume of that save with its first steps. The host's own
// allocations (its streams, the vessels it re-creates) are the platform's.
TEST_F(NoAllocation, SavingAndResumingAllocateNothing)
{
    StartRuns();
    for (int k = 0; k < 20; ++k) {
        host::Step(0.1);
        Redraw();
    }
    // The vessels added by hand join the session the stand-in starts around them.
    ASSERT_TRUE(host::StartSession(host::Scenario()));
    allocations::StartCounting();
    const std::string quick = host::QuickSave();
    host::Step(0.1);
    const std::string saved = host::EndSession();
    std::string error;
    const bool resumed = host::ResumeSession(saved, &error);
    for (int k = 0; k < 20; ++k) host::Step(0.1);
    const allocations::AllocationCounts counted = allocations::StopCounting();
    ASSERT_TRUE(resumed) << error;
    EXPECT_NE(quick.find("BEGIN_RiderMFD"), std::string::npos);
    EXPECT_NE(saved.find("VESSEL name=Rider state=countdown"), std::string::npos) << saved;
    EXPECT_EQ(counted.module, 0) << "allocations made by the module's own code while saving and resuming";
}

}  // namespace
