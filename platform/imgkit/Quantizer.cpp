/*
 * Reduces 24-bit images to 8-bit ones with a palette. QuantizeRGB has MedianCut choose the colours
 * and passes them to DitherToPalette, which can also be called directly with a fixed palette.
 * MedianCut groups pixels into coarse colour cells, splits the set of cells into boxes by pixel
 * count and averages each box to one entry. The dithering then looks up the nearest entry for each
 * pixel and spreads the remaining error over neighbours not yet visited.
 */
#include "platform/imgkit/Quantizer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace imgkit {

namespace {

// Nearest palette entry by squared distance, cached per 6-bit colour cell.
class NearestColour
{
public:
    // Keeps the palette pointer, so the entries must stay alive and unchanged while the cache is
    // in use. The cache has 64 * 64 * 64 slots, with -1 for one not yet searched.
    NearestColour(const PaletteEntry* palette, int count) : m_palette(palette), m_count(count), m_cache(1 << 18, -1) {}

    int Find(int r, int g, int b)
    {
        // Components must lie in 0..255, or the key leaves the cache. The first colour seen in a
        // cell decides for the whole cell: (0,0,0) and (3,3,3) share key 0, so the answer can be
        // slightly off the true nearest.
        size_t key = static_cast<size_t>((r >> 2) << 12 | (g >> 2) << 6 | (b >> 2));
        if (m_cache[key] < 0)
            m_cache[key] = static_cast<short>(Search(r, g, b));
        return m_cache[key];
    }

private:
    int Search(int r, int g, int b) const
    {
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < m_count; ++i) {
            long dr = r - m_palette[i].r, dg = g - m_palette[i].g, db = b - m_palette[i].b;
            long distance = dr * dr + dg * dg + db * db;
            // The strict comparison lets the lowest index win among equally near entries.
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return best;
    }

