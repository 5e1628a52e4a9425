/*
 * Builds the scenario as TOML text and writes it to a file. The run table comes first, then the
 * vessel tables, then the timed key actions vessel by vessel, and last an action that sets the
 * focus. The vessel and action loops use the same index, so a name in a focus action matches a
 * table written before it.
 */
#include "sim_scenario.h"

#include <stdio.h>

namespace bench {

namespace {

// Vessel i ignites at 15 + 19 i s: vessel 0 at 15, vessel 29 at 566, with its burn over at 586,
// inside the 600 s run. The spacing is 1 s shorter than a burn, so neighbouring burns overlap by 1
// s.
constexpr double FIRST_IGNITION = 15.0;   // s
constexpr double IGNITION_SPACING = 19.0; // s between two vessels' ignitions
constexpr double BURN = 20.0;             // s

// Vessel i in turn: the focus, COAST typed (the cursor starts there), the cursor to BURN, BURN typed,
// R/S. All at t = 0, in file order.
std::string StartActions(int vessel)
{
    char text[600];
    snprintf(text, sizeof text,
             "[[at]]\nt = 0.0\nfocus = \"Rider-%02d\"\n\n"
             "[[at]]\nt = 0.0\nkey = \"Inp\"\n\n"
             "[[at]]\nt = 0.0\ntype = \"%g\"\n\n"
             "[[at]]\nt = 0.0\nkey = \"Nxt\"\n\n"
             "[[at]]\nt = 0.0\nkey = \"Inp\"\n\n"
             "[[at]]\nt = 0.0\ntype = \"%g\"\n\n"
             "[[at]]\nt = 0.0\nkey = \"R/S\"\n\n",
             vessel, FIRST_IGNITION + IGNITION_SPACING * vessel, BURN);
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

std::string SimScenarioText(bool observeRefresh)
{
    char run[200];
    snprintf(run, sizeof run, "[run]\nduration = %.1f\n%s\n", SIM_DURATION,
             observeRefresh ? "observe = \"refresh\"\n" : "");
    std::string text = "# rider-bench: the real-time factor's run.\n";
    text += run;
    for (int i = 0; i < SIM_VESSELS; ++i) text += Vessel(i);
    for (int i = 0; i < SIM_VESSELS; ++i) text += StartActions(i);
    char focus[80];
    snprintf(focus, sizeof focus, "[[at]]\nt = 0.0\nfocus = \"Rider-%02d\"\n", SIM_VESSELS - 1);
    return text + focus;
}

bool WriteSimScenario(const std::string& path, bool observeRefresh)
{
    FILE* file = fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    std::string text = SimScenarioText(observeRefresh);
    bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first so that the file is closed even after a short write. It also flushes the
    // buffer, so a full disk may show only here.
    return fclose(file) == 0 && written;
}

}  // namespace bench
