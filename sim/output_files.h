// The output folder's own files: frames (frame-NNN-tTTTT.TTT-....png), contact-sheet.png or the sheets
// of a run with more frames than one holds (sheet-N.png), cues.wav and the host's saves (saved-N.scn),
// each written through a temporary name (safe_write.h). Before a run writes, those an earlier run left
// are removed (never any other file), and the folder is checked to take new files.
#pragma once

#include <string>

// True for a name rider-sim gives its output files.
bool IsOutputFileName(const std::string& name);

struct RemovedOutput {
    int frames = 0;
    int sheets = 0;                 // sheet-N.png
    bool sheet = false, wav = false;
    int saves = 0;
    bool Any() const { return frames > 0 || sheets > 0 || sheet || wav || saves > 0; }
    // "16 frame(s), the contact sheet, the WAV and 2 save(s)", "1500 frame(s), 11 sheet(s)"
    std::string Describe() const;
};

// Removes the files with rider-sim's names from dir (a link with such a name: the link, never what it
// points to); false (and why) when one cannot be removed. The file keep (the saved scenario the run
// resumes, read already) stays, whatever its name.
bool RemoveEarlierOutput(const std::string& dir, RemovedOutput* removed, std::string* error,
                         const std::string& keep = "");

// --out's check of its folder: empty, or why it is refused (an empty name).
std::string OutputFolderProblem(const std::string& dir);

// Makes dir (and its parents) when missing and checks that a file can be made in it.
bool PrepareOutputFolder(const std::string& dir, std::string* error);
