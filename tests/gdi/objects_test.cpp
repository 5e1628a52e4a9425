// Pens, brushes and fonts: selection, deletion while selected, live counts, stock defaults.
#include "gdi_test_support.h"

namespace gdi::testing {
namespace {

// Counts before a test, so each test checks only what it changed.
class ObjectTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the counts are taken before dc exists.
    // The first check of LiveCountsFollowCreateAndDelete depends on that order: with the two
    // swapped, it could not tell whether a new DC adds to the counts.
    LiveObjects before = Live();
    ScopedDc dc = ScopedDc::Image(16, 16);
};

TEST_F(ObjectTest, LiveCountsFollowCreateAndDelete) {
    EXPECT_EQ(Live().total(), before.total()) << "a new DC's stock objects are not counted";
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 96, 0));
    HPEN nullPen = CreatePen(PS_NULL, 2, RGB(192, 192, 192));
    HBRUSH brush = CreateSolidBrush(RGB(80, 80, 80));
    HFONT font = MakeFont(60, 30, "Digital dream Fat");
    // Two of the four objects are pens, so pens rise by 2 while brushes and fonts rise by 1 each.
    // The null pen counts like a solid one although it draws nothing.
    LiveObjects during = Live();
    EXPECT_EQ(during.pens, before.pens + 2);
    EXPECT_EQ(during.brushes, before.brushes + 1);
    EXPECT_EQ(during.fonts, before.fonts + 1);
    // The casts give the braced list one element type; the handle types differ.
    for (HGDIOBJ object : {HGDIOBJ(pen), HGDIOBJ(nullPen), HGDIOBJ(brush), HGDIOBJ(font)})
        EXPECT_TRUE(DeleteObject(object));
    LiveObjects after = Live();
    EXPECT_EQ(after.pens, before.pens);
    EXPECT_EQ(after.brushes, before.brushes);
    EXPECT_EQ(after.fonts, before.fonts);
}

TEST_F(ObjectTest, SelectHandsBackThePreviousOfTheSameKind) {
    // Read before anything is selected: these handles are what the first three selections must
    // return, and what has to go back into the DC before the new objects can be deleted.
    HGDIOBJ stockPen = SelectedPen(dc), stockBrush = SelectedBrush(dc), stockFont = SelectedFont(dc);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HFONT font = MakeFont(20, 10, "Courier New");
    // The kind of the object decides which selection is replaced. Selecting the brush returns the
    // stock brush, not the pen selected just before it.
    EXPECT_EQ(SelectObject(dc, pen), stockPen);
    EXPECT_EQ(SelectObject(dc, brush), stockBrush);
    EXPECT_EQ(SelectObject(dc, font), stockFont);
    EXPECT_EQ(SelectedPen(dc), HGDIOBJ(pen));
    // Putting the stock objects back returns the created ones and also frees them for the deletes
    // below, as DeleteObject refuses an object that is still selected.
    EXPECT_EQ(SelectObject(dc, stockPen), HGDIOBJ(pen));
    EXPECT_EQ(SelectObject(dc, stockBrush), HGDIOBJ(brush));
    EXPECT_EQ(SelectObject(dc, stockFont), HGDIOBJ(font));
    for (HGDIOBJ object : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font)}) DeleteObject(object);
}

// The stock objects the host uses: never counted, never deleted, selectable in any DC; the defaults of
// a new DC are the black pen and the white brush. GetCurrentObject names what is selected.
TEST_F(ObjectTest, StockObjectsAndTheCurrentOnes) {
    HGDIOBJ nullPen = GetStockObject(NULL_PEN), nullBrush = GetStockObject(NULL_BRUSH);
    ASSERT_NE(nullPen, nullptr);
    ASSERT_NE(nullBrush, nullptr);
    EXPECT_NE(nullPen, nullBrush);
    EXPECT_EQ(GetStockObject(NULL_PEN), nullPen) << "the same object every time";
    EXPECT_EQ(GetStockObject(BLACK_PEN), SelectedPen(dc));
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), SelectedBrush(dc));
    // An index that names no stock object gives null, and so does an unknown kind in the
    // GetCurrentObject call with 99 below.
    EXPECT_EQ(GetStockObject(12345), nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), SelectedPen(dc));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), SelectedBrush(dc));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), SelectedFont(dc));
    EXPECT_EQ(GetCurrentObject(dc, 99), nullptr);
    EXPECT_EQ(GetCurrentObject(nullptr, OBJ_PEN), nullptr);
    SelectObject(dc, nullPen);
    SelectObject(dc, nullBrush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), nullPen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), nullBrush);
    // The null pen is selected in dc at this point. A created pen would be refused here, but a
    // stock object reports success even while in use.
    EXPECT_TRUE(DeleteObject(nullPen)) << "stock objects are reported deleted";
    EXPECT_EQ(GetStockObject(NULL_PEN), nullPen) << "and stay";
    // The return value doubles as a check that the null pen was still selected after the attempt
    // to delete it. The null brush can stay selected, since it needs no delete.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullPen);
    EXPECT_EQ(Live().total(), before.total());
}

TEST_F(ObjectTest, SelectingAnInvalidHandleChangesNothing) {
    HPEN deleted = CreatePen(PS_SOLID, 1, 0);
    DeleteObject(deleted);
    int notAnObject = 0;
    HGDIOBJ pen = SelectedPen(dc);
    // Three kinds of bad handle: null, the address of something that is no GDI object, and a
    // handle that was good until its pen was deleted. Each must return null and leave the pen in
    // place.
    for (HGDIOBJ bogus : {HGDIOBJ(nullptr), HGDIOBJ(&notAnObject), HGDIOBJ(deleted)}) {
        EXPECT_EQ(SelectObject(dc, bogus), nullptr);
        EXPECT_EQ(SelectedPen(dc), pen);
    }
    EXPECT_EQ(SelectObject(nullptr, pen), nullptr);
}

