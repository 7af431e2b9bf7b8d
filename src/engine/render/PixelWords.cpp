/*
 * Converts straight RGBA bytes into 0xAARRGGBB words and tests whether a run of pixels is wholly
 * opaque or wholly clear. Both functions take four pixels at a time where SSE2 is there and finish
 * in a plain loop that continues from the same index, so any count works and builds without SSE2
 * give the same result.
 */
#include "engine/render/PixelWords.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

void RgbaToArgbWords(const std::uint8_t* rgba, std::uint32_t* out, std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // In memory R G B A becomes B G R A: swap the red and blue bytes of each word.
    const __m128i ga = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + i * 4));
        const __m128i rb = _mm_andnot_si128(ga, p);
        // Swaps the 16-bit halves of each word. Bytes 11 22 33 44 load as 0x44332211; `rb` is
        // 0x00330011, this makes it 0x00110033, and with the kept 0x44002200 it gives 0x44112233.
        const __m128i br = _mm_shufflehi_epi16(_mm_shufflelo_epi16(rb, 0xb1), 0xb1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_and_si128(p, ga), br));
    }
#endif
    for (; i < count; ++i) {
        const std::uint8_t* p = rgba + i * 4;
        out[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                 (std::uint32_t{p[1]} << 8) | p[2];
    }
}

AlphaKind ScanAlpha(const std::uint8_t* rgba, std::size_t count) {
    AlphaKind kind;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    // A few kilobytes at a time, then a look at whether either can still hold.
    constexpr std::size_t kChunk = 1024;
    while (i + 4 <= count && (kind.opaque || kind.clear)) {
        __m128i all = alpha, any = _mm_setzero_si128();
        // Rounded down to whole vectors, so no load passes the end: 1030 pixels go as 1024, then
        // 4, and leave 2 for the last loop.
        const std::size_t end = i + std::min(kChunk, (count - i) & ~std::size_t{3});
        for (; i < end; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + i * 4));
            all = _mm_and_si128(all, p);
            any = _mm_or_si128(any, p);
        }
        all = _mm_and_si128(all, alpha);
        any = _mm_and_si128(any, alpha);
        kind.opaque = kind.opaque && _mm_movemask_epi8(_mm_cmpeq_epi32(all, alpha)) == 0xffff;
        kind.clear =
            kind.clear && _mm_movemask_epi8(_mm_cmpeq_epi32(any, _mm_setzero_si128())) == 0xffff;
    }
#endif
    // With no pixels both flags stay true.
    for (; i < count && (kind.opaque || kind.clear); ++i) {
        kind.opaque = kind.opaque && rgba[i * 4 + 3] == 255;
        kind.clear = kind.clear && rgba[i * 4 + 3] == 0;
    }
    return kind;
}

}  // namespace Engine
