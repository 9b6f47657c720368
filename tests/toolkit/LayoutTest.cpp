/*
 * Checks how forms place their children: aligned controls sharing the form's area, anchored
 * controls keeping their distances on resize, frame sizes around the client area, auto-sized
 * labels, framed panels, tab orders set while loading, and font inheritance. Every test builds a
 * borderless or tool-window TForm with no owner and reads back bounds or properties after each
 * change. The Child helper creates, parents and places each control, so each later SetAlign or
 * SetAnchors starts from known bounds.
 */
#include "graphics/TCanvas.h"
#include "controls/TEdit.h"
#include "controls/TLabel.h"
#include "controls/TPanel.h"
#include "controls/TRzPanel.h"
#include "toolkit/TCustomForm.h"
#include "toolkit/TGraphicControl.h"

#include <gtest/gtest.h>

namespace {

// Passes the parent as both the constructor argument and the parent, then sets the starting
// bounds; the tests never delete the result.
template <typename T>
T* Child(TWinControl& parent, int left, int top, int width, int height) {
    T* c = new T(&parent);
    c->SetParent(&parent);
    c->SetBounds(left, top, width, height);
    return c;
}

TEST(Layout, AlignedControlsTakeTopBottomLeftRightThenClient) {
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 200, 100);
    // Created in an order that differs from the alignment order on purpose.
    auto* client = Child<TPanel>(form, 0, 0, 10, 10);
    auto* right = Child<TPanel>(form, 0, 0, 40, 10);
    auto* left = Child<TPanel>(form, 0, 0, 30, 10);
    auto* bottom = Child<TPanel>(form, 0, 0, 10, 20);
    // top2 starts at y 50 and top1 at y 0, so the expected order has top1 above top2 even though
    // top2 was created and aligned first.
    auto* top2 = Child<TPanel>(form, 0, 50, 10, 5);
    auto* top1 = Child<TPanel>(form, 0, 0, 10, 10);
    client->SetAlign(alClient);
    right->SetAlign(alRight);
    left->SetAlign(alLeft);
    bottom->SetAlign(alBottom);
    top2->SetAlign(alTop);
    top1->SetAlign(alTop);

    // Worked layout for 200x100: the top strips take 0..10 and 10..15, bottom takes its 20 rows
    // (80..100), left and right take 30 and 40 columns of the rows left (15..80), and the client
    // gets 30..160.
    const struct {
        TControl* control;
        TRect bounds;
    } expected[] = {
        {top1, {0, 0, 200, 10}},   {top2, {0, 10, 200, 15}},    {bottom, {0, 80, 200, 100}},
        {left, {0, 15, 30, 80}},   {right, {160, 15, 200, 80}}, {client, {30, 15, 160, 80}},
    };
    // The streamed Left value shows in the failure message which control was misplaced.
    for (const auto& e : expected)
        EXPECT_EQ(e.control->BoundsRect(), e.bounds) << e.control->BoundsRect().Left;

    // Resizing the form re-lays everything out; hiding a control gives up its space.
    form.SetBounds(0, 0, 300, 100);
    // At width 300 only right moves (to 260..300), so the client widens by the same 100 columns.
    EXPECT_EQ(client->BoundsRect(), (TRect{30, 15, 260, 80}));
    left->Hide();
    EXPECT_EQ(client->BoundsRect(), (TRect{0, 15, 260, 80}));
}

TEST(Layout, AnchorsKeepDistancesToTheRightAndBottomEdges) {
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 506, 100);
    auto* bar = Child<TPanel>(form, 0, 0, 506, 29);
    bar->SetAlign(alTop);
    auto* close = Child<TPanel>(*bar, 476, 2, 29, 27);
    close->SetAnchors({akTop, akRight});
    auto* stretch = Child<TPanel>(form, 10, 40, 486, 50);
    stretch->SetAnchors({akLeft, akTop, akRight, akBottom});

    // The form shrinks by 91 columns and grows by 20 rows; each anchored right or bottom edge
    // moves by that amount, keeping its original distance.
    form.SetBounds(0, 0, 415, 120);
    // The bar is top-aligned, so it narrows with the form; close keeps its 1-column gap to the
    // bar's right edge: 476 - 91 = 385.
    EXPECT_EQ(close->BoundsRect(), (TRect{385, 2, 414, 29}));
    // Right edge 496 - 91 = 405 keeps its 10-column gap; bottom 90 + 20 = 110 keeps its 10-row
    // gap.
    EXPECT_EQ(stretch->BoundsRect(), (TRect{10, 40, 405, 110}));
}