    const PaletteEntry* m_palette;
    int m_count;
    std::vector<short> m_cache;
};

int Clamp(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// One median-cut box over the 5-bit colour cells present in the image.
struct Box
{
    std::vector<uint32_t> cells;  // cell index (r5 << 10 | g5 << 5 | b5)
    uint64_t weight = 0;
};

int Channel(uint32_t cell, int channel)
{
    // Channel 0 is red, 1 green, 2 blue. Cell 3239 holds 3, 5, 7, and channel 1 gives 3239 >> 5 &
    // 31 = 5.
    return static_cast<int>(cell >> (10 - 5 * channel) & 31);
}

int WidestChannel(const Box& box, int& range)
{
    int widest = 0;
    // Starting below zero lets red be chosen even if no channel varies; on equal ranges the
    // earlier channel stays.
    range = -1;
    for (int c = 0; c < 3; ++c) {
        int lo = 31, hi = 0;
        for (uint32_t cell : box.cells) {
            lo = std::min(lo, Channel(cell, c));
            hi = std::max(hi, Channel(cell, c));
        }
        if (hi - lo > range) {
            range = hi - lo;
            widest = c;
        }
    }
    return widest;
}

// Sorts the cells along the widest channel and moves those past the median pixel to upper. The box
// needs at least two cells, which MedianCut checks before calling.
void SplitBox(Box& box, Box& upper, const std::vector<uint32_t>& counts)
{
    int range = 0;
    int c = WidestChannel(box, range);
    std::sort(box.cells.begin(), box.cells.end(),
              [c](uint32_t a, uint32_t b) { return Channel(a, c) < Channel(b, c); });
    uint64_t half = box.weight / 2, running = 0;
    size_t cut = 1;
    // Cells with 5, 1 and 4 pixels have half = 5, so the cut falls after the first one.
    for (; cut < box.cells.size(); ++cut) {
        running += counts[box.cells[cut - 1]];
        if (running >= half)
            break;
    }
    // With 1, 1 and 8 pixels the loop runs to the end; this holds back the last cell so that upper
    // is never empty.
    cut = std::min(cut, box.cells.size() - 1);
    upper.cells.assign(box.cells.begin() + static_cast<long>(cut), box.cells.end());
    box.cells.resize(cut);
    upper.weight = box.weight = 0;
    for (uint32_t cell : box.cells)
        box.weight += counts[cell];
    for (uint32_t cell : upper.cells)
        upper.weight += counts[cell];
}

int MedianCut(const KitBitmap& src, int maxColors, PaletteEntry* palette)
{
    std::vector<uint32_t> counts(1 << 15, 0);
    // Full 8-bit sums per cell, so the final averages are finer than the 5-bit cells.
    std::vector<uint64_t> sums(3u << 15, 0);
    for (int y = 0; y < src.Height(); ++y) {
        const uint8_t* p = src.Row(y);
        for (int x = 0; x < src.Width(); ++x, p += 3) {
            uint32_t cell = static_cast<uint32_t>((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            ++counts[cell];
            sums[cell * 3] += p[0];
            sums[cell * 3 + 1] += p[1];
            sums[cell * 3 + 2] += p[2];
        }
    }
    std::vector<Box> boxes(1);
    for (uint32_t cell = 0; cell < counts.size(); ++cell)
        if (counts[cell]) {
            boxes[0].cells.push_back(cell);
            boxes[0].weight += counts[cell];
        }
    while (static_cast<int>(boxes.size()) < maxColors) {
        // Picks the box with the most pixels, not the widest colour range. A box of one cell
        // cannot be split and counts as 0, so if one is returned no box can be split, and fewer
        // than maxColors colours result.
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return (a.cells.size() > 1 ? a.weight : 0) < (b.cells.size() > 1 ? b.weight : 0);
        });
        if (widest->cells.size() < 2)
            break;
        Box upper;
        // The split has to be finished before push_back, which may move the boxes and invalidate
        // the iterator.
        SplitBox(*widest, upper, counts);
        boxes.push_back(std::move(upper));
    }
    int n = 0;
    for (const Box& box : boxes) {
        uint64_t total[3] = {0, 0, 0};
        for (uint32_t cell : box.cells)
            for (int c = 0; c < 3; ++c)
                total[c] += sums[cell * 3 + static_cast<uint32_t>(c)];
        uint64_t w = box.weight ? box.weight : 1;
        palette[n++] = PaletteEntry{static_cast<uint8_t>(total[2] / w), static_cast<uint8_t>(total[1] / w),
                                    static_cast<uint8_t>(total[0] / w), 0};
    }
    return n;
}

}  // namespace

int DitherToPalette(const KitBitmap& src, const PaletteEntry* palette, int count, KitBitmap& dst)
{
    if (src.Empty() || src.Bits() != 24 || !palette || count < 1 || count > 256)
        return kErrParam;
    if (int rc = dst.Allocate(src.Width(), src.Height(), 8))
        return rc;
    for (int i = 0; i < count; ++i)
        dst.palette[i] = palette[i];
    dst.paletteCount = count;
    NearestColour nearest(dst.palette, count);
    // Error of the current and the next row, with a guard pixel on each side.
    const size_t w = static_cast<size_t>(src.Width());
    std::vector<int> err[2] = {std::vector<int>((w + 2) * 3, 0), std::vector<int>((w + 2) * 3, 0)};
    for (int y = 0; y < src.Height(); ++y) {
        std::vector<int>& cur = err[y & 1];
        std::vector<int>& next = err[(y + 1) & 1];
        // The buffers swap roles by row parity, so this one still holds the errors of an earlier
        // row.
        std::fill(next.begin(), next.end(), 0);
        const uint8_t* in = src.Row(y);
        uint8_t* out = dst.Row(y);
        for (size_t x = 0; x < w; ++x) {
            int c[3];
            // Errors are stored in sixteenths and divided only here, and slot x + 1 belongs to
            // pixel x. Clamping keeps the lookup key in range and stops errors from building up
            // beyond what a byte can show.
            for (int k = 0; k < 3; ++k)
                c[k] = Clamp(in[x * 3 + static_cast<size_t>(k)] + cur[(x + 1) * 3 + static_cast<size_t>(k)] / 16);
            int index = nearest.Find(c[0], c[1], c[2]);
            out[x] = static_cast<uint8_t>(index);
            const int chosen[3] = {palette[index].r, palette[index].g, palette[index].b};
            for (int k = 0; k < 3; ++k) {
                int e = c[k] - chosen[k];
                size_t i = static_cast<size_t>(k);
                // The shares 7, 3, 5 and 1 add up to 16. An error of 10 stores 70 for the pixel to
                // the right, which gets 70 / 16 = 4.
                cur[(x + 2) * 3 + i] += e * 7;
                next[x * 3 + i] += e * 3;
                next[(x + 1) * 3 + i] += e * 5;
                next[(x + 2) * 3 + i] += e;
            }
        }
    }
    return kOk;
}

int QuantizeRGB(const KitBitmap& src, int maxColors, KitBitmap& dst)
{
    if (src.Empty() || src.Bits() != 24 || maxColors < 2 || maxColors > 256)
        return kErrParam;
    PaletteEntry palette[256];
    int count = MedianCut(src, maxColors, palette);
    // The count may be below maxColors. DitherToPalette copies the entries into dst, so the local
    // array may go out of scope.
    return DitherToPalette(src, palette, count, dst);
}

}  // namespace imgkit
