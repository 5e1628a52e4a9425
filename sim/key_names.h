// The module's six keys and buttons by name, and the host's key codes (PC set-1 scan codes).
#pragma once

#include <string>

struct ModuleKey {
    const char* label;     // the button label: "R/S", "Nxt", "Prv", "Set", "Inp", "Snd"
    const char* keyName;   // the key behind it: "S", "=", "-", "/", "L", "E"
    int code;              // scan code
    int button;            // button index 0 to 5
};

extern const ModuleKey MODULE_KEYS[6];

// A key by button label, key name (either letter case) or decimal code 0 to 255; -1 when none fits.
int KeyCodeFromName(const std::string& name);
// A button by label or index text "0" to "5"; -1 when none fits.
int ButtonFromName(const std::string& name);
// "R/S" for KEY_RUN_STOP, "key 57" for a code that is not one of the six.
std::string KeyLabel(int code);
// The scan code of a typed character (letters, digits and the keys of the main block); -1 when none.
int ScanCodeOfChar(int ch);