TEST(Layout, ToolWindowOuterSizeIsClientSizePlusFrameAndBorderChangesKeepTheClient) {
    TForm form(nullptr);
    form.SetBorderStyle(bsToolWindow);
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    // The Left, Top, Right and Bottom fields hold the frame's thickness on each side, not a
    // rectangle.
    const TRect frame = form.FrameSize();
    EXPECT_GT(frame.Top, frame.Bottom);   // the caption bar
    EXPECT_EQ(form.Width(), 200 + frame.Left + frame.Right);
    EXPECT_EQ(form.Height(), 100 + frame.Top + frame.Bottom);
    // Changing the border style keeps the client size, so with no frame the outer size equals it.
    form.SetBorderStyle(bsNone);
    EXPECT_EQ(form.Width(), 200);
    EXPECT_EQ(form.Height(), 100);
    EXPECT_EQ(form.ClientWidth(), 200);
}

TEST(Layout, AutoSizedLabelMeasuresItsLines) {
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->Font().SetHeight(14);
    // Each expected height below is a whole number of these line heights.
    const int lineHeight = label->Font().TextHeight();
    // The width expected later is that of the longest line, not of the whole caption.
    const int wide = label->Font().TextWidth(GBK("第二行更长一些"));

    const struct {
        const char* caption;
        int lines;
    } cases[] = {
        {"\xB5\xDA\xD2\xBB\r\n", 1},             // a trailing break adds no line
        {"a\r\nb\rc\nd", 4},                     // CR LF, CR and LF all break
        {"\r\n\r\nX\r\n\r\n", 4},
        {"", 1},                                  // empty keeps one line's height
    };
    for (const auto& c : cases) {
        label->SetCaption(c.caption);
        EXPECT_EQ(label->Height(), c.lines * lineHeight) << c.caption;
    }
    label->SetCaption(GBK("短\r\n第二行更长一些"));
    EXPECT_EQ(label->Width(), wide);
    // The ampersand marks a mnemonic and is not measured.
    label->SetCaption("&File");
    EXPECT_EQ(label->Width(), label->Font().TextWidth("File"));
}

TEST(Layout, FramedPanelClientRectLiesInsideItsFrames) {
    TForm form(nullptr);
    auto* panel = Child<TRzPanel>(form, 0, 0, 100, 50);
    // The default raised outer frame is 1 pixel thick, hence the 1-pixel inset.
    EXPECT_EQ(panel->BorderOuter(), fsRaised);
    EXPECT_EQ(panel->ClientRect(), (TRect{1, 1, 99, 49}));
    panel->SetBorderInner(fsButtonDown);
    // The inner button-down frame adds 2 more pixels on each side, giving a 3-pixel inset.
    EXPECT_EQ(panel->ClientRect(), (TRect{3, 3, 97, 47}));
    auto* filler = Child<TPanel>(*panel, 0, 0, 10, 10);
    filler->SetAlign(alClient);
    // A client-aligned child fills exactly the panel's client rect and follows it when the frames
    // change.
    EXPECT_EQ(filler->BoundsRect(), (TRect{3, 3, 97, 47}));
    panel->SetBorderOuter(fsNone);
    panel->SetBorderInner(fsNone);
    EXPECT_EQ(filler->BoundsRect(), (TRect{0, 0, 100, 50}));
}

TEST(Layout, TabOrdersStatedWhileLoadingApplyWhenLoaded) {
    TForm form(nullptr);
    // While the form and each edit are loading, SetTabOrder values are only recorded and are
    // applied when Loaded runs.
    form.BeginLoading();
    TEdit* edits[4];
    const int orders[4] = {3, 0, 2, 1};
    for (int i = 0; i < 4; ++i) {
        edits[i] = new TEdit(&form);
        edits[i]->BeginLoading();
        edits[i]->SetParent(&form);
        edits[i]->SetTabOrder(orders[i]);
    }
    for (TEdit* e : edits)
        e->Loaded();
    form.Loaded();
    const std::vector<TWinControl*> list = form.TabOrderList();
    // Sorted by the stated orders: 0 is edits[1], 1 is edits[3], 2 is edits[2], 3 is edits[0].
    EXPECT_EQ(list, (std::vector<TWinControl*>{edits[1], edits[3], edits[2], edits[0]}));
    // Each edit keeps the exact order it was given, even orders larger than the child count at the
    // time they were set.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(edits[i]->TabOrder(), orders[i]);
}

TEST(Layout, ChildrenFollowTheParentFontUntilGivenTheirOwn) {
    TForm form(nullptr);
    auto* panel = Child<TPanel>(form, 0, 0, 50, 50);
    auto* own = Child<TEdit>(*panel, 0, 0, 50, 20);
    auto* inherited = Child<TEdit>(*panel, 0, 25, 50, 20);
    // Setting a font property on a child ends its use of the parent's font.
    own->Font().SetHeight(14);
    EXPECT_FALSE(own->ParentFont());
    form.Font().SetHeight(16);
    // A form font change reaches grandchildren through the panel, but not the child with its own
    // font.
    EXPECT_EQ(panel->Font().Height(), 16);
    EXPECT_EQ(inherited->Font().Height(), 16);
    EXPECT_TRUE(inherited->ParentFont());
    EXPECT_EQ(own->Font().Height(), 14);
}

}
