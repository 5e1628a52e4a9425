// The record of calls. Calls that take no DC (CreatePen, CreateSolidBrush, CreateFontA, DeleteObject)
// are appended to every DC that is recording at that moment, so each record reads as a complete
// account of what happened while it was on.
#include "gdi_state.h"

namespace gdi::detail {

Call* Record(Dc* dc, Call::Op op) {
    if (dc == nullptr || !dc->recording) return nullptr;
    // A copy of a blank call, member by member: value-initialising one in place zeroes it with a
    // string instruction whose start-up cost is most of the time a short call takes to record.
    static const Call blank = Call();
    dc->calls.push_back(blank);
    Call* call = &dc->calls.back();
    call->op = op;
    call->hdc = reinterpret_cast<HDC>(dc);
    return call;
}

void RecordEverywhere(const Call& call) {
    for (Dc* dc : LiveDcs())
        if (dc->recording) dc->calls.push_back(call);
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
    return dc ? dc->calls : none;
}

void ClearCalls(HDC hdc) {
    if (Dc* dc = ToDc(hdc)) dc->calls.clear();
}

}  // namespace gdi
