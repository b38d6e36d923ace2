/*
 * Scales images into a destination that the caller has already allocated, whose size sets the
 * target size. Colour images go through two filter passes, first across and then down: Contribute
 * works out the source weights of each target pixel and Pass applies them. Palette and 1-bit
 * images cannot be blended by value, so ForEachArea hands each target pixel's source area, or its
 * nearest pixel, to a visitor that votes, counts or averages. The mode number selects the filter
 * for colour images and the choice between area and nearest for the others.
 */
#include "platform/imgkit/Resampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace imgkit {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Sinc(double x)
{
    // The limit at 0 is 1; the formula itself would divide 0 by 0.
    return x == 0 ? 1 : std::sin(kPi * x) / (kPi * x);
}

// The Mitchell-Netravali family of cubics: (1, 0) is the smooth B-spline, (1/3, 1/3) the Mitchell
// filter and (0, 0.5) Catmull-Rom, which passes through the original samples.
double Cubic(double x, double b, double c)
{
    x = std::fabs(x);
    if (x < 1)
        return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x + (6 - 2 * b)) / 6;
    if (x < 2)
        return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x + (8 * b + 24 * c)) / 6;
    return 0;
}

struct Filter
{
    // Radius in source pixels beyond which the weight counts as zero; Contribute enlarges it when
    // shrinking with widen set.
    double support;
    double (*weight)(double);
    bool widen;  // average over the source area when shrinking
};

// The position in this table is the mode number, 0 to 13, so reordering entries changes what
// callers get. Weights need not add up to 1, since Contribute normalises them.
const Filter kFilters[] = {
    {1.0, [](double x) { return std::max(0.0, 1 - std::fabs(x)); }, true},
    {0.5, [](double x) { return x >= -0.5 && x < 0.5 ? 1.0 : 0.0; }, true},
    {1.0,
     [](double x) {
         x = std::fabs(x);
         // Smooth step that falls from 1 at the centre to 0 at distance 1, with 0.5 halfway.
         return x < 1 ? (2 * x - 3) * x * x + 1 : 0;
     },
     true},
    {1.5,
     [](double x) {
         x = std::fabs(x);
         // Quadratic B-spline in two pieces that meet at distance 0.5, where both give 0.5.
         return x < 0.5 ? 0.75 - x * x : x < 1.5 ? 0.5 * (x - 1.5) * (x - 1.5) : 0;
     },
     true},
    {2.0, [](double x) { return Cubic(x, 1, 0); }, true},
    {2.0, [](double x) { return Cubic(x, 1.0 / 3, 1.0 / 3); }, true},
    {2.0, [](double x) { return Cubic(x, 0, 0.5); }, true},
    {3.0, [](double x) { return std::fabs(x) < 3 ? Sinc(x) * Sinc(x / 3) : 0; }, true},
    {2.0, [](double x) { return std::fabs(x) < 2 ? Sinc(x) * Sinc(x / 2) : 0; }, true},
    {1.5, [](double x) { return std::exp(-2 * x * x) * std::sqrt(2 / kPi); }, true},
    {1.5,
     [](double x) {
         x = std::fabs(x);
         return x < 0.5 ? 0.75 - x * x : x < 1.5 ? 0.5 * (x - 1.5) * (x - 1.5) : 0;
     },
     true},
    {3.0, [](double x) { return std::fabs(x) < 3 ? Sinc(x) * (0.54 + 0.46 * std::cos(kPi * x / 3)) : 0; }, true},
    {3.0,
     [](double x) {
         // Sinc under a Blackman window, which is 0.42 + 0.5 + 0.08 = 1 in the centre and falls to
         // 0 at distance 3.
         return std::fabs(x) < 3 ? Sinc(x) * (0.42 + 0.5 * std::cos(kPi * x / 3) + 0.08 * std::cos(2 * kPi * x / 3))
                                 : 0;
     },
     true},
    {4.0, [](double x) { return std::fabs(x) < 4 ? Sinc(x) * Sinc(x / 4) : 0; }, true},
};
// The interval is half open, so a pixel exactly on the border between two targets counts for one
// of them only.
constexpr Filter kArea = {0.5, [](double x) { return x >= -0.5 && x < 0.5 ? 1.0 : 0.0; }, true};
// Without widening, a strong reduction looks only at pixels near each target's centre and skips
// those between.
constexpr Filter kBilinear = {1.0, [](double x) { return std::max(0.0, 1 - std::fabs(x)); }, false};
constexpr Filter kBicubic = {2.0, [](double x) { return Cubic(x, 0, 0.5); }, false};

