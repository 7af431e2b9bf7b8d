/*
 * Does the pixel arithmetic of a scaled, blended blit one row at a time. Filter turns a source row
 * into weighted 16-bit sums, Mix blends two such rows down to pixels, and Combine puts pixels onto
 * the destination row. Combine picks a template instance for the blend and then hands the row
 * through ever narrower loops: eight pixels with AVX2, four with SSE2, and single pixels for the
 * remainder. No state is kept between calls apart from the cached processor check.
 */
#include "engine/render/BlitRows.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define GORSEFIELD_AVX2_ROWS 1
#endif

namespace Engine::BlitRows {
namespace {

// Filtered values are read and written a 16-bit value a channel (B, G, R, A in memory).
static_assert(std::endian::native == std::endian::little);

// x / 255, exact for every x below 65536.
constexpr std::uint32_t Div255(std::uint32_t x) {
    // Multiplying by 0x8081 and shifting by 23 stands in for the division: 254 gives 0, 255 gives
    // 1 and 65535 gives 257. The largest product still fits in 32 bits.
    return (x * 0x8081u) >> 23;
}
constexpr std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Each channel must already be at most 255, or it would spill into its neighbour. The result
    // is opaque whatever the source alpha was.
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

// The plain form of each blend, which also finishes what the vector loops leave over. Copy and
// PixelAlpha ignore `mod`, Modulate ignores its alpha, and SurfaceAlpha uses nothing but its
// alpha.
template <Blend B>
void CombineScalar(const std::uint32_t* src, std::uint32_t* dst, std::size_t n, Modulation mod,
                   bool alpha) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        const std::uint32_t sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
        const std::uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
        if constexpr (B == Blend::Copy) {
            dst[i] = s | 0xff000000u;
        } else if constexpr (B == Blend::Modulate) {
            dst[i] = Pack(Div255(sr * mod.r), Div255(sg * mod.g), Div255(sb * mod.b));
        } else if constexpr (B == Blend::PixelAlpha) {
            const std::uint32_t a = alpha ? s >> 24 : 255;
            // Both ends need their own case, because the shift divides by 256: an opaque 255 would
            // come out as 255 * 255 >> 8 = 254, and a clear pixel would darken the frame in the
            // same way.
            if (a == 255) {
                dst[i] = s | 0xff000000u;
            } else if (a == 0) {
                dst[i] = d | 0xff000000u;
            } else {
                const std::uint32_t k = 255 - a;
                // Each product is cut down separately. With source 200, frame 100 and alpha 128
                // this is (25600 >> 8) + (12700 >> 8) = 100 + 49 = 149.
                dst[i] = Pack(((sr * a) >> 8) + ((dr * k) >> 8), ((sg * a) >> 8) + ((dg * k) >> 8),
                              ((sb * a) >> 8) + ((db * k) >> 8));
            }
        } else if constexpr (B == Blend::SurfaceAlpha) {
            // Signed, because the source may be darker than the frame. The shift rounds down, not
            // towards zero: source 10 over 11 at alpha 1 gives -1 >> 8 = -1, so the result is 10.
            const auto mix = [a = static_cast<int>(mod.a)](std::uint32_t sc, std::uint32_t dc) {
                const int sv = static_cast<int>(sc), dv = static_cast<int>(dc);
                return static_cast<std::uint32_t>(dv + (((sv - dv) * a) >> 8));
            };
            // The low bits are masked off before adding and put back when both are set, which
            // yields the floor of the average: 7 and 5 give (6 + 4) / 2 + 1 = 6.
            if (mod.a == 128) {
                // Halving the sum, as SDL does for exactly half.
                dst[i] = Pack(((sr & 0xfe) + (dr & 0xfe)) / 2 + (sr & dr & 1),
                              ((sg & 0xfe) + (dg & 0xfe)) / 2 + (sg & dg & 1),
                              ((sb & 0xfe) + (db & 0xfe)) / 2 + (sb & db & 1));
            } else {
                dst[i] = Pack(mix(sr, dr), mix(sg, dg), mix(sb, db));
            }
        } else {
            // Pixel alpha and constant alpha are merged first, then the tinted source is
            // premultiplied. Source 200, tint 128, merged alpha 128 and frame 100 give 200 -> 100
            // -> 50, plus 12700 / 255 = 49, so 99. The two weights sum to 255, so a channel can't
            // overflow.
            const std::uint32_t a = Div255((alpha ? s >> 24 : 255) * mod.a), k = 255 - a;
            dst[i] = Pack(Div255(Div255(sr * mod.r) * a) + Div255(dr * k),
                          Div255(Div255(sg * mod.g) * a) + Div255(dg * k),
                          Div255(Div255(sb * mod.b) * a) + Div255(db * k));
        }
    }
}

