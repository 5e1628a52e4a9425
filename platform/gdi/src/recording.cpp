// The record of calls. Calls that take no DC (CreatePen, CreateSolidBrush, CreateFontA, DeleteObject)
// are appended to every DC that is recording at that moment, so each record reads as a complete
// account of what happened while it was on. A DC keeps its calls as a stream of words and builds the
// Call list that Calls hands out only when it is asked for.
#include "gdi_state.h"

#include <cstring>

namespace gdi::detail {
namespace {

// The values a call keeps, in the order they follow its Op in the stream.
enum Field : uint16_t {
    A = 1 << 0,
    B = 1 << 1,
    C = 1 << 2,
    COLOUR = 1 << 3,
    POSITION = 1 << 4,     // two words, x and y
    TEXT_COLOUR = 1 << 5,
    BK_COLOUR = 1 << 6,
    BK_MODE = 1 << 7,
    ADVANCE = 1 << 8,
    OBJECT = 1 << 9,       // three words, see PutObject
    ARGUMENTS = 1 << 10,   // thirteen words
    TEXT = 1 << 11,        // its length, then the characters four to a word
};

constexpr int FONT_ARGUMENTS = 13;

constexpr uint16_t FieldsOf(int op) {
    switch (op) {
    case Call::SetTextAlign:
    case Call::SetBkMode: return A;
    case Call::MoveToEx:
    case Call::LineTo: return A | B;
    case Call::SetBkColor:
    case Call::SetTextColor: return COLOUR;
    case Call::TextOutA:
        return A | B | C | POSITION | TEXT_COLOUR | BK_COLOUR | BK_MODE | ADVANCE | OBJECT | TEXT;
    case Call::CreatePen: return A | B | COLOUR | OBJECT;
    case Call::CreateSolidBrush: return COLOUR | OBJECT;
    case Call::CreateFontA: return A | B | C | OBJECT | TEXT | ARGUMENTS;
    case Call::SelectObject:
    case Call::DeleteObject: return OBJECT;
    default: return 0;   // BeginPath, EndPath, FillPath
    }
}

// The words a call of these fields takes besides its text's characters.
constexpr size_t FixedWords(uint16_t fields) {
    size_t count = 1;   // the Op
    for (uint16_t f = A; f <= TEXT; f = uint16_t(f << 1))
        if (fields & f) count += f == POSITION ? 2 : f == OBJECT ? 3 : f == ARGUMENTS ? FONT_ARGUMENTS : 1;
    return count;
}

// FieldsOf for every Op, and what the short calls recorded at their call sites put.
constexpr uint16_t FIELDS[] = {
    FieldsOf(0),  FieldsOf(1),  FieldsOf(2),  FieldsOf(3),  FieldsOf(4),  FieldsOf(5),  FieldsOf(6),  FieldsOf(7),
    FieldsOf(8),  FieldsOf(9),  FieldsOf(10), FieldsOf(11), FieldsOf(12), FieldsOf(13), FieldsOf(14),
};
static_assert(sizeof FIELDS / sizeof FIELDS[0] == Call::FillPath + 1, "every Op");
constexpr uint8_t FIXED_WORDS[] = {
    FixedWords(FIELDS[0]),  FixedWords(FIELDS[1]),  FixedWords(FIELDS[2]),  FixedWords(FIELDS[3]),
    FixedWords(FIELDS[4]),  FixedWords(FIELDS[5]),  FixedWords(FIELDS[6]),  FixedWords(FIELDS[7]),
    FixedWords(FIELDS[8]),  FixedWords(FIELDS[9]),  FixedWords(FIELDS[10]), FixedWords(FIELDS[11]),
    FixedWords(FIELDS[12]), FixedWords(FIELDS[13]), FixedWords(FIELDS[14]),
};
static_assert(FIELDS[Call::BeginPath] == 0 && FIELDS[Call::EndPath] == 0 && FIELDS[Call::FillPath] == 0, "RecordBare");
static_assert(FIELDS[Call::SetTextAlign] == A && FIELDS[Call::SetBkMode] == A && FIELDS[Call::SetBkColor] == COLOUR &&
                  FIELDS[Call::SetTextColor] == COLOUR, "RecordOne");
static_assert(FIELDS[Call::MoveToEx] == (A | B) && FIELDS[Call::LineTo] == (A | B), "RecordTwo");

constexpr bool TakesNoDc(int op) {
    return op == Call::CreatePen || op == Call::CreateSolidBrush || op == Call::CreateFontA || op == Call::DeleteObject;
}

uint32_t Word(int32_t value) { return static_cast<uint32_t>(value); }

// An object made while the record was kept is kept as its place among those made (1, 2, ...), so
// that a redraw that makes its pens and fonts afresh records the same words as the one before it,
// whatever handles they got; any other object as its handle (place 0). The latest making counts: a
// handle that was deleted and given out again names the object made last. A live object knows the
// record that made it; a dead or foreign handle, or an object made while several DCs recorded, is
// looked for among the record's made objects.
[[gnu::always_inline]] inline void PutObject(CallWords& out, CallRecord& record, const CallValues& v, bool severalRecording) {
    size_t place = 0;
    if (v.made) {
        record.made.push_back(v.object);
        place = record.made.size();
        v.live->madeStamp = record.stamp;
        v.live->madePlace = static_cast<uint32_t>(place);
        v.live->madeInSeveral = severalRecording;
    } else if (v.live != nullptr && !v.live->madeInSeveral) {
        place = v.live->madeStamp == record.stamp ? v.live->madePlace : 0;
    } else {
        place = record.made.size();
        while (place > 0 && record.made[place - 1] != v.object) --place;
    }
    const uint64_t handle = place > 0 ? 0 : static_cast<uint64_t>(reinterpret_cast<uintptr_t>(v.object));
    out.Put(static_cast<uint32_t>(place));
    out.Put(static_cast<uint32_t>(handle));
    out.Put(static_cast<uint32_t>(handle >> 32));
}

// The length, then the characters four to a word (the last one padded with zeros).
[[gnu::always_inline]] inline void PutText(CallWords& out, const char* text, size_t length) {
    out.Put(static_cast<uint32_t>(length));
    size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        uint32_t word;
        std::memcpy(&word, text + i, 4);
        out.Put(word);
    }
    if (i == length) return;
    // The last one to three characters, where a copy of them into the word's bytes would put them.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first character in the low byte");
    const auto* tail = reinterpret_cast<const unsigned char*>(text + i);
    const size_t left = length - i;
    uint32_t word = tail[0];
    if (left > 1) word |= uint32_t(tail[1]) << 8;
    if (left > 2) word |= uint32_t(tail[2]) << 16;
    out.Put(word);
}

// One Op's words; its fields are known when it is compiled.
template <int OP>
[[gnu::always_inline]] inline void PutAs(CallRecord& record, const CallValues& v, bool severalRecording) {
    constexpr uint16_t fields = FIELDS[OP];
    const size_t textLength = (fields & TEXT) && v.text != nullptr ? v.textLength : 0;
    CallWords out(record, FIXED_WORDS[OP] + (textLength + 3) / 4);
    out.Put(static_cast<uint32_t>(OP));
    if (fields & A) out.Put(Word(v.a));
    if (fields & B) out.Put(Word(v.b));
    if (fields & C) out.Put(Word(v.c));
    if (fields & COLOUR) out.Put(v.colour);
    if (fields & POSITION) {
        out.Put(Word(v.position.x));
        out.Put(Word(v.position.y));
    }
    if (fields & TEXT_COLOUR) out.Put(v.textColour);
    if (fields & BK_COLOUR) out.Put(v.bkColour);
    if (fields & BK_MODE) out.Put(Word(v.bkMode));
    if (fields & ADVANCE) out.Put(Word(v.advance));
    if (fields & OBJECT) PutObject(out, record, v, severalRecording);
    if (fields & ARGUMENTS)
        for (int i = 0; i < FONT_ARGUMENTS; ++i) out.Put(Word(v.arguments != nullptr ? v.arguments[i] : 0));
    if (fields & TEXT) PutText(out, v.text, textLength);
}

// Reads the record back, call by call in order, as views into its words.
class Reader {
public:
    Reader(const CallRecord& record, Dc* dc) : at_(record.words.data()), end_(at_ + record.length), record_(record), dc_(dc) {}

