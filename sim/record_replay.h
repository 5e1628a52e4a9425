// A redraw's record painted again onto another device context: the frames' image gets the page the
// last redraw drew without the module drawing it a second time.
#pragma once

#include <windows.h>

// Makes every call of from's record on onto, in order: the same texts, lines and paths with the same
// state, and pens, brushes and fonts made and deleted as the redraw made and deleted them (made
// afresh here, so from's objects are never touched). from must not be recording meanwhile: the
// objects made here would join its record.
void ReplayRecord(HDC from, HDC onto);
