// The record of calls: order, arguments, the state a TextOutA was made in, and which DCs record.
#include "gdi_test_support.h"

namespace gdi::testing {
namespace {

TEST(Recording, CallsInOrderWithTheirArguments) {
    ScopedDc dc = ScopedDc::Recording(100, 100);
    SetTextAlign(dc, TA_UPDATECP);
    MoveToEx(dc, 5, 0, nullptr);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 151, 0));
    SetTextColor(dc, RGB(255, 255, 255));
    LineTo(dc, 40, 22);
    BeginPath(dc);
    EndPath(dc);
    FillPath(dc);
    struct Expected {
        Call::Op op;
        int a, b;
        COLORREF colour;
    };
    // Numbers go into a and b and colours into colour; what a call does not use stays 0. Nine rows
    // for nine calls also means that creating the DC leaves no entry of its own.
    const Expected expected[] = {
        {Call::SetTextAlign, TA_UPDATECP, 0, 0}, {Call::MoveToEx, 5, 0, 0},
        {Call::SetBkMode, OPAQUE, 0, 0},         {Call::SetBkColor, 0, 0, RGB(0, 151, 0)},
        {Call::SetTextColor, 0, 0, RGB(255, 255, 255)}, {Call::LineTo, 40, 22, 0},
        {Call::BeginPath, 0, 0, 0},              {Call::EndPath, 0, 0, 0},
        {Call::FillPath, 0, 0, 0},
    };
    const std::vector<Call>& calls = Calls(dc);
    // ASSERT and not EXPECT, because the loop indexes expected by the size of calls and would run
    // past its end if there were more calls.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        EXPECT_EQ(calls[i].op, expected[i].op);
        EXPECT_EQ(calls[i].hdc, HDC(dc));
        EXPECT_EQ(calls[i].a, expected[i].a);
        EXPECT_EQ(calls[i].b, expected[i].b);
        EXPECT_EQ(calls[i].colour, expected[i].colour);
    }
}

TEST(Recording, TextOutKeepsWhereAndHowItWasDrawn) {
    ScopedDc dc = ScopedDc::Recording(400, 400);
    HFONT font = MakeFont(20, 10, "Courier New");
    HGDIOBJ old = SelectObject(dc, font);
    SetTextAlign(dc, TA_UPDATECP);
    MoveToEx(dc, 35, 180, nullptr);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(32, 32, 32));
    SetTextColor(dc, RGB(0, 0, 0));
    const char text[] = " SETUP and more";
    // Seven characters are a space, the five letters of SETUP and a space, so the rest of the
    // string must not reach the record.
    TextOutA(dc, 0, 0, text, 7);
    // TA_UPDATECP makes the text start at the current position. The coordinates 3 and 4 are
    // recorded as given but do not place the text.
    TextOutA(dc, 3, 4, "%", 1);
    const std::vector<Call>& calls = Calls(dc);
    ASSERT_GE(calls.size(), 2u);
    // Counted from the end, so the test does not depend on how many entries the font, the
    // selection and the setters left before the two texts.
    const Call& first = calls[calls.size() - 2];
    EXPECT_EQ(first.op, Call::TextOutA);
    EXPECT_EQ(first.text, " SETUP ") << "the length given, not the whole string";
    EXPECT_EQ(first.c, 7);
    // The position is the one before the text was drawn; the advance has not been added yet.
    EXPECT_EQ(first.position.x, 35);
    EXPECT_EQ(first.position.y, 180);
    EXPECT_EQ(first.textColour, RGB(0, 0, 0));
    EXPECT_EQ(first.bkColour, RGB(32, 32, 32));
    EXPECT_EQ(first.bkMode, OPAQUE);
    EXPECT_EQ(first.font, font);
    // Seven characters at a font width of 10 give 70, which moves the current position from x = 35
    // to 105 for the next text.
    EXPECT_EQ(first.advance, 70);
    const Call& second = calls.back();
    EXPECT_EQ(second.a, 3);
    EXPECT_EQ(second.b, 4);
    EXPECT_EQ(second.position.x, 35 + 70) << "drawn at the current position, not at (3, 4)";
    EXPECT_EQ(second.advance, 10);
    SelectObject(dc, old);
    DeleteObject(font);
}

