// The saved scenario's text. The host's own items are written so that they read back exactly; every line
// is read with the rule of the host's reader (everything from ';' on is a comment, blanks at both ends do
// not count), so a pilot can annotate a file by hand.
#include "scenario_file.h"

#include "scenario_stream.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// Each of these lines starts with ';', so the reader cuts it down to an empty line and TopLevel
// skips it. A line added here without the ';' would make the saved file fail to load.
const char HEADER[] =
    "; A scenario saved by the host stand-in. Everything from ';' on is a comment.\n"
    "; BEGIN_ENVIRONMENT: MJD, the date at the save; SAVEDAT, the session's time at the save in s (a\n"
    ";   resumed session's clock starts at 0 again).\n"
    "; BEGIN_SHIPS: one block VESSEL <name> ... END per vessel, in list order. FOCUS marks the focus\n"
    ";   vessel; GROUP <group> <thrusters> <max thrust N> <isp m/s>; PROPELLANT <kg left> <efficiency>;\n"
    ";   DRYMASS <kg>; DELTAV <m/s so far>; IMPULSE <N s so far>; THLEVEL <group> <thruster> <level> for\n"
    ";   each thruster that is lit.\n"
    "; BEGIN_<module>: a module's own block, up to END.\n";

// Shortest text that reads back as the same double.
std::string Number(double value) {
    // 17 significant digits are enough for strtod to give back the identical finite double: 0.1
    // goes out as 0.10000000000000001. The longest such text, with sign, point and a three-digit
    // exponent, is 24 characters and fits the buffer.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// ReadGroup takes the same three words back, and a plain decimal number for other types, so a new
// name has to be added in both places.
std::string GroupName(int type) {
    switch (type) {
    case THGROUP_MAIN: return "MAIN";
    case THGROUP_RETRO: return "RETRO";
    case THGROUP_HOVER: return "HOVER";
    default: return std::to_string(type);
    }
}

void WriteVessel(std::string& out, const Vessel& v, bool focus) {
    out += "VESSEL " + std::string(v.name) + "\n";
    if (focus) out += "  FOCUS\n";
    // A group built from descriptions of different thrusters is written as runs of equal ones.
    for (const ThrusterGroup& g : v.groups)
        for (size_t k = 0; k < g.thrusters.size();) {
            // Starting at 1 makes k move on in each round. Thrusters A, A, B give "GROUP MAIN 2
            // ..." and "GROUP MAIN 1 ..."; the Vessel constructor joins both in file order, so
            // each thruster gets its old index back.
            size_t run = 1;
            while (k + run < g.thrusters.size() && g.thrusters[k + run].maxThrust == g.thrusters[k].maxThrust &&
                   g.thrusters[k + run].isp == g.thrusters[k].isp)
                ++run;
            out += "  GROUP " + GroupName(g.type) + " " + std::to_string(run) + " " + Number(g.thrusters[k].maxThrust) +
                   " " + Number(g.thrusters[k].isp) + "\n";
            k += run;
        }
    out += "  PROPELLANT " + Number(v.propellant.mass) + " " + Number(v.propellant.efficiency) + "\n";
    out += "  DRYMASS " + Number(v.dryMass) + "\n";
    out += "  DELTAV " + Number(v.deltaV) + "\n";
    out += "  IMPULSE " + Number(v.impulse) + "\n";
    // The index written counts through the whole group, not through one GROUP run. Unlit thrusters
    // are left out and come back at the level a new thruster has.
    for (const ThrusterGroup& g : v.groups)
        for (const Thruster& t : g.thrusters)
            if (t.level > 0.0)
                out += "  THLEVEL " + GroupName(g.type) + " " + std::to_string(t.index) + " " + Number(t.level) + "\n";
    out += "END\n";
}

// ---- reading ------------------------------------------------------------------------------------------

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A finite number; one too small for a normal double reads as the nearest there is, as it was written.
bool ReadNumber(const std::string& word, double* value) {
    // The whole word must be used up, so "12x" fails at the x. An overflow such as 1e999 turns
    // infinite and is refused along with inf and nan; *value is then left as it was.
    if (word.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

// A sign is refused up front, so the result is never negative. errno must be cleared first because
// strtol sets it on overflow but does not reset it on success. Callers pass limits that fit an
// int, which keeps the cast exact.
bool ReadCount(const std::string& word, long limit, int* value) {
    if (word.empty() || word[0] == '-' || word[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v > limit) return false;
    *value = static_cast<int>(v);
    return true;
}

bool ReadGroup(const std::string& word, int* type) {
    if (word == "MAIN") *type = THGROUP_MAIN;
    else if (word == "RETRO") *type = THGROUP_RETRO;
    else if (word == "HOVER") *type = THGROUP_HOVER;
    else return ReadCount(word, 0x7fffffff, type);
    return true;
}

// Reads a scenario's lines in order, keeping the number of the line last read.
class Reader {
public:
    Reader(const std::string& text, Scenario* out) : text(text), out(out) {}

    ScenarioReadResult Run() {
        while (Next())
            if (!TopLevel()) return failure;
        return ScenarioReadResult{true, 0, std::string()};
    }

private:
    bool Next() {
        // The count goes up even when the text has ended, leaving number one past the last line.
        // Blocks that run out of lines therefore set it back to their opening line before they
        // fail.
        ++number;
        return NextScenarioLine(text, at, line);
    }

    // Records the reason with the current line number and returns false, so a caller can pass the
    // failure up in one return. Run then hands out this stored result.
    bool Fail(const std::string& why) {
        failure = ScenarioReadResult{false, number, why};
        return false;
    }

    bool TopLevel() {
        if (line.empty()) return true;
        if (line == "BEGIN_ENVIRONMENT") return Environment();
        if (line == "BEGIN_SHIPS") return Ships();
        // Comes after the two exact matches, or the environment and the ships would be taken for
        // modules. The name needs at least one character and no blank inside.
        if (line.compare(0, 6, "BEGIN_") == 0 && line.size() > 6 && line.find_first_of(" \t") == std::string::npos)
            return ModuleBlock();
        return Fail("unknown line \"" + line + "\"");
    }

    bool Environment() {
        const int start = number;
        while (Next()) {
            if (line == "END_ENVIRONMENT") return true;
            const std::vector<std::string> w = Words(line);
            if (w.empty()) continue;
            // An item with a wrong word count or an unreadable number falls through to the failure
            // below. When an item is repeated, the last one counts.
            if (w[0] == "MJD" && w.size() == 2 && ReadNumber(w[1], &out->mjd)) continue;
            if (w[0] == "SAVEDAT" && w.size() == 2 && ReadNumber(w[1], &out->savedAt)) continue;
            return Fail("not an item of the environment: \"" + line + "\"");
        }
        number = start;
        return Fail("BEGIN_ENVIRONMENT has no END_ENVIRONMENT");
    }

    bool Ships() {
        const int start = number;
        while (Next()) {
            if (line == "END_SHIPS") return true;
            if (line.empty()) continue;
            // The character after VESSEL must be a blank, so "VESSELS" is refused, while a bare
            // "VESSEL" passes and gives an empty name.
            if (line.compare(0, 6, "VESSEL") != 0 || (line.size() > 6 && line[6] != ' ' && line[6] != '\t'))
                return Fail("a vessel's block begins with VESSEL <name>, not \"" + line + "\"");
            if (!OneVessel()) return false;
        }
        number = start;
        return Fail("BEGIN_SHIPS has no END_SHIPS");
    }

    bool OneVessel() {
        ScenarioVessel v;
        // The name is the rest of the line and not just one word, so blanks inside it survive.
        const size_t name = line.find_first_not_of(" \t", 6);
        v.desc.name = name == std::string::npos ? std::string() : line.substr(name);
        // Holds for a vessel without a PROPELLANT line; such a line replaces it.
        v.desc.efficiency = 1.0;
        // Runs parallel to v.levels: entry i is the line of level i, which lets CheckLevels point
        // at the THLEVEL line at fault.
        std::vector<int> levelLines;
        const int start = number;
        while (Next()) {
            // Levels are checked only here, once all groups are known, so THLEVEL may stand before
            // its GROUP. CheckLevels has already recorded the reason when it returns false.
            if (IsEndLine(line)) return CheckLevels(v, levelLines) && Keep(std::move(v));
            const std::vector<std::string> w = Words(line);
            if (w.empty()) continue;
            if (!VesselItem(w, v, levelLines)) return Fail("not an item of a vessel: \"" + line + "\"");
        }
        number = start;
        return Fail("the vessel's block has no END");
    }

    bool VesselItem(const std::vector<std::string>& w, ScenarioVessel& v, std::vector<int>& levelLines) {
        const std::string& item = w[0];
        if (item == "FOCUS" && w.size() == 1) {
            // The vessel joins the list only at its END, so the present size is the index it will
            // get: 2 for the third vessel. With several FOCUS lines the last one wins.
            out->focus = static_cast<int>(out->vessels.size());
            return true;
        }
        if (item == "GROUP" && w.size() == 5) {
            GroupDesc g;
            if (!ReadGroup(w[1], &g.group) || !ReadCount(w[2], 100000, &g.count) || !ReadNumber(w[3], &g.maxThrust) ||
                !ReadNumber(w[4], &g.isp))
                return false;
            v.desc.groups.push_back(g);
            return true;
        }
        if (item == "PROPELLANT" && w.size() == 3)
            return ReadNumber(w[1], &v.desc.propellantMass) && ReadNumber(w[2], &v.desc.efficiency);
        if (item == "DRYMASS" && w.size() == 2) return ReadNumber(w[1], &v.desc.dryMass);
        if (item == "DELTAV" && w.size() == 2) return ReadNumber(w[1], &v.deltaV);
        if (item == "IMPULSE" && w.size() == 2) return ReadNumber(w[1], &v.impulse);
        if (item == "THLEVEL" && w.size() == 4) {
            ThrusterSetting s;
            if (!ReadGroup(w[1], &s.group) || !ReadCount(w[2], 0x7fffffff, &s.index) || !ReadNumber(w[3], &s.level))
                return false;
            v.levels.push_back(s);
            levelLines.push_back(number);
            return true;
        }
        return false;
    }

    // Every level names a thruster the vessel has.
    bool CheckLevels(const ScenarioVessel& v, const std::vector<int>& levelLines) {
        // Counts of repeated GROUP lines are summed because the Vessel constructor merges them.
        // With MAIN 2 and MAIN 1 the count is 3: index 2 passes, index 3 fails.
        for (size_t i = 0; i < v.levels.size(); ++i) {
            int count = 0;
            for (const GroupDesc& g : v.desc.groups)
                if (g.group == v.levels[i].group) count += g.count;
            if (v.levels[i].index < count) continue;
            number = levelLines[i];
            return Fail("the vessel has no thruster " + std::to_string(v.levels[i].index) + " in group " +
                        GroupName(v.levels[i].group));
        }
        return true;
    }

    bool Keep(ScenarioVessel v) {
        out->vessels.push_back(std::move(v));
        return true;
    }

    // A module's block is the module's: the host only notes where it begins and skips to its END, the
    // line where the module's reader stops too (or the end of the file).
    bool ModuleBlock() {
        // Next has already moved at past the BEGIN_ line, so it is the offset where LoadBlocks
        // starts the module's reader. The type needs host:: because this method's name hides it
        // inside the class.
        out->blocks.push_back(host::ModuleBlock{line.substr(6), at, number});
        while (Next())
            if (IsEndLine(line)) break;
        return true;
    }

    // Only a reference, so the text must outlive the reader.
    const std::string& text;
    Scenario* out;
    size_t at = 0;
    int number = 0;   // of the line last read, from 1
    std::string line;
    ScenarioReadResult failure;
};

}  // namespace

std::string ScenarioText(const World& world, const std::vector<StateSaver>& savers) {
    std::string out = HEADER;
    out += "BEGIN_ENVIRONMENT\n";
    // StartSession takes this date as its zero and restarts the clock at 0, so the date runs on
    // across a save: 43200 s into a session adds 0.5 day.
    out += "  MJD " + Number(world.mjdAtZero + world.simTime / 86400.0) + "\n";
    out += "  SAVEDAT " + Number(world.simTime) + "\n";
    out += "END_ENVIRONMENT\n";
    out += "BEGIN_SHIPS\n";
    for (const VesselPtr& v : world.vessels) WriteVessel(out, *v, v.get() == world.focus);
    out += "END_SHIPS\n";
    for (const StateSaver& saver : savers) {
        out += "BEGIN_" + saver.module + "\n";
        {
            // The inner scope takes the stream off the world's list before END is appended, so a
            // handle the module kept is no longer open by then.
            ScenarioStream stream;
            stream.out = &out;
            saver.save(&stream);
        }
        out += "END\n";
    }
    return out;
}

// Only the descriptions are filled in; the rest keeps its defaults.
Scenario ScenarioOf(const std::vector<VesselDesc>& vessels) {
    Scenario s;
    for (const VesselDesc& d : vessels) {
        ScenarioVessel v;
        v.desc = d;
        s.vessels.push_back(std::move(v));
    }
    return s;
}

ScenarioReadResult ReadScenario(const std::string& text, Scenario* scenario) {
    Scenario read;
    // The text is stored before parsing, as the block offsets are positions in it and must travel
    // with it.
    read.text = text;
    read.focus = 0;
    ScenarioReadResult result = Reader(read.text, &read).Run();
    // Parsing works on a local scenario, so a failed read leaves the caller's untouched. A null
    // scenario just checks the text.
    if (result.ok && scenario) *scenario = std::move(read);
    return result;
}

ScenarioReadResult ReadScenarioFile(const std::string& path, Scenario* scenario) {
    // Binary mode leaves the bytes as they are; the '\r' of a Windows line break is trimmed as a
    // blank. An empty file reads as a valid scenario without vessels.
    std::ifstream in(path, std::ios::binary);
    if (!in) return ScenarioReadResult{false, 0, path + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    ScenarioReadResult result = ReadScenario(text.str(), scenario);
    if (!result.ok) result.why = path + ":" + std::to_string(result.line) + ": " + result.why;
    return result;
}

}  // namespace host
