// What the test module file records of the host's calls, read by the tests through dlsym.
#pragma once

#include <windows.h>

struct TestPluginRecord {
    static constexpr int KEPT = 8;
    int initCalls = 0;
    int initCallsByInitLib = -1;      // initCalls when the entry's InitLib had returned
    int preStepCalls = 0;
    HINSTANCE initHandle = nullptr;   // what opcDLLInit was given
    HINSTANCE ownBase = nullptr;      // the file's load address, as the module sees it
    int modeId = 0;
    int displaysMade = 0;
    int displaysDestroyed = 0;
    bool openBoxOnStep = false;       // opcPreStep opens an input box with the module's callback
    double simTimeSeen[KEPT] = {};    // oapiGetSimTime inside opcPreStep
    double simtArgument[KEPT] = {};
    double simdtArgument[KEPT] = {};
    double mjdArgument[KEPT] = {};
    // Every call of the mode's procedure, in order (the first KEPT).
    int messageCount = 0;
    UINT messages[KEPT] = {};
    UINT messageModes[KEPT] = {};
    WPARAM wparams[KEPT] = {};
    LPARAM lparams[KEPT] = {};
    DWORD openedWidth = 0;            // what the MFDMODEOPENSPEC of message 4 held
    DWORD openedHeight = 0;
    // The display's cell size in its constructor, and when the host first called it (a key).
    DWORD cwInConstructor = 99, chInConstructor = 99;
    DWORD cwAtKey = 0, chAtKey = 0;
};

using TestPluginRecordFn = TestPluginRecord* (*)();