// Calls without a DC go into every DC that is recording at the time, and into no other.
TEST(Recording, CreateAndDeleteGoToEveryRecordingDc) {
    // One DC records throughout, one never does, and the third only between the two SetRecording
    // calls, so its record must stop short of the last delete.
    ScopedDc recording = ScopedDc::Recording(10, 10), image = ScopedDc::Image(10, 10),
             watched = ScopedDc::Image(10, 10);
    SetRecording(watched, true);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 96, 0));
    HBRUSH brush = CreateSolidBrush(RGB(80, 80, 80));
    DeleteObject(pen);
    SetRecording(watched, false);
    DeleteObject(brush);
    EXPECT_TRUE(Calls(image).empty());
    const std::vector<Call>& all = Calls(recording);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].op, Call::CreatePen);
    // CreatePen takes no DC, so the entry holds null here even though it sits in the record of a
    // particular DC.
    EXPECT_EQ(all[0].hdc, nullptr);
    EXPECT_EQ(all[0].a, PS_SOLID);
    EXPECT_EQ(all[0].b, 2);
    EXPECT_EQ(all[0].colour, RGB(0, 96, 0));
    // The pen has been deleted by now. Its handle is only compared as a value, never used as an
    // object.
    EXPECT_EQ(all[0].object, HGDIOBJ(pen));
    EXPECT_EQ(all[1].op, Call::CreateSolidBrush);
    EXPECT_EQ(all[1].colour, RGB(80, 80, 80));
    EXPECT_EQ(all[1].object, HGDIOBJ(brush));
    EXPECT_EQ(all[2].op, Call::DeleteObject);
    EXPECT_EQ(all[2].object, HGDIOBJ(pen));
    EXPECT_EQ(all[3].op, Call::DeleteObject);
    EXPECT_EQ(all[3].object, HGDIOBJ(brush));
    const std::vector<Call>& part = Calls(watched);
    // The pen's creation, the brush's creation and the pen's deletion. The brush was deleted after
    // recording was switched off, so only the other DC has that fourth entry.
    ASSERT_EQ(part.size(), 3u) << "recorded only while on";
    EXPECT_EQ(part[2].object, HGDIOBJ(pen));
}

TEST(Recording, CreateFontKeepsEveryArgumentAndTheFace) {
    ScopedDc dc = ScopedDc::Recording(10, 10);
    HFONT font = CreateFontA(60, 30, 0, 0, 0, 0, 0, 0, 0, OUT_DEVICE_PRECIS, CLIP_CHARACTER_PRECIS, 0, 0,
                             "Digital dream Fat");
    HGDIOBJ old = SelectObject(dc, font);
    SelectObject(dc, old);
    DeleteObject(font);
    const std::vector<Call>& calls = Calls(dc);
    ASSERT_EQ(calls.size(), 4u);
    const Call& create = calls[0];
    EXPECT_EQ(create.op, Call::CreateFontA);
    EXPECT_EQ(create.text, "Digital dream Fat");
    EXPECT_EQ(create.object, HGDIOBJ(font));
    // The same thirteen numbers in the same order as the call. The two precision constants sit at
    // indexes 9 and 10 among zeros, so an argument stored one place off would show.
    const int arguments[13] = {60, 30, 0, 0, 0, 0, 0, 0, 0, OUT_DEVICE_PRECIS, CLIP_CHARACTER_PRECIS, 0, 0};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(create.fontArguments[i], arguments[i]) << "argument " << i;
    EXPECT_EQ(calls[1].op, Call::SelectObject);
    EXPECT_EQ(calls[1].object, HGDIOBJ(font));
    EXPECT_EQ(calls[2].op, Call::SelectObject);
    // The entry holds the object passed in, not the one handed back: this second selection
    // returned the font but records the old handle.
    EXPECT_EQ(calls[2].object, old);
    EXPECT_EQ(calls[3].op, Call::DeleteObject);
}

