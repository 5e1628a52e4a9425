// The module's file access on Windows, run under wine by scripts/windows-check.sh: a disk file opens
// and reads; a folder, the reserved device names, names Windows trims, the device namespace and a
// device reached by its path are refused, each at once. Prints one line per case; exits 1 on any
// failure.
#include "host/host_file.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

namespace {

int failures = 0;

void Expect(const char* hostPath, bool opens)
{
    FILE* file = OpenHostFile(hostPath);
    bool ok = (file != nullptr) == opens;
    if (file != nullptr) {
        char text[16] = {};
        size_t n = fread(text, 1, sizeof text - 1, file);
        fclose(file);
        ok = ok && n == 6 && strcmp(text, "label\n") == 0;
    }
    printf("host file %-28s %s: %s\n", hostPath, opens ? "opens" : "refused", ok ? "ok" : "FAILED");
    if (!ok) ++failures;
}

}  // namespace

int main()
{
    char folder[MAX_PATH];
    DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder) return 1;
    strcat(folder, "rider-host-file-check");
    CreateDirectoryA(folder, nullptr);
    if (!SetCurrentDirectoryA(folder)) return 1;
    CreateDirectoryA("Sound", nullptr);
    CreateDirectoryA("Sound\\Rozez_UZA", nullptr);
    FILE* events = fopen("Sound\\Rozez_UZA\\SoundEvents.txt", "wb");
    if (events == nullptr) return 1;
    fputs("label\n", events);
    fclose(events);

    Expect("Sound\\Rozez_UZA\\SoundEvents.txt", true);
    Expect("sound/rozez_uza/soundevents.txt", true);
    Expect("Sound\\Rozez_UZA", false);
    Expect("Sound\\Rozez_UZA\\missing.txt", false);
    Expect("Sound\\Rozez_UZA\\SoundEvents.txt.", false);
    Expect("Sound\\Rozez_UZA\\SoundEvents.txt ", false);
    Expect("CON", false);
    Expect("conin$", false);
    Expect("NUL", false);
    Expect("Sound\\nul.txt", false);
    Expect("COM1", false);
    Expect("\\\\.\\NUL", false);
    Expect("Z:\\dev\\null", false);   // wine's view of the Unix devices: not a disk file
    Expect("Z:\\dev\\zero", false);

    DeleteFileA("Sound\\Rozez_UZA\\SoundEvents.txt");
    RemoveDirectoryA("Sound\\Rozez_UZA");
    RemoveDirectoryA("Sound");
    SetCurrentDirectoryA("..");
    RemoveDirectoryA(folder);
    printf("host file checks: %d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