#if defined(__SSE2__)
// Two pixels as eight 16-bit channels.
struct Wide {
    __m128i lo, hi;
};
// Zero-extends bytes to 16 bits, leaving room for a product of two channels, at most 65025. `lo`
// gets the first two pixels and `hi` the last two.
Wide Unpack(__m128i v) {
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(v, zero), _mm_unpackhi_epi8(v, zero)};
}
// Undoes Unpack. Whatever the arithmetic left in the alpha lanes is overwritten with 255, so the
// blends needn't compute a meaningful alpha.
__m128i PackOpaque(__m128i lo, __m128i hi) {
    return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(0xff000000u)));
}
// Each pixel's alpha in all four of its lanes.
__m128i SpreadAlpha(__m128i v) {
    // Alpha is the fourth lane of a pixel, and control 0xff picks lane 3 for all four places. One
    // shuffle serves the low pixel, the other the high one.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff);
}
// The high-half multiply already shifts by 16, so 7 more make the 23 of the scalar Div255. It has
// to be the unsigned multiply, as both factors can exceed 32767.
__m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
// Expects mask lanes of all ones or all zeros, as the compare instructions produce them.
__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// One half (two pixels) of four: the same arithmetic as CombineScalar, lane by lane.
template <Blend B>
__m128i CombineHalf(__m128i s, __m128i d, __m128i mod, __m128i surfaceAlpha, bool alpha) {
    const __m128i full = _mm_set1_epi16(255);
    if constexpr (B == Blend::Modulate) {
        return Div255(_mm_mullo_epi16(s, mod));
    } else if constexpr (B == Blend::PixelAlpha) {
        const __m128i a = alpha ? SpreadAlpha(s) : full;
        const __m128i mixed =
            _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8),
                          _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
        const __m128i opaque = _mm_cmpeq_epi16(a, full);
        const __m128i clear = _mm_cmpeq_epi16(a, _mm_setzero_si128());
        // Computes all three outcomes and chooses per pixel, in place of the scalar branches on
        // alpha 255 and 0. Alpha fills all four lanes, so a pixel's channels agree on the choice.
        return Select(clear, d, Select(opaque, s, mixed));
    } else if constexpr (B == Blend::SurfaceAlpha) {
        // The products are kept apart because (s - d) * a can reach 65025 either way, too much for
        // a signed 16-bit lane.
        const __m128i sa = _mm_mullo_epi16(s, surfaceAlpha), da = _mm_mullo_epi16(d, surfaceAlpha);
        // d + floor((s - d) a / 256), from the two products' high and low bytes.
        const __m128i low = _mm_set1_epi16(255);
        // When the low byte of `da` exceeds that of `sa`, the subtraction borrows one from the
        // high bytes; the compare yields -1 there, so adding it takes the one away. For s = 10, d
        // = 11, a = 1 the high bytes are 0 and 11 > 10, giving 11 - 1 = 10. Masking to a byte
        // keeps the signed compare valid.
        const __m128i borrow = _mm_cmpgt_epi16(_mm_and_si128(da, low), _mm_and_si128(sa, low));
        return _mm_add_epi16(
            _mm_sub_epi16(_mm_add_epi16(d, _mm_srli_epi16(sa, 8)), _mm_srli_epi16(da, 8)), borrow);
    } else {
        const __m128i a = Div255(_mm_mullo_epi16(alpha ? SpreadAlpha(s) : full, surfaceAlpha));
        const __m128i tinted = Div255(_mm_mullo_epi16(s, mod));
        return _mm_add_epi16(Div255(_mm_mullo_epi16(tinted, a)),
                             Div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
    }
}

