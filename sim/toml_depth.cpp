#include "toml_depth.h"

#include <vector>

namespace {

// Moves i past the string that starts there (any of TOML's four kinds), counting its line ends; a
// single-line string also ends at a line end, which is left for the caller.
void SkipString(const std::string& text, size_t* i, int* line) {
    const char quote = text[*i];
    const bool basic = quote == '"';
    const size_t n = text.size();
    if (text.compare(*i, 3, std::string(3, quote)) == 0) {
        for (*i += 3; *i < n; ++*i) {
            if (basic && text[*i] == '\\') {
                if (*i + 1 < n && text[*i + 1] == '\n') ++*line;
                ++*i;
            } else if (text[*i] == '\n') {
                ++*line;
            } else if (text.compare(*i, 3, std::string(3, quote)) == 0) {
                *i += 3;
                for (int extra = 0; extra < 2 && *i < n && text[*i] == quote; ++extra) ++*i;
                return;
            }
        }
        return;
    }
    for (++*i; *i < n && text[*i] != '\n'; ++*i) {
        if (basic && text[*i] == '\\') ++*i;
        else if (text[*i] == quote) {
            ++*i;
            return;
        }
    }
}

// The depth of the tables above each key and value, one character outside strings and comments at a time.
class DepthCount {
public:
    void LineEnd() {
        if (!open_.empty()) return;
        StartKey(sectionDepth_);
    }
    // False when a key nests too deep.
    bool Take(char c) {
        if (inKey_) return TakeInKey(c);
        TakeInValue(c);
        return true;
    }

private:
    struct Open {
        char bracket;   // '[' an array value, '{' an inline table
        int depth;      // the tables opened by keys above its contents
    };

    void StartKey(int base) {
        inKey_ = true;
        keyBase_ = base;
        parts_ = 1;
    }
    void Close() {
        open_.pop_back();
        valueDepth_ = open_.empty() ? 0 : open_.back().depth;
    }
    bool TakeInKey(char c) {
        if (c == '.') {
            if (keyBase_ + ++parts_ > MAX_KEY_DEPTH) return false;
        } else if (c == '[' && open_.empty()) {
            keyBase_ = 0;   // a header names its tables from the top
        } else if (c == ']' && open_.empty()) {
            sectionDepth_ = parts_;
        } else if (c == '=') {
            inKey_ = false;
            valueDepth_ = keyBase_ + parts_;
        } else if (c == '}' && !open_.empty()) {   // an empty inline table
            Close();
            inKey_ = false;
        }
        return true;
    }
    void TakeInValue(char c) {
        if (c == '[' || c == '{') {
            open_.push_back(Open{c, valueDepth_});
            if (c == '{') StartKey(valueDepth_);
        } else if ((c == ']' || c == '}') && !open_.empty()) {
            Close();
        } else if (c == ',' && !open_.empty() && open_.back().bracket == '{') {
            StartKey(open_.back().depth);
        }
    }

    std::vector<Open> open_;
    bool inKey_ = true;      // reading a key (or a header) rather than a value
    int keyBase_ = 0;        // tables above the key being read
    int parts_ = 1;          // parts of the key being read so far
    int sectionDepth_ = 0;   // the parts of the last table header
    int valueDepth_ = 0;     // tables above the value being read
};

}  // namespace

int DeepKeyLine(const std::string& text) {
    DepthCount count;
    int line = 1;
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            count.LineEnd();
        } else if (c == '#') {
            while (i < n && text[i] != '\n') ++i;
        } else if (c == '"' || c == '\'') {
            SkipString(text, &i, &line);
        } else {
            ++i;
            if (!count.Take(c)) return line;
        }
    }
    return 0;
}
