/*
 * Tests for TBitmap: resizing, out-of-range pixel access, the transparent colour, whether copies
 * are independent, and where pixels are stored when a TPixelMemory is given. Results are compared
 * as text art made by Art and FromArt, one string per row. CountingMemory can refuse storage,
 * which checks that the bitmap falls back to the heap and returns every room it took.
 */
#include "CoreTestSupport.h"
#include "graphics/PngCodec.h"
#include "graphics/TCanvas.h"
#include "graphics/TPixelMemory.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Pixel memory that hands out rooms of its own and counts what is still out; with no room left,
// it gives none.
class CountingMemory : public TPixelMemory {
public:
    explicit CountingMemory(int rooms) : m_roomsLeft(rooms) {}
    // Each room is owned by m_rooms under its address, so Holds can tell whether a scan line lives
    // here. When m_roomsLeft reaches 0 it returns nullptr, and the bitmap must then use the heap.
    TPixel* Allocate(int width, int height) override {
        if (m_roomsLeft == 0)
            return nullptr;
        --m_roomsLeft;
        auto room = std::make_unique<TPixel[]>(std::size_t(width) * height);
        TPixel* pixels = room.get();
        m_rooms[pixels] = std::move(room);
        return pixels;
    }
    // erase returns 0 for a pointer that was never handed out or was already freed, so a stray or
    // double Free fails the test.
    void Free(TPixel* pixels) override { EXPECT_EQ(m_rooms.erase(pixels), 1u) << "freed a room not given"; }
    bool Holds(const TPixel* pixels) const { return m_rooms.count(const_cast<TPixel*>(pixels)) == 1; }
    std::size_t RoomsOut() const { return m_rooms.size(); }

private:
    int m_roomsLeft;
    std::map<TPixel*, std::unique_ptr<TPixel[]>> m_rooms;
};

TEST(Bitmap, SetSizeKeepsWhatFitsAndFillsTheRest) {
    TBitmap bitmap = FromArt({"rg", "b#"});
    // Growing to 3x1 keeps the two top pixels "rg" and fills the new column with clBlack. The
    // bottom row no longer fits and is dropped.
    bitmap.SetSize(3, 1, clBlack);
    EXPECT_EQ(Art(bitmap), "rg#\n");
    // A negative width is clamped to 0, so the bitmap is empty even though it was asked for 2
    // rows.
    bitmap.SetSize(-4, 2);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, PixelsLiveInTheGivenMemoryWhileItHasRoomAndCopiesKeepTheirsOnTheHeap) {
    // There are two rooms: one for the constructor and one for the first resize. The later shrink
    // to 1x1 finds none left.
    CountingMemory memory(2);
    {
        TBitmap frame(2, 2, clRed, &memory);
        EXPECT_TRUE(memory.Holds(frame.ScanLine(0)));
        frame.SetPixel(1, 1, clBlue);
        frame.SetSize(3, 2, RGB(0, 255, 0));
        // A new room, the pixels that fit carried over, the old room given back.
        EXPECT_TRUE(memory.Holds(frame.ScanLine(0)));
        EXPECT_EQ(memory.RoomsOut(), 1u);
        // The red 2x2 frame with blue at (1,1), widened by one green column, reads "rrg" / "rbg".
        EXPECT_EQ(Art(frame), "rrg\nrbg\n");
        TempDir dir;
        frame.SaveToPngFile(dir.File("frame.png"));
        TBitmap saved;
        LoadPngFile(dir.File("frame.png"), saved);
        EXPECT_EQ(Art(saved), "rrg\nrbg\n");

        // The copy's pixels are not in the memory, so copying uses no room; the room count stays
        // at 1.
        TBitmap copy = frame;
        EXPECT_FALSE(memory.Holds(copy.ScanLine(0)));
        EXPECT_EQ(Art(copy), "rrg\nrbg\n");

        // The memory has no room left: the pixels move to the heap and stay right.
        frame.SetSize(1, 1);
        EXPECT_EQ(memory.RoomsOut(), 0u);
        EXPECT_EQ(Art(frame), "r\n");
        frame = copy;
        EXPECT_EQ(Art(frame), "rrg\nrbg\n");
    }
    // Once the frame is destroyed, every room it took has been freed again.
    EXPECT_EQ(memory.RoomsOut(), 0u);
    {
        CountingMemory more(1);
        TBitmap frame(2, 1, clRed, &more);
        // Assign to 1x1 with one opaque blue pixel. RoomsOut 0 shows the constructor's room was
        // given back and the new pixels are on the heap.
        frame.Assign(1, 1, {0xFF0000FFu});
        EXPECT_EQ(more.RoomsOut(), 0u);
        EXPECT_EQ(Art(frame), "b\n");
    }
}

TEST(Bitmap, PixelAccessOutOfRange) {
    TBitmap bitmap(2, 2, clRed);
    bitmap.SetPixel(-1, 0, clBlue);
    bitmap.SetPixel(2, 1, clBlue);
    EXPECT_EQ(Art(bitmap), "rr\nrr\n");
    // Writes outside the bitmap are ignored, and reads outside it return clBlack.
    EXPECT_EQ(bitmap.GetPixel(0, 2), clBlack);
    EXPECT_EQ(bitmap.GetPixel(-1, -1), clBlack);
}

TEST(Bitmap, TransparentColorIsBottomLeftPixel) {
    EXPECT_EQ(FromArt({"rg", "b#"}).TransparentColor(), clBlue);
    // An empty bitmap has no bottom-left pixel, so clWhite is returned.
    EXPECT_EQ(TBitmap().TransparentColor(), clWhite);
}

TEST(Bitmap, CopiesAreIndependent) {
    TBitmap original(1, 1, clRed);
    original.SetTransparent(true);
    TBitmap copy = original;
    std::unique_ptr<TGraphic> clone = original.Clone();
    original.SetPixel(0, 0, clBlue);
    EXPECT_EQ(copy.GetPixel(0, 0), clRed);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(clone->AsBitmap().GetPixel(0, 0), clRed);
}

TEST(Bitmap, ResizingResetsTheCanvasClip) {
    TBitmap bitmap(2, 2);
    bitmap.Canvas().SetClipRect({0, 0, 1, 1});
    bitmap.SetSize(4, 3);
    // Resizing replaces any earlier clip with the whole new 4x3 area.
    EXPECT_EQ(bitmap.Canvas().ClipRect(), (TRect{0, 0, 4, 3}));
}

}
