#include "sim_scenario.h"

#include <stdio.h>

namespace bench {

namespace {

// Each vessel in turn: the focus, the input box on the COAST line (where the cursor starts), the
// coast time, R/S. All at t = 0, in file order.
std::string StartActions(int vessel)
{
    char text[400];
    snprintf(text, sizeof text,
             "[[at]]\nt = 0.0\nfocus = \"Rider-%02d\"\n\n"
             "[[at]]\nt = 0.0\nkey = \"Inp\"\n\n"
             "[[at]]\nt = 0.0\ntype = \"100000\"\n\n"
             "[[at]]\nt = 0.0\nkey = \"R/S\"\n\n",
             vessel);
    return text;
}

std::string Vessel(int vessel)
{
    char text[400];
    snprintf(text, sizeof text,
             "[[vessel]]\nname = \"Rider-%02d\"\n%sdry_mass = 5000.0\npropellant = 10000.0\n"
             "main = { count = 2, thrust = 200000.0, isp = 3200.0 }\n"
             "hover = { count = 4, thrust = 50000.0, isp = 3000.0 }\n\n",
             vessel, vessel == 0 ? "focus = true\n" : "");
    return text;
}

}  // namespace

std::string SimScenarioText(double duration, int focusIndex)
{
    char run[200];
    snprintf(run, sizeof run, "[run]\nduration = %.3f\nsteps_per_second = %d\nrefresh = 1.0\nobserve = \"refresh\"\n\n",
             duration, SIM_STEPS_PER_SECOND);
    std::string text = "# rider-bench: the real-time factor's run.\n";
    text += run;
    for (int i = 0; i < SIM_VESSELS; ++i) text += Vessel(i);
    for (int i = 0; i < SIM_VESSELS; ++i) text += StartActions(i);
    char focus[80];
    snprintf(focus, sizeof focus, "[[at]]\nt = 0.0\nfocus = \"Rider-%02d\"\n", focusIndex);
    return text + focus;
}

bool WriteSimScenario(const std::string& path, double duration, int focusIndex)
{
    FILE* file = fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    std::string text = SimScenarioText(duration, focusIndex);
    bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
    return fclose(file) == 0 && written;
}

}  // namespace bench