// Four pixels a turn with unaligned loads and stores, so rows may start at any pixel. What doesn't
// fill a group of four goes to CombineScalar.
template <Blend B>
void CombineWide(const std::uint32_t* src, std::uint32_t* dst, std::size_t n, Modulation mod,
                 bool alpha) {
    // Lanes follow memory order, blue first. The alpha lane is multiplied by 255 and divided by
    // 255, so it passes through unchanged.
    const __m128i m = _mm_setr_epi16(static_cast<short>(mod.b), static_cast<short>(mod.g),
                                     static_cast<short>(mod.r), 255, static_cast<short>(mod.b),
                                     static_cast<short>(mod.g), static_cast<short>(mod.r), 255);
    const __m128i surfaceAlpha = _mm_set1_epi16(static_cast<short>(mod.a));
    std::size_t i = 0;
    // Exactly half takes SDL's halving blit: left to the scalar loop.
    if (B != Blend::SurfaceAlpha || mod.a != 128) {
        const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u));
        // True when an opaque source pixel hides the frame entirely. In Full that also needs a
        // constant alpha of 255, since any lower one lets the frame show through.
        const bool opaqueKeeps = B == Blend::PixelAlpha || (B == Blend::Full && mod.a == 255);
        const bool untinted = mod.r == 255 && mod.g == 255 && mod.b == 255;
        for (; i + 4 <= n; i += 4) {
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            auto* out = reinterpret_cast<__m128i*>(dst + i);
            if (B == Blend::PixelAlpha || B == Blend::Full) {
                // Sprites are mostly clear or opaque: four clear pixels change nothing, four
                // opaque ones at full alpha are the (tinted) source.
                const __m128i a = _mm_and_si128(sv, alphaBits);
                const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128()));
                // At alpha 0 the frame's weight is 255 and Div255(d * 255) is d, so its colours
                // stand without being read or written. With `alpha` false the source's alpha bytes
                // mean nothing and this test must not apply.
                if (alpha && clear == 0xffff) continue;
                const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaBits));
                if (opaqueKeeps && (!alpha || opaque == 0xffff)) {
                    if (untinted) {
                        _mm_storeu_si128(out, _mm_or_si128(sv, alphaBits));
                    } else {
                        const Wide s = Unpack(sv);
                        _mm_storeu_si128(
                            out,
                            PackOpaque(
                                CombineHalf<Blend::Modulate>(s.lo, s.lo, m, surfaceAlpha, alpha),
                                CombineHalf<Blend::Modulate>(s.hi, s.hi, m, surfaceAlpha, alpha)));
                    }
                    continue;
                }
            }
            if constexpr (B == Blend::Copy) {
                _mm_storeu_si128(out,
                                 _mm_or_si128(sv, _mm_set1_epi32(static_cast<int>(0xff000000u))));
            } else {
                const Wide s = Unpack(sv), d = Unpack(_mm_loadu_si128(out));
                _mm_storeu_si128(out,
                                 PackOpaque(CombineHalf<B>(s.lo, d.lo, m, surfaceAlpha, alpha),
                                            CombineHalf<B>(s.hi, d.hi, m, surfaceAlpha, alpha)));
            }
        }
    }
    // At most three pixels remain here, or the whole row when the loop above was bypassed.
    CombineScalar<B>(src + i, dst + i, n - i, mod, alpha);
}
#endif

