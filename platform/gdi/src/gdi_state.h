// Internal state of the GDI stand-in: device contexts, drawing objects and the resolved fonts they
// point at. One thread only (the host's simulation thread); nothing here is locked.
#pragma once

#include <gdi/gdi_device.h>

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace gdi::detail {

struct FontEntry;  // font_cache.h

enum class Kind : uint8_t { Pen, Brush, Font };

// A pen, brush or font. Handles point at these; they live in pooled chunks that are never freed, so a
// stale handle can be recognised as dead instead of being dereferenced into freed memory.
struct alignas(64) GdiObject {   // a power of two, so a handle is checked with a mask
    Kind kind = Kind::Pen;
    bool alive = false;
    bool stock = false;         // the defaults of a new DC: never counted, never deleted
    int selectedIn = 0;         // number of DCs that hold it selected
    COLORREF colour = 0;        // pen and brush colour
    int style = PS_SOLID;       // pen style
    int width = 1;              // pen width, pixels (1 or more)
    bool hollow = false;        // a brush that fills nothing (the null brush)
    const FontEntry* font = nullptr;
    GdiObject* nextFree = nullptr;
    // Where a recording DC's record made it (recording.cpp): the record's stamp and the object's
    // place among the objects it made; madeInSeveral when more than one DC recorded its making.
    uint64_t madeStamp = 0;
    uint32_t madePlace = 0;
    bool madeInSeveral = false;
};

// The current figure list between BeginPath and FillPath, in device coordinates.
struct PathState {
    enum Bracket : uint8_t { None, Open, Closed } bracket = None;
    std::vector<POINT> points;
    std::vector<size_t> figureStarts;  // index into points where each figure begins
    bool figureOpen = false;           // false until a LineTo starts a figure at the current position
    void Discard() {
        bracket = None;
        points.clear();
        figureStarts.clear();
        figureOpen = false;
    }
};

// A DC's record of calls: one stream of 32-bit words, each call its Op and then the values its Op
// has (see recording.cpp), texts packed four characters to a word. ClearCalls keeps the record it
// clears beside the new one, so telling a redraw that drew what the one before drew is one compare
// of two word arrays. Recording into records that have grown once allocates nothing.
struct CallRecord {
    std::vector<uint32_t> words;     // the record, up to length; what follows is spare room
    size_t length = 0;               // words recorded since the last ClearCalls
    std::vector<uint32_t> cleared;   // the record the last ClearCalls cleared, up to clearedLength
    size_t clearedLength = 0;
    std::vector<void*> made;         // the objects made while the record was kept, in order
    uint64_t stamp = 0;              // new at every ClearCalls, unique among all records
    // Room for count more words at the end of the record (CallWords fills it).
    uint32_t* Room(size_t count) {
        if (words.size() < length + count) Grow(count);
        return words.data() + length;
    }
    // Out of line, so that the calls recorded inline keep a short path.
    [[gnu::noinline]] void Grow(size_t count) { words.resize(2 * (length + count)); }
};

// The words of one call going into a record. Exactly the count given is put.
class CallWords {
public:
    CallWords(CallRecord& record, size_t count) : record_(record), out_(record.Room(count)) {}
    ~CallWords() { record_.length = static_cast<size_t>(out_ - record_.words.data()); }
    CallWords(const CallWords&) = delete;
    CallWords& operator=(const CallWords&) = delete;
    void Put(uint32_t word) { *out_++ = word; }

private:
    CallRecord& record_;
    uint32_t* out_;
};

// The values of one call, as a call site hands them to the record; the record keeps those its Op has.
struct CallValues {
    int32_t a = 0, b = 0, c = 0;
    COLORREF colour = 0;
    POINT position{0, 0};
    COLORREF textColour = 0, bkColour = 0;
    int32_t bkMode = 0;
    int32_t advance = 0;
    void* object = nullptr;        // the handle as given
    GdiObject* live = nullptr;     // the live object of that handle, if the call site knows it
    bool made = false;             // the call made the object (live is then the object)
    const char* text = nullptr;
    size_t textLength = 0;
    const int* arguments = nullptr;   // CreateFontA's thirteen integers
};

struct Dc {
    int width = 0, height = 0;
    cairo_surface_t* surface = nullptr;  // null for a recording-only DC
    cairo_t* cr = nullptr;
    bool recording = false;
    CallRecord record;
    std::vector<Call> calls;             // the record as Calls hands it out, made when asked for
    bool callsCurrent = true;            // calls holds what record holds
    POINT position{0, 0};
    UINT textAlign = TA_NOUPDATECP;
    int bkMode = OPAQUE;
    COLORREF bkColour = RGB(255, 255, 255);
    COLORREF textColour = RGB(0, 0, 0);
    GdiObject* pen = nullptr;
    GdiObject* brush = nullptr;
    GdiObject* font = nullptr;
    PathState path;
    std::vector<uint32_t> pixelCopy;  // what Pixels hands out: 0x00RRGGBB, stride = width
};

// ---- device contexts (device_contexts.cpp) ----
// The DC the last lookup found (a redraw makes every call on one DC), or null; cleared when that DC
// is deleted.
extern Dc* lastFoundDc;
Dc* FindDc(HDC hdc);  // null unless hdc is a live DC
inline Dc* ToDc(HDC hdc) {
    return hdc != nullptr && reinterpret_cast<HDC>(lastFoundDc) == hdc ? lastFoundDc : FindDc(hdc);
}
const std::vector<Dc*>& LiveDcs();

// ---- objects (object_pool.cpp) ----
GdiObject* NewObject(Kind kind);                  // alive, counted
void FreeObject(GdiObject* object);               // back to the pool
constexpr size_t CHUNK_OBJECTS = 256;             // objects in each of the pool's chunks
// The chunk the last lookup found its handle in: the page's objects nearly always share one.
extern GdiObject* lastObjectChunk;
GdiObject* ToObjectInAnyChunk(HGDIOBJ handle);    // ToObject when the handle is not in that chunk
// Null unless a live object of ours.
inline GdiObject* ToObject(HGDIOBJ handle) {
    const uintptr_t first = reinterpret_cast<uintptr_t>(lastObjectChunk);
    const uintptr_t offset = reinterpret_cast<uintptr_t>(handle) - first;
    if (first == 0 || offset >= CHUNK_OBJECTS * sizeof(GdiObject)) return ToObjectInAnyChunk(handle);
    if (offset % sizeof(GdiObject) != 0) return nullptr;   // inside an object, not at its start
    GdiObject* object = lastObjectChunk + offset / sizeof(GdiObject);
    return object->alive ? object : nullptr;
}
GdiObject* StockObject(Kind kind);                // black 1-px pen, white brush, default font
GdiObject* NullStockObject(Kind kind);            // the null pen, the null brush (no font)
void Select(GdiObject*& slot, GdiObject* object);  // keeps selectedIn counts right

// ---- recording (recording.cpp) ----
// Each call goes into the record as its Op and then the words of its values (recording.cpp lists
// them for every Op). The short calls are put here, at their call sites.
inline bool Records(const Dc* dc) { return dc != nullptr && dc->recording; }
// A stamp no record has had (a DC's first record takes one too).
uint64_t NewStamp();
inline void RecordBare(Dc* dc, Call::Op op) {
    dc->callsCurrent = false;
    CallWords(dc->record, 1).Put(op);
}
inline void RecordOne(Dc* dc, Call::Op op, uint32_t value) {
    dc->callsCurrent = false;
    CallWords out(dc->record, 2);
    out.Put(op);
    out.Put(value);
}
inline void RecordTwo(Dc* dc, Call::Op op, int32_t a, int32_t b) {
    dc->callsCurrent = false;
    CallWords out(dc->record, 3);
    out.Put(op);
    out.Put(static_cast<uint32_t>(a));
    out.Put(static_cast<uint32_t>(b));
}
// SelectObject's record on dc (which must record): the handle as given and its live object, if any.
void RecordSelect(Dc* dc, HGDIOBJ handle, GdiObject* live);
// TextOutA's record on dc (which must record), with the text's origin and advance as drawn.
void RecordText(Dc* dc, int x, int y, const char* text, int length, POINT origin, int advance);
// Appends a call of Op OP, which takes no DC, to every DC that is recording.
template <int OP>
void RecordEverywhere(const CallValues& values);
// Whether any DC records (a call that takes no DC is then worth building).
bool AnyRecording();

// ---- drawing helpers (cairo_paint.cpp) ----
void SetSource(cairo_t* cr, COLORREF colour);
void FillRect(Dc* dc, int x, int y, int width, int height, COLORREF colour);

}  // namespace gdi::detail
