// A scenario's expectation checked against the world at a time: the host's thrusters and tanks, the
// page as last read, the plays heard so far and the open input box.
#pragma once

#include "page_model.h"
#include "scenario.h"

#include <string>
#include <vector>

// A play the sound add-on made, with the wave loaded into its slot.
struct PlayRecord {
    double t;
    int slot;
    std::string wave;
};

// Whether the expectation reads the page (a lamp, the state, the clock or a figure): it wants the page
// read at its time.
bool ReadsPage(const Expectation& e);

// True when every check of e is met at now. Otherwise why holds each check not met, one after another,
// each as "what: expected ..., found ...; ".
bool CheckExpectation(const Expectation& e, double now, const PageModel& page, const std::vector<PlayRecord>& plays,
                      std::string* why);
