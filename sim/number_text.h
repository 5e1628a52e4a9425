// Numbers as text for people: the shortest decimal text that reads back to the same double.
#pragma once

#include <string>

// "1.0000001", "0.1", "1e+300", "-0", "inf", "nan": tries 1 to 17 significant digits and keeps the
// first that strtod reads back bit for bit.
std::string ShortestText(double value);
// value as an output stream writes it, six significant digits: "0.5", "1e+07". The scenario's
// messages and descriptions write numbers so.
std::string Shown(double value);
// value with digits decimals ("%.*f"): the report's and the timeline's fixed figures; one that rounds to
// zero is "0.000", never "-0.000".
std::string FixedText(double value, int digits);
