#include "record_replay.h"

#include <gdi/gdi_device.h>

#include <string>

namespace {

constexpr int MAX_MADE = 64;   // objects alive at once among those a redraw makes; a page makes about 10

// The objects the record made, by their handle in the record, and the ones made here in their place.
// The latest making of a handle counts, as in the record itself: a deleted handle can be given out again.
struct Replay {
    HDC onto;
    HGDIOBJ recorded[MAX_MADE];
    HGDIOBJ made[MAX_MADE];
    int count = 0;

    void Made(HGDIOBJ inRecord, HGDIOBJ here) {
        Forget(inRecord);
        if (count == MAX_MADE) return;   // beyond the bound the record's own handle is used
        recorded[count] = inRecord;
        made[count++] = here;
    }
    // The object made here for a handle of the record; any other handle (the host's stock objects, an
    // object made before the redraw) as it is.
    HGDIOBJ Here(HGDIOBJ inRecord) const {
        for (int i = count - 1; i >= 0; --i)
            if (recorded[i] == inRecord) return made[i];
        return inRecord;
    }
    void Forget(HGDIOBJ inRecord) {
        for (int i = count - 1; i >= 0; --i) {
            if (recorded[i] != inRecord) continue;
            recorded[i] = recorded[count - 1];
            made[i] = made[--count];
            return;
        }
    }
};

HFONT MakeFont(const gdi::CallView& c) {
    const int* a = c.fontArguments;
    const std::string face(c.text, c.textLength);
    return CreateFontA(a[0], a[1], a[2], a[3], a[4], DWORD(a[5]), DWORD(a[6]), DWORD(a[7]), DWORD(a[8]),
                       DWORD(a[9]), DWORD(a[10]), DWORD(a[11]), DWORD(a[12]), face.c_str());
}

void ReplayCall(const gdi::CallView& c, Replay* r) {
    HDC hdc = r->onto;
    switch (c.op) {
    case gdi::Call::SetTextAlign: SetTextAlign(hdc, UINT(c.a)); break;
    case gdi::Call::MoveToEx: MoveToEx(hdc, c.a, c.b, nullptr); break;
    case gdi::Call::LineTo: LineTo(hdc, c.a, c.b); break;
    case gdi::Call::SetBkMode: SetBkMode(hdc, c.a); break;
    case gdi::Call::SetBkColor: SetBkColor(hdc, c.colour); break;
    case gdi::Call::SetTextColor: SetTextColor(hdc, c.colour); break;
    case gdi::Call::TextOutA: {
        // A text the redraw passed as null is kept without characters: it stays null.
        const bool null = c.c > 0 && c.textLength < size_t(c.c);
        TextOutA(hdc, c.a, c.b, null ? nullptr : c.text, c.c);
        break;
    }
    case gdi::Call::CreatePen: r->Made(c.object, CreatePen(c.a, c.b, c.colour)); break;
    case gdi::Call::CreateSolidBrush: r->Made(c.object, CreateSolidBrush(c.colour)); break;
    case gdi::Call::CreateFontA: r->Made(c.object, MakeFont(c)); break;
    case gdi::Call::SelectObject: SelectObject(hdc, r->Here(c.object)); break;
    case gdi::Call::DeleteObject:
        DeleteObject(r->Here(c.object));
        r->Forget(c.object);
        break;
    case gdi::Call::BeginPath: BeginPath(hdc); break;
    case gdi::Call::EndPath: EndPath(hdc); break;
    case gdi::Call::FillPath: FillPath(hdc); break;
    }
}

}  // namespace

void ReplayRecord(HDC from, HDC onto) {
    Replay replay;
    replay.onto = onto;
    gdi::ForEachCall(
        from, [](const gdi::CallView& call, void* context) { ReplayCall(call, static_cast<Replay*>(context)); },
        &replay);
}
