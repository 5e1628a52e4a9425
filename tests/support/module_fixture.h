// The fixture of tests that run the module's code against the host stand-in: the module-wide state is
// put back to what it is at load, and the host's world emptied, before and after each test.
#pragma once

#include "core/slot_tables.h"
#include "core/vessel_slots.h"
#include "module_reset.h"
#include "host/host_driver.h"

#include <gtest/gtest.h>

#include <string>

namespace rider_test {

class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::Reset();
        ResetModuleState();
    }
    void TearDown() override
    {
        host::Reset();
        ResetModuleState();
    }

    // A vessel with main and hover groups of the given sizes (1000 kg of propellant, Isp 3000 m/s).
    static host::Vessel* AddVessel(const std::string& name, int mainCount = 1, int hoverCount = 0)
    {
        host::VesselDesc desc;
        desc.name = name;
        desc.groups.push_back({THGROUP_MAIN, mainCount, 1000.0, 3000.0});
        desc.groups.push_back({THGROUP_HOVER, hoverCount, 1000.0, 3000.0});
        desc.propellantMass = 1000.0;
        desc.dryMass = 1000.0;
        return host::AddVessel(desc);
    }

    // What the first draw of a display does (once per load): initialise the tables, then let the step
    // routine run.
    static void InitialiseTables() { InitTablesOnFirstDraw(); }

    static VESSEL* InterfaceAt(int index) { return host::InterfaceOf(host::VesselAt(index)); }
};

}  // namespace rider_test
