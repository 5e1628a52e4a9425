// A fresh, empty host world for each test, and small helpers to fill it.
#pragma once

#include "host/host_driver.h"
#include "vessel_desc.h"

#include <gtest/gtest.h>

#include <vector>

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { host::Reset(); }
    void TearDown() override { host::Reset(); }

    // A vessel with main and hover groups of one thruster each.
    static host::VesselDesc Desc(const std::string& name, double propellant = 1000.0, double dry = 1000.0) {
        return rider_test::VesselDescOf(name, {1, 10000.0, 3000.0}, {1, 5000.0, 2000.0}, propellant, dry);
    }

    // The events reported while the test runs.
    std::vector<host::HostEvent> events;
    void Record() {
        host::SetEventHook([this](const host::HostEvent& e) { events.push_back(e); });
    }
};
