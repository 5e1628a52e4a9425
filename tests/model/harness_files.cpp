// The harness's working folder: the events files that the typed names refer to, and what is typed.
#include "harness_state.h"

#include <stdlib.h>

#include <fstream>

namespace model {

namespace {

// Six lines in the order ReadEvents takes them: label, start, end, wave, channel, and an empty
// line that closes the record.
std::string Record(const char* start, const char* end, const char* wave, const char* channel)
{
    return std::string("label\n") + start + "\n" + end + "\n" + wave + "\n" + channel + "\n\n";
}

std::string Crlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

const std::string NAME_34(30, 'n');   // with ".txt": exactly as long as a typed name may be

}  // namespace

const std::vector<std::string>& ValueTexts()
{
    // Several of these are accepted although they look wrong: "abc", "inf" and "0x10" read as 0,
    // "12s" as 12. "1e400" becomes infinity and is refused, and "100.01" fits a time line but not
    // a thrust line.
    static const std::vector<std::string> texts = {
        "", "0", "-0", "+5", "5", "10", "0.5", "2", "3", "100", "100.01", "359999", "359999.0000001",
        "359999.5", "1e3", "1e400", "-1", "abc", "  7", "0x10", "inf", "nan", "3.25e1", "12s", "1e-400",
    };
    return texts;
}

const std::vector<std::string>& EventsNames()
{
    // The name built with "x.txt" has 35 characters, one too many, so it is refused before any
    // lookup.
    static const std::vector<std::string> names = {
        "good.txt", "GOOD.TXT", "tight.txt", "inverted.txt", "chan2.txt", "negative.txt", "empty.txt",
        "many.txt", "crlf.txt", "missing.txt", "folder", "", NAME_34 + ".txt", NAME_34 + "x.txt",
        "../Rozez_UZA/good.txt", "/good.txt", "good.txt",
    };
    return names;
}

void State::WriteEventsFiles()
{
    previousFolder = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "rider-model-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern, so the folder's name can be taken from it only
    // after the call.
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    std::filesystem::current_path(folder);
    const std::filesystem::path sound = folder / "Sound" / "Rozez_UZA";
    // This makes a directory where a file is expected. It has no entry in files, so the model
    // counts it as a failed load.
    std::filesystem::create_directories(sound / "folder");

    const std::string good = Record("10", "9", "Sound/Rozez_UZA/ten.wav", "0") +
                             Record("5", "4", "Sound/Rozez_UZA/five.wav", "1") +
                             Record("2", "2", "Sound/Rozez_UZA/two.wav", "0") +
                             Record("0.5", "0", "Sound/Rozez_UZA/one.wav", "1");
    std::string many;
    for (int k = 0; k < 21; ++k) many += Record(std::to_string(21 - k).c_str(), std::to_string(20 - k).c_str(), "w.wav", "0");
    // In tight.txt 9 lies in both windows. The third record of inverted.txt ends above its start,
    // and channel 2 is refused, while the negative channel and 1e12 both load.
    files = {
        {"good.txt", good},
        {"tight.txt", Record("10", "9", "a.wav", "0") + Record("9", "8", "b.wav", "1")},
        {"inverted.txt", Record("10", "9", "a.wav", "0") + Record("8", "7", "b.wav", "0") + Record("5", "6", "c.wav", "0")},
        {"chan2.txt", Record("4", "3", "a.wav", "0") + Record("3", "1", "b.wav", "2")},
        {"negative.txt", Record("4", "3", "a.wav", "-1") + Record("3", "1", "b.wav", "1e12")},
        {"empty.txt", ""},
        {"many.txt", many},
        {"crlf.txt", Crlf(good)},
        {NAME_34 + ".txt", Record("1", "0", "a.wav", "0")},
    };
    for (const auto& [name, bytes] : files) {
        // Binary mode keeps the CR LF pairs of crlf.txt as they are.
        std::ofstream out(sound / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Added after the writing loop, so it is only a lookup entry and no second file.
    files["GOOD.TXT"] = good;   // the host's file system ignores letter case
    // The default file, read at load, is the good one without its last line feed.
    defaultEvents = good.substr(0, good.size() - 1);
    std::ofstream out(sound / "SoundEvents.txt", std::ios::binary);
    out.write(defaultEvents->data(), static_cast<std::streamsize>(defaultEvents->size()));
}

}  // namespace model
