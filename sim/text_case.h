// Names compared as people write them: in any letter case (ASCII letters; other bytes as they are).
// Key names, button labels, the scenario's named values, box titles and wave paths all use these.
#pragma once

#include <string>

// text with its ASCII letters in lower case.
std::string Lowered(std::string text);
bool SameIgnoringCase(const std::string& a, const std::string& b);