#if defined(GORSEFIELD_AVX2_ROWS)
// The same lanes as CombineWide, eight pixels at a time where the processor has AVX2: the
// 256-bit unpacks, packs and shuffles work on each 128-bit half, so every pixel meets the
// same arithmetic as in the 128-bit loop.
#define AVX2 __attribute__((target("avx2")))
namespace avx2 {
// The halves are interleaved by 128-bit lane: `lo` holds pixels 0, 1, 4, 5 and `hi` holds 2, 3, 6,
// 7. PackOpaque works by lane too and so restores the order; don't use either register as a run of
// neighbouring pixels.
struct Wide {
    __m256i lo, hi;
};
// The target attribute lets this function use AVX2 even when the rest of the program is built
// without it, so it may run only after HasAvx2 has said yes.
AVX2 inline Wide Unpack(__m256i v) {
    const __m256i zero = _mm256_setzero_si256();
    return {_mm256_unpacklo_epi8(v, zero), _mm256_unpackhi_epi8(v, zero)};
}
AVX2 inline __m256i PackOpaque(__m256i lo, __m256i hi) {
    return _mm256_or_si256(_mm256_packus_epi16(lo, hi),
                           _mm256_set1_epi32(static_cast<int>(0xff000000u)));
}
AVX2 inline __m256i SpreadAlpha(__m256i v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xff), 0xff);
}
AVX2 inline __m256i Div255(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))),
                             7);
}
AVX2 inline __m256i Select(__m256i mask, __m256i yes, __m256i no) {
    return _mm256_or_si256(_mm256_and_si256(mask, yes), _mm256_andnot_si256(mask, no));
}

template <Blend B>
AVX2 inline __m256i CombineHalf(__m256i s, __m256i d, __m256i mod, __m256i surfaceAlpha,
                                bool alpha) {
    const __m256i full = _mm256_set1_epi16(255);
    if constexpr (B == Blend::Modulate) {
        return Div255(_mm256_mullo_epi16(s, mod));
    } else if constexpr (B == Blend::PixelAlpha) {
        const __m256i a = alpha ? SpreadAlpha(s) : full;
        const __m256i mixed = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(s, a), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a)), 8));
        const __m256i opaque = _mm256_cmpeq_epi16(a, full);
        const __m256i clear = _mm256_cmpeq_epi16(a, _mm256_setzero_si256());
        return Select(clear, d, Select(opaque, s, mixed));
    } else if constexpr (B == Blend::SurfaceAlpha) {
        const __m256i sa = _mm256_mullo_epi16(s, surfaceAlpha);
        const __m256i da = _mm256_mullo_epi16(d, surfaceAlpha);
        const __m256i low = _mm256_set1_epi16(255);
        // The same borrow as in the 128-bit version: -1 in each lane where the low byte of `da` is
        // the larger.
        const __m256i borrow =
            _mm256_cmpgt_epi16(_mm256_and_si256(da, low), _mm256_and_si256(sa, low));
        return _mm256_add_epi16(_mm256_sub_epi16(_mm256_add_epi16(d, _mm256_srli_epi16(sa, 8)),
                                                 _mm256_srli_epi16(da, 8)),
                                borrow);
    } else {
        const __m256i a = Div255(_mm256_mullo_epi16(alpha ? SpreadAlpha(s) : full, surfaceAlpha));
        const __m256i tinted = Div255(_mm256_mullo_epi16(s, mod));
        return _mm256_add_epi16(Div255(_mm256_mullo_epi16(tinted, a)),
                                Div255(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a))));
    }
}

