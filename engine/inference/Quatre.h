// The four side suits of a suit-indexed row tested at once, for the steps that read every
// suit on every card.
#pragma once

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmorin64 {

// Bit s - 1 set when t[s] == v, for the suits s = 1..4 (t[1..4] must be readable).
inline unsigned egaux4(const int *t, int v)
{
#if defined(__SSE2__)
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + 1));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(x, _mm_set1_epi32(v)))));
#else
    return static_cast<unsigned>(t[1] == v) | static_cast<unsigned>(t[2] == v) << 1
        | static_cast<unsigned>(t[3] == v) << 2 | static_cast<unsigned>(t[4] == v) << 3;
#endif
}

// Bit s - 1 set when a[s] + b[s] + c[s - 1] == v, for the suits s = 1..4.
inline unsigned sommesEgales4(const int *a, const int *b, const int (&c)[4], int v)
{
#if defined(__SSE2__)
    const __m128i x = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(a + 1)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + 1)));
    const __m128i y = _mm_add_epi32(x, _mm_set_epi32(c[3], c[2], c[1], c[0]));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(y, _mm_set1_epi32(v)))));
#else
    unsigned m = 0;
    for (int s = 1; s <= 4; ++s)
        if (a[s] + b[s] + c[s - 1] == v) m |= 1u << (s - 1);
    return m;
#endif
}

// Whether t[1..4] are all zero, read as two words.
inline bool nuls4(const int *t)
{
    unsigned long long m[2];
    std::memcpy(m, t + 1, sizeof m);
    return (m[0] | m[1]) == 0;
}

}  // namespace velmorin64
