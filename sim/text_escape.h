// Text from outside (typed entries, vessel names, wave paths) made safe to print: on a terminal, or in a
// JSON string. One escaper serves both; they differ only in how they write what is not shown as it is.
#pragma once

#include <cstddef>
#include <string>

// The length of the valid UTF-8 sequence that starts at text[i] (1 for ASCII), or 0 when the byte there
// does not start one: a stray continuation byte, an overlong form, a surrogate, a code point above
// U+10FFFF or a sequence cut short.
size_t Utf8SequenceLength(const std::string& text, size_t i);

// text with every control character shown as in C: \0, \a, \b, \t, \n, \v, \f, \r, and \xNN for the
// others (ESC is \x1b, DEL \x7f); C1 controls (U+0080 to U+009F) as \u0080 to \u009f, and so the
// invisible and Bidi controls U+200B to U+200F, U+202A to U+202E, U+2066 to U+2069 and U+FEFF
// (\u202e); bytes that are not valid UTF-8 as \xNN. Everything else, backslashes and valid UTF-8 included, stays as it is: the
// result is for reading, not for reading back (--json keeps the exact bytes).
std::string EscapeControls(const std::string& text);

// text as the inside of a JSON string literal (no quotes): valid UTF-8 as it is, '"' and '\\' escaped,
// \n, \r and \t, \u00NN for the other control characters (DEL included), and U+FFFD (as \ufffd) for
// each byte that is not part of a valid UTF-8 sequence.
std::string EscapeForJson(const std::string& text);