// Blends the first pixels, a multiple of eight, and returns how many it did.
template <Blend B>
AVX2 std::size_t Combine(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                         Modulation mod, bool alpha) {
    // Returning zero leaves the whole row to the narrower loops.
    if (B == Blend::SurfaceAlpha && mod.a == 128) return 0;
    const __m256i m = _mm256_setr_epi16(
        static_cast<short>(mod.b), static_cast<short>(mod.g), static_cast<short>(mod.r), 255,
        static_cast<short>(mod.b), static_cast<short>(mod.g), static_cast<short>(mod.r), 255,
        static_cast<short>(mod.b), static_cast<short>(mod.g), static_cast<short>(mod.r), 255,
        static_cast<short>(mod.b), static_cast<short>(mod.g), static_cast<short>(mod.r), 255);
    const __m256i surfaceAlpha = _mm256_set1_epi16(static_cast<short>(mod.a));
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const bool opaqueKeeps = B == Blend::PixelAlpha || (B == Blend::Full && mod.a == 255);
    const bool untinted = mod.r == 255 && mod.g == 255 && mod.b == 255;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        if (B == Blend::PixelAlpha || B == Blend::Full) {
            const __m256i a = _mm256_and_si256(sv, alphaBits);
            const int clear = _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, _mm256_setzero_si256()));
            // The mask has 32 bits here, one for each byte, so all set reads as -1, not 0xffff.
            if (alpha && clear == -1) continue;
            const int opaque = _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphaBits));
            if (opaqueKeeps && (!alpha || opaque == -1)) {
                if (untinted) {
                    _mm256_storeu_si256(out, _mm256_or_si256(sv, alphaBits));
                } else {
                    const Wide s = Unpack(sv);
                    _mm256_storeu_si256(
                        out, PackOpaque(
                                 CombineHalf<Blend::Modulate>(s.lo, s.lo, m, surfaceAlpha, alpha),
                                 CombineHalf<Blend::Modulate>(s.hi, s.hi, m, surfaceAlpha, alpha)));
                }
                continue;
            }
        }
        if constexpr (B == Blend::Copy) {
            _mm256_storeu_si256(out, _mm256_or_si256(sv, alphaBits));
        } else {
            const Wide s = Unpack(sv), d = Unpack(_mm256_loadu_si256(out));
            _mm256_storeu_si256(out,
                                PackOpaque(CombineHalf<B>(s.lo, d.lo, m, surfaceAlpha, alpha),
                                           CombineHalf<B>(s.hi, d.hi, m, surfaceAlpha, alpha)));
        }
    }
    // The caller must go on from this index; up to seven pixels can be left.
    return i;
}
}  // namespace avx2
#undef AVX2

bool HasAvx2() {
    // Asked once and remembered, as this is consulted for each row.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

template <Blend B>
void CombineAs(const std::uint32_t* src, std::uint32_t* dst, std::size_t n, Modulation mod,
               bool alpha, bool wide = true) {
#if defined(GORSEFIELD_AVX2_ROWS)
    // The pointers move past what was done, so the next loop sees just the remainder. A row of 15
    // pixels is split into 8 here, 4 in CombineWide and 3 in CombineScalar.
    if (wide && HasAvx2()) {
        const std::size_t done = avx2::Combine<B>(src, dst, n, mod, alpha);
        src += done;
        dst += done;
        n -= done;
    }
#endif
#if defined(__SSE2__)
    CombineWide<B>(src, dst, n, mod, alpha);
#else
    CombineScalar<B>(src, dst, n, mod, alpha);
#endif
}

}  // namespace

