// The typed events-file name (SoundEventsInputCallback) over arbitrary text. A scratch working folder
// holds a good file inside the sound folder and a file of a different record count outside it, so a
// name that climbs out shows as that count. Checks: no name over 34 characters is taken; a refused
// name leaves the count as it was or at 0 (a failed load), one refused before loading leaves it as it
// was; a taken one adopts 0 to 20; the settings stored in the slots survive every entry. The folder
// also holds a FIFO and a link to a device, which must be refused without blocking.
#include "core/slot_tables.h"
#include "module_reset.h"
#include "core/sound_events.h"
#include "ui/value_entry.h"

#include "host/host_driver.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int OUTSIDE_RECORDS = 7;

std::string Records(int n)
{
    std::string text;
    for (int k = 0; k < n; ++k) text += "label\n3\n2\nw.wav\n0\n\n";
    text.pop_back();   // no record of missing lines after the last
    return text;
}

void Write(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::filesystem::path worldFolder;
std::filesystem::path startFolder;

// The scratch folder goes when the fuzzer exits (at the end of its time, or when told to stop).
void RemoveWorld()
{
    std::error_code ignored;
    std::filesystem::current_path(startFolder, ignored);
    std::filesystem::remove_all(worldFolder, ignored);
}

bool MakeWorld()
{
    char pattern[] = "/tmp/rider-fuzz-name-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return false;
    const std::filesystem::path root = pattern;
    worldFolder = root;
    startFolder = std::filesystem::current_path();
    atexit(RemoveWorld);
    Write(root / "Sound" / "Rozez_UZA" / "good.txt", Records(3));
    Write(root / "Sound" / "Rozez_UZA" / "sub" / "nested.txt", Records(2));
    Write(root / "secret.txt", Records(OUTSIDE_RECORDS));
    Write(root / "Sound" / "secret.txt", Records(OUTSIDE_RECORDS));
    // What is not a regular file is refused at once, like a missing file: a hang is a timeout.
    mkfifo((root / "Sound" / "Rozez_UZA" / "fifo.txt").c_str(), 0600);
    symlink("/dev/zero", (root / "Sound" / "Rozez_UZA" / "zero.txt").c_str());
    std::filesystem::current_path(root);
    host::Reset();
    host::AddVessel(host::VesselDesc{"Rider", {}, 0.0, 1.0, 0.0});
    ResetModuleState();
    return true;
}

[[noreturn]] void Fault(const char* what, const std::string& text)
{
    fprintf(stderr, "SoundEventsInputCallback(\"%s\"): %s\n", text.c_str(), what);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = MakeWorld();
    if (!ready) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();   // the host hands over a C string
    const int before = 11;
    soundEventTable.count = before;
    sequenceSlots[0].coastTime = 42.0;
    sequenceSlots[0].mainThrust = 55.0;

    const bool checked = IsSoundEventsName(text.c_str());
    const bool taken = SoundEventsInputCallback(nullptr, const_cast<char*>(text.c_str()), nullptr);
    const int after = soundEventTable.count;

    if (taken && text.size() > MAX_SOUND_EVENTS_NAME) Fault("a name over 34 characters was taken", text);
    if (taken && !checked) Fault("a name the check refuses was taken", text);
    if (!checked && after != before) Fault("a name refused before loading changed the count", text);
    if (taken && (after < 0 || after > MAX_SOUND_EVENTS)) Fault("a taken name adopted a count outside 0 to 20", text);
    if (!taken && after != before && after != 0) Fault("a refused name left a count that is neither the old one nor 0", text);
    if (taken && after == OUTSIDE_RECORDS) Fault("a name reached a file outside the sound folder", text);
    if (sequenceSlots[0].coastTime != 42.0 || sequenceSlots[0].mainThrust != 55.0) Fault("an entry changed the slot's settings", text);
    return 0;
}
