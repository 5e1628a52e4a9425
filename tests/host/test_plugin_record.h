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
    bool setLevelOnStep = true;       // opcPreStep sets the first vessel's first main thruster to full

    // The session callbacks and the display objects' destructor, in the order they ran (the first CALLS).
    enum CallKind { OPEN_VIEWPORT = 1, CLOSE_VIEWPORT, DELETE_VESSEL, SAVE_STATE, LOAD_STATE, DISPLAY_DESTROYED };
    struct Call {
        int kind;
        int vesselCount;        // oapiGetVesselCount() during the call
        int displaysLive;       // displays made and not yet destroyed, when the call began
        double simTime;         // oapiGetSimTime() during the call
        void* argument;         // the window, the vessel's handle or the FILEHANDLE
        DWORD width, height;    // opcOpenRenderViewport
        int fullscreen;
        bool vesselValid;       // opcDeleteVessel: the handle gave an interface
        char name[32];          // opcDeleteVessel: the vessel's name, read through that interface
    };
    static constexpr int CALLS = 32;
    int callCount = 0;
    Call calls[CALLS] = {};

    // What opcSaveState writes: TEXT <saveText>, COUNT <saveInt>, VALUE <saveFloat>, through the three
    // writers.
    char saveText[64] = "kept as text";
    int saveInt = 42;
    double saveFloat = 2.5;
    // Every line opcLoadState read until the reader said false (the first LINES, cut to 63 characters;
    // their lengths whole), then one more call.
    static constexpr int LINES = 16;
    int linesRead = 0;
    char lines[LINES][64] = {};
    unsigned long lineLengths[LINES] = {};
    char lastLine[64] = {};           // what the reader gave with its false
    bool moreAfterEnd = false;        // the call after the false
    char lineAfterEnd[64] = {};
};

using TestPluginRecordFn = TestPluginRecord* (*)();