TEST(Recording, ImageDcRecordsOnlyWhenAskedAndClearEmpties) {
    ScopedDc dc = ScopedDc::Image(10, 10);
    MoveToEx(dc, 1, 1, nullptr);
    EXPECT_TRUE(Calls(dc).empty());
    SetRecording(dc, true);
    MoveToEx(dc, 2, 2, nullptr);
    LineTo(dc, 3, 3);
    // Switching recording on does not bring in the earlier MoveToEx; only the two calls made since
    // are there.
    EXPECT_EQ(Calls(dc).size(), 2u);
    ClearCalls(dc);
    EXPECT_TRUE(Calls(dc).empty());
    ScopedDc recording = ScopedDc::Recording(10, 10);
    // The switch works both ways: a DC created as a recording one can be silenced too.
    SetRecording(recording, false);
    LineTo(recording, 3, 3);
    EXPECT_TRUE(Calls(recording).empty());
    // A null DC yields an empty list, so the result can be read without checking the handle first.
    EXPECT_TRUE(Calls(nullptr).empty());
}

TEST(Recording, RecordingDcKeepsStateButHasNoImage) {
    ScopedDc dc = ScopedDc::Recording(50, 50);
    // Nothing can be drawn here, yet the current position must follow the line as it would in an
    // image DC.
    LineTo(dc, 20, 30);
    EXPECT_EQ(CurrentPosition(dc).x, 20);
    EXPECT_EQ(CurrentPosition(dc).y, 30);
    EXPECT_EQ(Pixels(dc, nullptr, nullptr, nullptr), nullptr);
    std::string error;
    EXPECT_FALSE(WritePng(dc, "/tmp/never-written.png", &error));
    EXPECT_FALSE(error.empty());
}

// A page-like redraw: objects made afresh, selected, drawn with, put back and deleted.
struct Redraw {
    // The defaults describe one fixed redraw, so two Redraws left alone give the same calls and a
    // case needs to change just one field. All fields but pen are input; Draw fills in pen.
    const char* text = "00:12";
    int x = 5;
    COLORREF colour = RGB(0, 200, 0);
    bool lastLine = true;
    bool selectStock = false;   // the stock pen instead of the one just made
    HGDIOBJ pen = nullptr;      // the handle the pen got
};

void Draw(HDC dc, Redraw* r) {
    HPEN pen = CreatePen(PS_SOLID, 1, r->colour);
    HFONT font = MakeFont(20, 10, "Courier New");
    // The new pen is made and deleted even when the stock pen is selected in its place, so the two
    // variants differ in the object selected and not in the creations and deletions.
    HGDIOBJ oldPen = SelectObject(dc, r->selectStock ? GetStockObject(BLACK_PEN) : pen);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, r->colour);
    TextOutA(dc, r->x, 3, r->text, lstrlenA(r->text));
    MoveToEx(dc, 0, 0, nullptr);
    if (r->lastLine) LineTo(dc, 10, 0);
    // The old objects go back before the deletes, which would otherwise be refused because the
    // font and pen were still selected.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    DeleteObject(font);
    DeleteObject(pen);
    // Kept only so that tests can compare handle values; the pen itself is already gone.
    r->pen = pen;
}