// Weights in 1/16384ths of the source pixels that make up one target pixel.
struct Contributions
{
    // May be negative, or run past the end together with count, near the borders; Pass clamps the
    // positions.
    std::vector<int> first;   // per target pixel: first source pixel
    std::vector<int> count;   // per target pixel: number of weights
    std::vector<int> offset;  // per target pixel: start in weights
    std::vector<int> weights;
};

constexpr int kWeightBits = 14;

// Computes the weights for one axis. Halving with the triangle filter gives scale 0.5 and support
// 2; target 0 has centre 1.0 and covers pixels -1 to 3 with raw weights 0.25, 0.75, 0.75, 0.25 and
// 0, stored as 2048, 6144, 6144, 2048 and 0.
Contributions Contribute(int srcSize, int dstSize, const Filter& f)
{
    Contributions c;
    const double scale = static_cast<double>(dstSize) / srcSize;
    const double widen = f.widen && scale < 1 ? scale : 1.0;
    const double support = f.support / widen;
    std::vector<double> w;
    for (int i = 0; i < dstSize; ++i) {
        // Pixel centres lie at half positions, so the target's centre is mapped, not its left
        // edge; otherwise the image would shift.
        const double centre = (i + 0.5) / scale;
        const int left = static_cast<int>(std::floor(centre - support));
        const int right = static_cast<int>(std::ceil(centre + support));
        w.clear();
        double total = 0;
        for (int j = left; j <= right; ++j) {
            double v = f.weight((j + 0.5 - centre) * widen);
            w.push_back(v);
            total += v;
        }
        if (total == 0) {  // a filter that misses every pixel: take the nearest
            std::fill(w.begin(), w.end(), 0.0);
            // Index within w of the source pixel that contains the centre, kept inside the window.
            w[static_cast<size_t>(std::min(static_cast<int>(centre) - left, right - left))] = 1;
            total = 1;
        }
        c.first.push_back(left);
        c.count.push_back(right - left + 1);
        c.offset.push_back(static_cast<int>(c.weights.size()));
        // Dividing by the total makes the weights add up to about 1 << kWeightBits, which keeps
        // flat areas at their brightness.
        for (double v : w)
            c.weights.push_back(static_cast<int>(std::lround(v / total * (1 << kWeightBits))));
    }
    return c;
}