    bool AtEnd() const { return at_ >= end_; }

    // Every member is set once, from its words or to zero, by code made for the call's Op: a view
    // zeroed first costs a string instruction whose start-up is more than reading a short call takes.
    CallView Next() {
        CallView call;
        const uint32_t op = *at_++;
        switch (op) {
        case Call::SetTextAlign: ReadAs<Call::SetTextAlign>(call); break;
        case Call::MoveToEx: ReadAs<Call::MoveToEx>(call); break;
        case Call::LineTo: ReadAs<Call::LineTo>(call); break;
        case Call::SetBkMode: ReadAs<Call::SetBkMode>(call); break;
        case Call::SetBkColor: ReadAs<Call::SetBkColor>(call); break;
        case Call::SetTextColor: ReadAs<Call::SetTextColor>(call); break;
        case Call::TextOutA: ReadAs<Call::TextOutA>(call); break;
        case Call::CreatePen: ReadAs<Call::CreatePen>(call); break;
        case Call::CreateSolidBrush: ReadAs<Call::CreateSolidBrush>(call); break;
        case Call::CreateFontA: ReadAs<Call::CreateFontA>(call); break;
        case Call::SelectObject: ReadAs<Call::SelectObject>(call); break;
        case Call::DeleteObject: ReadAs<Call::DeleteObject>(call); break;
        case Call::BeginPath: ReadAs<Call::BeginPath>(call); break;
        case Call::EndPath: ReadAs<Call::EndPath>(call); break;
        case Call::FillPath: ReadAs<Call::FillPath>(call); break;
        default: ReadAs<-1>(call); call.op = static_cast<Call::Op>(op); break;   // never recorded
        }
        return call;
    }

private:
    static_assert(Call::FillPath == 14, "Next reads every Op");

