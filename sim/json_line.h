// One JSON object per line, built field by field: the simulator's --json output.
#pragma once

#include <string>

class JsonLine {
public:
    JsonLine& Add(const char* key, const std::string& value);
    JsonLine& Add(const char* key, const char* value);
    JsonLine& Add(const char* key, double value);   // non-finite numbers are written as null
    JsonLine& Add(const char* key, int value);
    JsonLine& Add(const char* key, bool value);
    JsonLine& AddRaw(const char* key, const std::string& json);   // value already in JSON
    std::string Text() const { return "{" + body_ + "}"; }

private:
    void Key(const char* key);
    std::string body_;
};

// Text as a JSON string literal, quotes included.
std::string JsonQuote(const std::string& text);