uint8_t ClampByte(long v)
{
    // Adds half a unit before the shift to round to nearest. Filters with negative lobes can
    // overshoot at edges, hence the limits on the next line.
    v = (v + (1 << (kWeightBits - 1))) >> kWeightBits;
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// One separable pass over lines of samples: lineCount lines, each with
// srcLen samples of 'channels' bytes, read with the given strides.
void Pass(const uint8_t* src, size_t srcStep, size_t srcLineStride, uint8_t* dst, size_t dstStep, size_t dstLineStride,
          int lineCount, int srcLen, int channels, const Contributions& c)
{
    const int dstLen = static_cast<int>(c.first.size());
    for (int line = 0; line < lineCount; ++line) {
        const uint8_t* in = src + srcLineStride * static_cast<size_t>(line);
        uint8_t* out = dst + dstLineStride * static_cast<size_t>(line);
        for (int i = 0; i < dstLen; ++i) {
            long acc[4] = {0, 0, 0, 0};
            const int* w = &c.weights[static_cast<size_t>(c.offset[static_cast<size_t>(i)])];
            for (int k = 0; k < c.count[static_cast<size_t>(i)]; ++k) {
                // Positions outside the image take the border pixel, so edges are extended rather
                // than darkened.
                const int j = std::clamp(c.first[static_cast<size_t>(i)] + k, 0, srcLen - 1);
                const uint8_t* p = in + srcStep * static_cast<size_t>(j);
                for (int ch = 0; ch < channels; ++ch)
                    acc[ch] += static_cast<long>(w[k]) * p[ch];
            }
            uint8_t* q = out + dstStep * static_cast<size_t>(i);
            for (int ch = 0; ch < channels; ++ch)
                q[ch] = ClampByte(acc[ch]);
        }
    }
}

// Source span [begin, end) behind target pixel i: at least one pixel.
void Span(int i, int srcSize, int dstSize, int& begin, int& end)
{
    // Products are formed in 64 bits to avoid overflow. Going from 10 to 4 pixels gives the spans
    // 0-2, 2-5, 5-7 and 7-10, with no gap or overlap.
    begin = static_cast<int>(static_cast<int64_t>(i) * srcSize / dstSize);
    end = static_cast<int>((static_cast<int64_t>(i) + 1) * srcSize / dstSize);
    // When enlarging, the span can be empty: from 2 to 5 pixels, target 0 gets 0-0 and is widened
    // to 0-1. begin stays below srcSize, so the extra pixel exists.
    if (end <= begin)
        end = begin + 1;
}

int Nearest(int i, int srcSize, int dstSize)
{
    // Source pixel under the target's centre, (i + 0.5) * srcSize / dstSize in whole numbers: from
    // 10 to 4 pixels this picks 1, 3, 6 and 8.
    return static_cast<int>((2 * static_cast<int64_t>(i) + 1) * srcSize / (2 * static_cast<int64_t>(dstSize)));
}

int Bit(const KitBitmap& image, int x, int y)
{
    // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 5.
    return image.Row(y)[x >> 3] >> (7 - (x & 7)) & 1;
}

int Luminance(const PaletteEntry& e)
{
    // The factors add up to 1000, so white stays 255; pure red gives 76.
    return (e.r * 299 + e.g * 587 + e.b * 114) / 1000;
}

bool Matches(const KitBitmap& src, const KitBitmap& dst, int srcBits, int dstBits)
{
    // src and dst must be different objects, because dst is written while src is still being read.
    return !src.Empty() && !dst.Empty() && src.Bits() == srcBits && dst.Bits() == dstBits && &src != &dst;
}

// Visits the source area (or the nearest pixel) of every target pixel.
template <typename Visit>
void ForEachArea(const KitBitmap& src, const KitBitmap& dst, bool area, Visit visit)
{
    for (int y = 0; y < dst.Height(); ++y)
        for (int x = 0; x < dst.Width(); ++x) {
            int x0, x1, y0, y1;
            if (area) {
                Span(x, src.Width(), dst.Width(), x0, x1);
                Span(y, src.Height(), dst.Height(), y0, y1);
            } else {
                x0 = Nearest(x, src.Width(), dst.Width());
                y0 = Nearest(y, src.Height(), dst.Height());
                x1 = x0 + 1;
                y1 = y0 + 1;
            }
            visit(x, y, x0, x1, y0, y1);
        }
}

}  // namespace

int ResampleColour(const KitBitmap& src, KitBitmap& dst, int mode)
{
    if (src.Empty() || dst.Empty() || (src.Bits() != 24 && src.Bits() != 32) || dst.Bits() != src.Bits() ||
        &src == &dst || mode < 0 || mode > 18)
        return kErrParam;
    const int channels = src.Bits() / 8;
    // Mode 16 would fall through to kBicubic here, but it returns below before f is used.
    const Filter& f = mode < 14 ? kFilters[mode] : mode < 16 ? kArea : mode == 17 ? kBilinear : kBicubic;
    if (mode == 16) {
        ForEachArea(src, dst, false, [&](int x, int y, int x0, int, int y0, int) {
            std::copy_n(src.Row(y0) + x0 * channels, channels, dst.Row(y) + x * channels);
        });
        return kOk;
    }
    // Horizontal pass into an image of the new width, then the vertical one.
    KitBitmap wide;
    if (int rc = wide.Allocate(dst.Width(), src.Height(), src.Bits()))
        return rc;
    const size_t ch = static_cast<size_t>(channels);
    // Wide has the new width and the old height, and holds the first pass rounded to bytes. Alpha
    // in 32-bit images is filtered like any other channel.
    Pass(src.Pixels(), ch, src.RowBytes(), wide.Pixels(), ch, wide.RowBytes(), src.Height(), src.Width(), channels,
         Contribute(src.Width(), dst.Width(), f));
    Pass(wide.Pixels(), wide.RowBytes(), ch, dst.Pixels(), dst.RowBytes(), ch, dst.Width(), src.Height(), channels,
         Contribute(src.Height(), dst.Height(), f));
    return kOk;
}

