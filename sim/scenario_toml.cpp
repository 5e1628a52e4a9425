/*
 * Checks and converts single TOML values for the section readers, and turns every mismatch into a
 * fault with a line number. A reader first refuses keys it does not know, then fetches each node
 * and passes it here with the name to use in messages. What comes back has the right type and
 * range, so readers need no error paths of their own: a fault leaves them by exception. Nothing
 * here keeps any state.
 */
#include "scenario_toml.h"

#include "text_case.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

// Never returns. Callers rely on that and dereference or use a value right after the test that
// would have failed.
void Fail(int line, const std::string& message) { throw ScenarioFault{line, message}; }
void Fail(const toml::node& node, const std::string& message) { Fail(Line(node), message); }
int Line(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// Catches misspelt keys, which would otherwise be ignored and leave a default in force. Keys must
// match in case, unlike the words OneOf compares.
void OnlyKeys(const toml::table& table, std::initializer_list<const char*> keys, const std::string& where) {
    for (auto&& entry : table) {
        const std::string_view name = entry.first.str();
        bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return name == k; });
        if (!known) Fail(entry.second, "unknown key '" + std::string(name) + "' in " + where);
    }
}

double Number(const toml::node& node, const std::string& what) {
    // Whole numbers count as well, so t = 5 need not be written 5.0.
    if (auto i = node.as_integer()) return static_cast<double>(i->get());
    if (auto f = node.as_floating_point()) {
        // TOML can write inf and nan. A nan would slip through the range test of NumberIn, as both
        // its comparisons are false.
        if (!std::isfinite(f->get())) Fail(node, what + " must be a finite number");
        return f->get();
    }
    Fail(node, what + " must be a number");
}

// Both bounds are allowed values.
double NumberIn(const toml::node& node, const std::string& what, double lo, double hi) {
    double v = Number(node, what);
    if (v < lo || v > hi) Fail(node, what + " " + Shown(v) + " is outside " + Shown(lo) + " to " + Shown(hi));
    return v;
}

int Integer(const toml::node& node, const std::string& what, int lo, int hi) {
    auto i = node.as_integer();
    // 5.0 is refused too; nothing is rounded.
    if (!i) Fail(node, what + " must be a whole number");
    // Compared as 64-bit values before the cast: 4294967296 cut down to a 32-bit int would become
    // 0 and pass.
    if (i->get() < lo || i->get() > hi)
        Fail(node, what + " " + std::to_string(i->get()) + " is outside " + std::to_string(lo) + " to " +
                       std::to_string(hi));
    return static_cast<int>(i->get());
}

std::string Text(const toml::node& node, const std::string& what) {
    auto s = node.as_string();
    if (!s) Fail(node, what + " must be a text in quotes");
    return s->get();
}

bool Flag(const toml::node& node, const std::string& what) {
    auto b = node.as_boolean();
    if (!b) Fail(node, what + " must be true or false");
    return b->get();
}

// The reference points into the parsed document and is good only while that exists, which is until
// ReadScenarioText leaves its try block.
const toml::table& Table(const toml::node& node, const std::string& what) {
    auto t = node.as_table();
    if (!t) Fail(node, what + " must be a table");
    return *t;
}

// Gives the list's spelling, not the user's, so callers can compare with ==. An empty text means
// no match, which each caller must turn into a fault.
std::string OneOf(const std::string& text, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (SameIgnoringCase(text, name)) return name;
    return "";
}

int ThrusterGroup(const toml::table& t, const std::string& where) {
    auto g = t.get("group");
    // A missing group is no fault: main is meant.
    if (!g) return THGROUP_MAIN;
    int group = g->is_integer() ? Integer(*g, "group", 0, 255) : GroupFromName(Text(*g, "group"));
    if (group < 0) Fail(*g, "unknown group '" + Text(*g, "group") + "' in " + where);
    return group;
}

// Phrased to follow "is " in a message. Regular files are not expected here; callers test for them
// first.
std::string FileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}
