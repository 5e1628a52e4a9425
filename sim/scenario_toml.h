// The scenario reader's own parts (scenario_reader.h is its door): the checks every section makes of
// its TOML values, and the sections themselves, each in a file of its own. A fault throws a
// ScenarioFault, which the reader turns into "FILE:LINE: message".
#pragma once

#include "number_text.h"
#include "scenario.h"

#include <toml++/toml.h>

#include <sys/types.h>

#include <initializer_list>
#include <string>

struct ScenarioFault {
    int line;
    std::string message;
};

[[noreturn]] void Fail(int line, const std::string& message);
[[noreturn]] void Fail(const toml::node& node, const std::string& message);
int Line(const toml::node& node);

// Faults a key of table not among keys, naming where the table is ("[run]", "move", ...).
void OnlyKeys(const toml::table& table, std::initializer_list<const char*> keys, const std::string& where);
// The value as the kind asked for, or a fault naming what it is ("duration must be a number").
double Number(const toml::node& node, const std::string& what);
double NumberIn(const toml::node& node, const std::string& what, double lo, double hi);
int Integer(const toml::node& node, const std::string& what, int lo, int hi);
std::string Text(const toml::node& node, const std::string& what);
bool Flag(const toml::node& node, const std::string& what);
const toml::table& Table(const toml::node& node, const std::string& what);
// The one of names that text spells in any letter case, or "" when none does: named values are
// matched in any letter case, and the reader keeps the spelling given here.
std::string OneOf(const std::string& text, std::initializer_list<const char*> names);
// The thruster group a table's "group" names (main when it names none), by name or number.
int ThrusterGroup(const toml::table& t, const std::string& where);
// "a folder", "a FIFO (named pipe)", ...: what a file that is not a regular file is.
std::string FileKind(mode_t mode);

// The sections. The [run] table comes first: the others take its duration (times) and the file's
// folder (relative paths) from the scenario.
void ReadRunTable(const toml::table& run, Scenario* s);
VesselDef ReadVesselTable(const toml::table& t, const std::string& where);
void ReadAtTable(const toml::table& t, Scenario* s);
// [[at]] session (scenario_session.cpp), with its display key.
void ReadSession(const std::string& key, const toml::node& value, const toml::table& at, Action* action);
void ReadExpectTable(const toml::table& t, Scenario* s);
// Sorts the actions and expectations by time and checks them against the vessel list as it stands at
// each time: names, indexes and thrusters.
void CheckTimeline(Scenario* s);