// Gives each target pixel the commonest index of its source area. Indices are written as they are
// and dst's palette is not touched, so the caller must see that it matches the source's.
int ResamplePaletted(const KitBitmap& src, KitBitmap& dst, int mode, int maskIndex)
{
    if (!Matches(src, dst, 8, 8))
        return kErrParam;
    std::vector<uint32_t> votes(256);
    ForEachArea(src, dst, mode == 14 || mode == 18, [&](int x, int y, int x0, int x1, int y0, int y1) {
        std::fill(votes.begin(), votes.end(), 0);
        for (int sy = y0; sy < y1; ++sy)
            for (int sx = x0; sx < x1; ++sx)
                ++votes[src.Row(sy)[sx]];
        const uint64_t area = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
        // Starting from the top-left pixel settles ties in its favour, as only a strictly larger
        // vote replaces it.
        int best = src.Row(y0)[x0];
        if (maskIndex >= 0 && maskIndex < 256) {
            // The mask index needs more than half of the area: with 2 of 4 pixels it loses, its
            // votes are cleared and another index wins.
            if (votes[static_cast<size_t>(maskIndex)] * 2 > area) {
                dst.Row(y)[x] = static_cast<uint8_t>(maskIndex);
                return;
            }
            votes[static_cast<size_t>(maskIndex)] = 0;
        }
        for (int i = 0; i < 256; ++i)
            if (votes[static_cast<size_t>(i)] > votes[static_cast<size_t>(best)])
                best = i;
        dst.Row(y)[x] = static_cast<uint8_t>(best);
    });
    return kOk;
}

int Resample1Bit(const KitBitmap& src, KitBitmap& dst, int mode, int threshold)
{
    if (!Matches(src, dst, 1, 1))
        return kErrParam;
    // The loop below only sets bits, so the old contents have to be cleared first.
    std::fill(dst.Pixels(), dst.Pixels() + dst.RowBytes() * static_cast<size_t>(dst.Height()), 0);
    ForEachArea(src, dst, mode == 14, [&](int x, int y, int x0, int x1, int y0, int y1) {
        uint64_t set = 0;
        for (int sy = y0; sy < y1; ++sy)
            for (int sx = x0; sx < x1; ++sx)
                set += static_cast<uint64_t>(Bit(src, sx, sy));
        const uint64_t area = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
        // Threshold is on a scale of 255: at 128, an area of 4 needs 3 set pixels, since 2 * 255 =
        // 510 is below 512. The test on set keeps a threshold of 0 from filling empty areas.
        if (set * 255 >= static_cast<uint64_t>(threshold) * area && set)
            dst.Row(y)[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
    });
    return kOk;
}

int Resample1BitToGrey(const KitBitmap& src, KitBitmap& dst, int mode)
{
    if (!Matches(src, dst, 1, 8))
        return kErrParam;
    // Brightness is taken from the palette, so it does not matter which of the two bit values is
    // the light one.
    const int grey[2] = {Luminance(src.palette[0]), Luminance(src.palette[1])};
    ForEachArea(src, dst, mode == 14, [&](int x, int y, int x0, int x1, int y0, int y1) {
        uint64_t total = 0;
        for (int sy = y0; sy < y1; ++sy)
            for (int sx = x0; sx < x1; ++sx)
                total += static_cast<uint64_t>(grey[Bit(src, sx, sy)]);
        const uint64_t area = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
        // Half the area is added to round to nearest: three white pixels and a black one give (765
        // + 2) / 4 = 191.
        dst.Row(y)[x] = static_cast<uint8_t>((total + area / 2) / area);
    });
    // The stored bytes are grey levels, so the palette has to map each index to the same level.
    SetGreyPalette(dst, 256);
    return kOk;
}

}  // namespace imgkit