    // One Op's words, in the order PutAs put them; OP -1 has none.
    template <int OP>
    [[gnu::always_inline]] void ReadAs(CallView& call) {
        constexpr uint16_t fields = OP >= 0 ? FIELDS[OP] : 0;
        call.op = static_cast<Call::Op>(OP);
        call.hdc = TakesNoDc(OP) ? nullptr : reinterpret_cast<HDC>(dc_);
        call.a = fields & A ? Int() : 0;
        call.b = fields & B ? Int() : 0;
        call.c = fields & C ? Int() : 0;
        call.colour = fields & COLOUR ? *at_++ : 0;
        call.position.x = fields & POSITION ? Int() : 0;
        call.position.y = fields & POSITION ? Int() : 0;
        call.textColour = fields & TEXT_COLOUR ? *at_++ : 0;
        call.bkColour = fields & BK_COLOUR ? *at_++ : 0;
        call.bkMode = fields & BK_MODE ? Int() : 0;
        call.advance = fields & ADVANCE ? Int() : 0;
        void* object = fields & OBJECT ? Object() : nullptr;
        call.font = OP == Call::TextOutA ? static_cast<HFONT>(object) : nullptr;
        call.object = OP == Call::TextOutA ? nullptr : object;
        // int and uint32_t may alias: the words are read as the integers they were.
        call.fontArguments = fields & ARGUMENTS ? reinterpret_cast<const int*>(at_) : nullptr;
        if (fields & ARGUMENTS) at_ += FONT_ARGUMENTS;
        call.textLength = fields & TEXT ? *at_++ : 0;
        call.text = fields & TEXT ? reinterpret_cast<const char*>(at_) : nullptr;
        if (fields & TEXT) at_ += (call.textLength + 3) / 4;
    }

    int32_t Int() { return static_cast<int32_t>(*at_++); }

    void* Object() {
        const uint32_t place = at_[0];
        const uint64_t low = at_[1], high = at_[2];
        at_ += 3;
        if (place > 0) return record_.made[place - 1];
        return reinterpret_cast<void*>(static_cast<uintptr_t>(low | high << 32));
    }

