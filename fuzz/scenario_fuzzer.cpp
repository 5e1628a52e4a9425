// The simulator's scenario reader over arbitrary text: it either reads a scenario or refuses it with
// a message of the form "NAME:LINE: message"; it never throws, and what it reads is sorted by time.
#include "scenario_reader.h"

#include <stdio.h>
#include <stdlib.h>

#include <string>

namespace {

[[noreturn]] void Fault(const char* what, const std::string& detail)
{
    fprintf(stderr, "scenario reader: %s: %s\n", what, detail.c_str());
    abort();
}

bool HasLinePrefix(const std::string& error)
{
    const std::string name = "fuzz.toml:";
    if (error.compare(0, name.size(), name) != 0) return false;
    size_t p = name.size();
    const size_t digits = p;
    while (p < error.size() && error[p] >= '0' && error[p] <= '9') ++p;
    return p > digits && error.compare(p, 2, ": ") == 0 && error.size() > p + 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Scenario scenario;
    std::string error;
    const bool read = ReadScenarioText(text, "fuzz.toml", "/tmp", &scenario, &error);
    if (!read) {
        if (!HasLinePrefix(error)) Fault("a refusal without \"fuzz.toml:LINE: \"", error);
        return 0;
    }
    for (size_t k = 1; k < scenario.actions.size(); ++k) {
        if (scenario.actions[k].t < scenario.actions[k - 1].t) Fault("actions out of time order", DescribeAction(scenario.actions[k]));
    }
    for (size_t k = 1; k < scenario.expectations.size(); ++k) {
        if (scenario.expectations[k].t < scenario.expectations[k - 1].t) Fault("expectations out of time order", std::to_string(k));
    }
    if (!(scenario.step > 0.0) || !(scenario.duration >= 0.0)) Fault("a step or duration that cannot run", std::to_string(scenario.step));
    return 0;
}
