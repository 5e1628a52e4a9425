/*
 * Fields are appended to body_ as text in the order of the calls. Each goes through Key, which
 * puts the comma before all but the first, and the object is returned so that calls can be
 * chained. Keys are not checked for duplicates, nor AddRaw's value for being JSON.
 */
#include "json_line.h"

#include "text_escape.h"

#include <cmath>
#include <cstdio>

bool IsValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        // A length of 0 must end the loop, since i would not advance.
        size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string HexBytes(const std::string& text) {
    static const char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * text.size());
    // As unsigned char, 0xff gives the indices 15 and 15; a signed char could give a negative one.
    for (unsigned char c : text) {
        out += DIGITS[c >> 4];
        out += DIGITS[c & 15];
    }
    return out;
}

std::string JsonQuote(const std::string& text) { return "\"" + EscapeForJson(text) + "\""; }

void JsonLine::Key(const char* key) {
    if (!body_.empty()) body_ += ",";
    body_ += JsonQuote(key) + ":";
}

JsonLine& JsonLine::Add(const char* key, const std::string& value) {
    Key(key);
    body_ += JsonQuote(value);
    if (!IsValidUtf8(value)) {
        Key((std::string(key) + "_bytes").c_str());
        body_ += "\"" + HexBytes(value) + "\"";
    }
    return *this;
}

// The explicit std::string picks the overload above; passing the pointer on would call this one
// for ever.
JsonLine& JsonLine::Add(const char* key, const char* value) { return Add(key, std::string(value ? value : "")); }

JsonLine& JsonLine::Add(const char* key, double value) {
    Key(key);
    if (!std::isfinite(value)) {
        body_ += "null";
        return *this;
    }
    char buf[40];
    // Ten significant digits: 1234567.891234 is written as 1234567.891.
    std::snprintf(buf, sizeof buf, "%.10g", value);
    body_ += buf;
    return *this;
}

JsonLine& JsonLine::Add(const char* key, int value) {
    Key(key);
    body_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::Add(const char* key, bool value) {
    Key(key);
    body_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::AddRaw(const char* key, const std::string& json) {
    Key(key);
    body_ += json;
    return *this;
}