    const uint32_t* at_;
    const uint32_t* end_;
    const CallRecord& record_;
    Dc* dc_;
};

Call Copied(const CallView& view) {
    Call call;
    call.op = view.op;
    call.hdc = view.hdc;
    call.a = view.a;
    call.b = view.b;
    call.c = view.c;
    call.colour = view.colour;
    call.object = view.object;
    call.text.assign(view.text != nullptr ? view.text : "", view.textLength);
    call.position = view.position;
    call.textColour = view.textColour;
    call.bkColour = view.bkColour;
    call.bkMode = view.bkMode;
    call.font = view.font;
    call.advance = view.advance;
    if (view.fontArguments != nullptr) std::memcpy(call.fontArguments, view.fontArguments, sizeof call.fontArguments);
    return call;
}

}  // namespace

uint64_t NewStamp() {
    static uint64_t last = 0;
    return ++last;
}

// Appends a call of Op OP on dc (which must record) with the values its Op has.
template <int OP>
void Record(Dc* dc, const CallValues& values) {
    dc->callsCurrent = false;
    PutAs<OP>(dc->record, values, false);
}

template <int OP>
void RecordEverywhere(const CallValues& values) {
    int recording = 0;
    for (const Dc* dc : LiveDcs()) recording += dc->recording ? 1 : 0;
    for (Dc* dc : LiveDcs()) {
        if (!dc->recording) continue;
        dc->callsCurrent = false;
        PutAs<OP>(dc->record, values, recording > 1);
    }
}

// The values are gathered here, where PutAs reads them, so they never go through memory.
void RecordSelect(Dc* dc, HGDIOBJ handle, GdiObject* live) {
    CallValues v;
    v.object = handle;
    v.live = live;
    Record<Call::SelectObject>(dc, v);
}

void RecordText(Dc* dc, int x, int y, const char* text, int length, POINT origin, int advance) {
    CallValues v;
    v.a = x;
    v.b = y;
    v.c = length;
    v.position = origin;
    v.textColour = dc->textColour;
    v.bkColour = dc->bkColour;
    v.bkMode = dc->bkMode;
    v.advance = advance;
    v.object = dc->font;
    v.live = dc->font;
    v.text = text;
    v.textLength = text != nullptr && length > 0 ? size_t(length) : 0;
    Record<Call::TextOutA>(dc, v);
}
template void RecordEverywhere<Call::CreatePen>(const CallValues&);
template void RecordEverywhere<Call::CreateSolidBrush>(const CallValues&);
template void RecordEverywhere<Call::CreateFontA>(const CallValues&);
template void RecordEverywhere<Call::DeleteObject>(const CallValues&);

bool AnyRecording() {
    for (const Dc* dc : LiveDcs())
        if (dc->recording) return true;
    return false;
}

}  // namespace gdi::detail

namespace gdi {
using namespace detail;

void SetRecording(HDC hdc, bool on) {
    if (Dc* dc = ToDc(hdc)) dc->recording = on;
}

const std::vector<Call>& Calls(HDC hdc) {
    static const std::vector<Call> none;
    Dc* dc = ToDc(hdc);
    if (dc == nullptr) return none;
    if (!dc->callsCurrent) {
        dc->calls.clear();
        for (Reader reader(dc->record, dc); !reader.AtEnd();) dc->calls.push_back(Copied(reader.Next()));
        dc->callsCurrent = true;
    }
    return dc->calls;
}

void ForEachCall(HDC hdc, void (*visit)(const CallView& call, void* context), void* context) {
    Dc* dc = ToDc(hdc);
    if (dc == nullptr) return;
    for (Reader reader(dc->record, dc); !reader.AtEnd();) visit(reader.Next(), context);
}

// The record cleared is kept for SameAsCleared; the new one is written into the room of the one
// before it.
void ClearCalls(HDC hdc) {
    Dc* dc = ToDc(hdc);
    if (dc == nullptr) return;
    CallRecord& record = dc->record;
    record.words.swap(record.cleared);
    record.clearedLength = record.length;
    record.length = 0;
    record.made.clear();
    record.stamp = NewStamp();
    dc->calls.clear();
    dc->callsCurrent = true;
}

bool SameAsCleared(HDC hdc) {
    const Dc* dc = ToDc(hdc);
    if (dc == nullptr) return false;
    const CallRecord& record = dc->record;
    if (record.length != record.clearedLength) return false;
    return record.length == 0 || std::memcmp(record.words.data(), record.cleared.data(), record.length * sizeof(uint32_t)) == 0;
}

}  // namespace gdi