// Weights are in 1/128ths, so `f` must lie in 0..128, and both indices must lie inside `row`;
// neither is checked. Sums aren't divided back here: 100 and 200 at f = 32 give 9600 + 6400 =
// 16000, which is 125 * 128. The largest, 255 * 128 = 32640, still fits a signed 16-bit value.
void Filter(const std::uint32_t* row, const Tap* taps, std::size_t n, std::int16_t* out) {
    std::size_t k = 0;
#if defined(__SSE2__)
    // Each channel's pair (p, q) against (128 - f, f) in one multiply-add.
    const auto column = [row](const Tap& t) {
        // Interleaves the two pixels byte by byte, so each channel of the first sits beside the
        // same channel of the second.
        const __m128i pq = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[t.i0])),
                                             _mm_cvtsi32_si128(static_cast<int>(row[t.i1])));
        // The second pixel's weight goes in the high half, matching the order of the interleaved
        // pairs.
        const __m128i weights = _mm_set1_epi32(static_cast<int>((t.f << 16) | (128 - t.f)));
        return _mm_madd_epi16(_mm_unpacklo_epi8(pq, _mm_setzero_si128()), weights);
    };
    for (; k + 2 <= n; k += 2)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k * 4),
                         _mm_packs_epi32(column(taps[k]), column(taps[k + 1])));
#endif
    // Takes the odd last tap, or every tap when built without SSE2.
    for (; k < n; ++k) {
        const Tap t = taps[k];
        const std::uint32_t p = row[t.i0], q = row[t.i1], g = 128 - t.f;
        for (int c = 0; c < 4; ++c)
            out[k * 4 + static_cast<std::size_t>(c)] = static_cast<std::int16_t>(
                ((p >> (8 * c)) & 255) * g + ((q >> (8 * c)) & 255) * t.f);
    }
}

// Both passes scale by 128, hence the final shift by 14. Sums of 16000 and 8000 at f = 64 give
// 1536000 >> 14 = 93, with the fraction dropped; two full rows of 32640 give exactly 255.
void Mix(const std::int16_t* top, const std::int16_t* bottom, std::uint32_t f, std::size_t n,
         std::uint32_t* out) {
    const std::size_t values = n * 4;
    std::size_t i = 0;
    // Written as bytes in the order B, G, R, A, which forms 0xAARRGGBB words on the little-endian
    // machines asserted above.
    auto* bytes = reinterpret_cast<std::uint8_t*>(out);
#if defined(__SSE2__)
    const __m128i weights = _mm_set1_epi32(static_cast<int>((f << 16) | (128 - f)));
    // Pairs each top value with the one below it and returns eight finished channels, two pixels.
    // They are at most 255 after the shift, so the saturating packs don't alter them.
    const auto eight = [&](std::size_t at) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + at));
        return _mm_packs_epi32(
            _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), weights), 14),
            _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), weights), 14));
    };
    for (; i + 16 <= values; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i),
                         _mm_packus_epi16(eight(i), eight(i + 8)));
#endif
    const std::uint32_t g = 128 - f;
    for (; i < values; ++i)
        bytes[i] = static_cast<std::uint8_t>(
            (static_cast<std::uint32_t>(top[i]) * g + static_cast<std::uint32_t>(bottom[i]) * f) >>
            14);
}

// Turns the run-time blend into a template argument once for each row, so the pixel loops carry no
// switch.
static void CombineRows(Blend blend, const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                        Modulation mod, bool alpha, bool wide) {
    switch (blend) {
        case Blend::Copy:
            CombineAs<Blend::Copy>(src, dst, n, mod, alpha, wide);
            break;
        case Blend::Modulate:
            CombineAs<Blend::Modulate>(src, dst, n, mod, alpha, wide);
            break;
        case Blend::PixelAlpha:
            CombineAs<Blend::PixelAlpha>(src, dst, n, mod, alpha, wide);
            break;
        case Blend::SurfaceAlpha:
            CombineAs<Blend::SurfaceAlpha>(src, dst, n, mod, alpha, wide);
            break;
        case Blend::Full:
            CombineAs<Blend::Full>(src, dst, n, mod, alpha, wide);
            break;
    }
}

void Combine(Blend blend, const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
             Modulation mod, bool alpha) {
    CombineRows(blend, src, dst, n, mod, alpha, true);
}

void Combine128(Blend blend, const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                Modulation mod, bool alpha) {
    CombineRows(blend, src, dst, n, mod, alpha, false);
}

}  // namespace Engine::BlitRows