// The record of each redraw is compared with the one ClearCalls cleared: equal when the calls are the
// same whatever handles the objects made during it got, different on any changed argument or text.
TEST(Recording, SameAsClearedTellsARepeatedRedrawFromAChangedOne) {
    struct Case {
        const char* name;
        Redraw second;
        bool same;
    };
    Redraw changedText, longerText, movedText, otherColour, oneCallFewer, stockPen;
    changedText.text = "00:13";
    longerText.text = "00:12 ";
    // Starts with the whole of the first text, so a comparison that stopped at the end of the
    // shorter one would wrongly call them equal.
    movedText.x = 6;
    // The smallest possible change, 200 to 201 in green. It alters both the pen's creation and the
    // SetTextColor call.
    otherColour.colour = RGB(0, 201, 0);
    oneCallFewer.lastLine = false;
    stockPen.selectStock = true;
    const Case cases[] = {
        {"the same calls", Redraw{}, true},         {"another text", changedText, false},
        {"a longer text", longerText, false},       {"another position", movedText, false},
        {"another colour", otherColour, false},     {"a prefix of the calls before", oneCallFewer, false},
        {"another object selected", stockPen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDc dc = ScopedDc::Recording(100, 100);
        Redraw first;
        Draw(dc, &first);
        // Empties the current record and makes what it held the one that SameAsCleared compares
        // with.
        ClearCalls(dc);
        // Held across the second redraw, so that its pen gets another handle than the first's.
        SetRecording(dc, false);
        // Made while recording is off, so that this extra pen does not become the first entry of
        // the second record and spoil the comparison.
        HPEN held = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
        SetRecording(dc, true);
        Redraw second = c.second;
        Draw(dc, &second);
        if (!c.second.selectStock) {
            EXPECT_NE(first.pen, second.pen) << "the redraws' objects got other handles";
        }
        // The first case must be equal although its pens have different handles, so an object made
        // within a record has to be matched by its creation and not by its handle. The stock pen
        // in the last case comes from no creation in the record, so it counts as a change.
        EXPECT_EQ(SameAsCleared(dc), c.same);
        const std::vector<Call>& calls = Calls(dc);
        ASSERT_GE(calls.size(), 1u);
        EXPECT_EQ(calls[0].object, HGDIOBJ(second.pen)) << "the record hands out the handles as given";
        // Has to come after the comparison: recording is on again, and this deletion goes into the
        // record.
        DeleteObject(held);
    }
}

// Objects made while two DCs record go into both records, each with its own places.
TEST(Recording, SameAsClearedWithTwoDcsRecording) {
    ScopedDc one = ScopedDc::Recording(100, 100), two = ScopedDc::Recording(100, 100);
    Redraw first, second;
    // Draws on one only, but the creations and deletions of the pen and font name no DC, so two
    // receives those four entries as well.
    Draw(one, &first);
    ClearCalls(one);
    ClearCalls(two);
    // Both DCs must be silent while the held pen is made, since its creation would otherwise land
    // in both records.
    SetRecording(one, false);
    SetRecording(two, false);
    HPEN held = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    SetRecording(one, true);
    SetRecording(two, true);
    Draw(one, &second);
    EXPECT_NE(first.pen, second.pen);
    EXPECT_TRUE(SameAsCleared(one));
    EXPECT_TRUE(SameAsCleared(two)) << "two has the makings and deletions of both redraws";
    // From here the second redraw is what the next record is compared with, in place of the first.
    ClearCalls(one);
    ClearCalls(two);
    second.text = "00:13";
    Draw(one, &second);
    EXPECT_FALSE(SameAsCleared(one));
    // The changed text never reaches two. Its record again holds just the pen's and font's
    // creations and deletions, with the same arguments as before.
    EXPECT_TRUE(SameAsCleared(two)) << "the text went to one only";
    DeleteObject(held);
}

TEST(Recording, SameAsClearedAfterAnEmptyRecordAndForNoDc) {
    ScopedDc dc = ScopedDc::Recording(10, 10);
    LineTo(dc, 1, 1);
    ClearCalls(dc);
    EXPECT_FALSE(SameAsCleared(dc)) << "nothing recorded after a record of one call";
    // The record being cleared is empty this time, so it replaces the one-call record as the basis
    // and the next comparison sets nothing against nothing.
    ClearCalls(dc);
    EXPECT_TRUE(SameAsCleared(dc)) << "nothing after nothing";
    // No DC means no match, even though Calls gives an empty list for a null DC and two empty
    // records count as the same.
    EXPECT_FALSE(SameAsCleared(nullptr));
}

}  // namespace
}  // namespace gdi::testing
