// One JSON object per line, built field by field: the simulator's --json output.
//
// Texts are written as UTF-8. Texts come from the module and the scenario as bytes, and need not be
// UTF-8: a text that is not valid UTF-8 is written with U+FFFD in place of each byte that does not
// belong to a valid sequence, and its field is followed by a field of the same name with "_bytes"
// appended, holding the text's bytes in lower-case hexadecimal: {"text":"a\ufffdb","text_bytes":"61ff62"}.
// Valid UTF-8 gets no such field, so nothing is lost either way.
#pragma once

#include <string>

class JsonLine {
public:
    JsonLine& Add(const char* key, const std::string& value);   // and key_bytes when not valid UTF-8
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

// Text as a JSON string literal, quotes included: valid UTF-8 as it is, control characters escaped,
// U+FFFD for each byte that is not part of a valid UTF-8 sequence.
std::string JsonQuote(const std::string& text);
// Whether text is valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(const std::string& text);
// The bytes of text in lower-case hexadecimal, two digits each.
std::string HexBytes(const std::string& text);