// The page deletes its objects after selecting the old ones back; one still selected must survive
// a DeleteObject and stay usable.
TEST_F(ObjectTest, DeleteIsRefusedWhileSelectedInAnyDc) {
    // The second DC has no image, which shows that a selection there holds the object just as one
    // in an image DC does.
    ScopedDc second = ScopedDc::Recording(16, 16);
    HBRUSH brush = CreateSolidBrush(RGB(80, 80, 80));
    HGDIOBJ old = SelectObject(dc, brush);
    HGDIOBJ oldInSecond = SelectObject(second, brush);
    EXPECT_FALSE(DeleteObject(brush));
    // The refused delete must not touch the count, so the brush still shows as one above the
    // start.
    EXPECT_EQ(Live().brushes, before.brushes + 1);
    SelectObject(dc, old);
    EXPECT_FALSE(DeleteObject(brush)) << "still selected into the second DC";
    // A dead handle would make SelectObject return null, so getting the old brush back proves that
    // the refused deletes left this one usable.
    EXPECT_EQ(SelectObject(dc, brush), old) << "still a live brush";
    // The brush was just selected again for the check above, so it has to leave dc a second time
    // and then the second DC before the delete can succeed.
    SelectObject(dc, old);
    SelectObject(second, oldInSecond);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "already deleted";
    EXPECT_EQ(Live().brushes, before.brushes);
}

TEST_F(ObjectTest, DeletingTheDcReleasesItsSelection) {
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    {
        // The pen is never selected out of this DC. The end of the block runs DeleteDC through
        // ScopedDc, and that alone must release the pen for the delete that follows.
        ScopedDc other = ScopedDc::Recording(4, 4);
        SelectObject(other, pen);
        EXPECT_FALSE(DeleteObject(pen));
    }
    EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(ObjectTest, UnknownHandlesAreNotDeleted) {
    int notAnObject = 0;
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_FALSE(DeleteObject(&notAnObject));
}

// Stock objects are never deleted: GDI reports success and leaves them in place.
TEST_F(ObjectTest, StockObjectsOutliveDeleteObject) {
    HGDIOBJ stockPen = SelectedPen(dc);
    EXPECT_TRUE(DeleteObject(stockPen));
    EXPECT_EQ(SelectedPen(dc), stockPen);
    // A DC made after the attempted delete gets the same handle, so the stock pen is shared
    // between DCs and not made anew for each.
    ScopedDc other = ScopedDc::Image(4, 4);
    EXPECT_EQ(SelectedPen(other), stockPen);
    EXPECT_EQ(Live().total(), before.total());
}

TEST_F(ObjectTest, PenStylesAndWidths) {
    struct Case {
        const char* name;
        int style, width;
        bool created;
    };
    // The width matters only to the pixels drawn, so 0 is accepted; a style other than PS_SOLID
    // and PS_NULL, such as 1 in the last row, must give a null handle.
    const Case cases[] = {
        {"solid, 1 px", PS_SOLID, 1, true},
        {"solid, 2 px", PS_SOLID, 2, true},
        {"solid, 0 is one pixel", PS_SOLID, 0, true},
        {"null", PS_NULL, 2, true},
        {"dashed is not drawn here", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HPEN pen = CreatePen(c.style, c.width, RGB(9, 9, 9));
        EXPECT_EQ(pen != nullptr, c.created);
        if (pen) {
            EXPECT_TRUE(DeleteObject(pen));
        }
    }
    // Covers the refused style as well: a CreatePen that returns null must not leave a pen in the
    // count.
    EXPECT_EQ(Live().pens, before.pens);
}

// A zero-width pen draws the same pixels as a one-pixel pen.
TEST_F(ObjectTest, ZeroWidthPenIsOnePixel) {
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 96, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 2, 3, nullptr);
    LineTo(dc, 9, 3);
    SelectObject(dc, old);
    DeleteObject(pen);
    // The line runs from x = 2 to x = 9 and leaves out its end pixel, so it covers 2..8 on row 3,
    // seven pixels.
    EXPECT_TRUE(CoverageOf(dc, RGB(0, 96, 0)).IsExactly(2, 3, 8, 3));
}

TEST_F(ObjectTest, NewDcHasTheStockDefaults) {
    EXPECT_NE(SelectedPen(dc), nullptr);
    EXPECT_NE(SelectedBrush(dc), nullptr);
    FontMetrics font = MetricsOf(reinterpret_cast<HFONT>(SelectedFont(dc)));
    EXPECT_GT(font.height, 0);
    EXPECT_GT(font.averageWidth, 0);
    EXPECT_EQ(CurrentPosition(dc).x, 0);
    EXPECT_EQ(CurrentPosition(dc).y, 0);
    EXPECT_EQ(GetTextAlign(dc), UINT(TA_NOUPDATECP));
    int width = 0, height = 0, stride = 0;
    const uint32_t* pixels = Pixels(dc, &width, &height, &stride);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    // The stride counts pixels and not bytes: 16 for a row of 16. With no padding between rows,
    // the loop below can walk the image as one flat array.
    EXPECT_EQ(stride, 16);
    for (int i = 0; i < width * height; ++i) {
        // ASSERT stops at the first pixel that is not black, where EXPECT could report up to 256
        // failures.
        ASSERT_EQ(pixels[i], 0u) << "cleared to black";
    }
}

}  // namespace
}  // namespace gdi::testing
