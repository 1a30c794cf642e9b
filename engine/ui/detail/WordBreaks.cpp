/*
 * Finds word starts in Thai text through libthai when TWOFOLD_HAVE_LIBTHAI is defined; otherwise a
 * stub returns false. The finder cuts the text into unbroken Thai runs, asks the library for the
 * breaks in each, and shifts the answers from run offsets to text indices. Its scratch buffers are
 * kept per thread, so later calls can reuse their memory.
 */
#include "engine/ui/detail/WordBreaks.h"

#include <algorithm>

#include "engine/core/Core.h"

#ifdef TWOFOLD_HAVE_LIBTHAI
#include <thai/thbrk.h>
#include <thai/thwbrk.h>
#endif

namespace engine::detail {

#ifdef TWOFOLD_HAVE_LIBTHAI

namespace {

// Opened on the first Thai text, so other languages never load the dictionary.
ThBrk* Breaker() {
    // The static is initialised once, so a failed load is logged once and its null is kept for
    // later calls.
    static ThBrk* const brk = [] {
        ThBrk* b = th_brk_new(nullptr);
        if (!b) Log::Warning("Text: no Thai word dictionary; Thai lines break between letters");
        return b;
    }();
    return brk;
}

}  // namespace

bool FindThaiWordBreaks(std::span<const char32_t> text, std::vector<uint8_t>& breaks) {
    if (std::none_of(text.begin(), text.end(), IsThai)) return false;
    ThBrk* brk = Breaker();
    if (!brk) return false;
    breaks.assign(text.size() + 1, 0);
    thread_local std::vector<thwchar_t> run;
    thread_local std::vector<int> positions;
    for (std::size_t s = 0; s < text.size();) {
        if (!IsThai(text[s])) {
            ++s;
            continue;
        }
        std::size_t e = s;
        while (e < text.size() && IsThai(text[e]))
            ++e;
        run.assign(text.begin() + static_cast<std::ptrdiff_t>(s),
                   text.begin() + static_cast<std::ptrdiff_t>(e));
        // The library call takes no length for the run, so a zero has to end it.
        run.push_back(0);
        positions.resize(e - s);
        const int found =
            th_brk_wc_find_breaks(brk, run.data(), positions.data(), positions.size());
        // Offsets at the run's ends are dropped. In a run starting at index 4, a break at offset 3
        // sets breaks[7].
        for (int k = 0; k < found; ++k)
            if (positions[static_cast<std::size_t>(k)] > 0 &&
                static_cast<std::size_t>(positions[static_cast<std::size_t>(k)]) < e - s)
                breaks[s + static_cast<std::size_t>(positions[static_cast<std::size_t>(k)])] = 1;
        s = e;
    }
    return true;
}

#else

bool FindThaiWordBreaks(std::span<const char32_t>, std::vector<uint8_t>&) {
    return false;
}

#endif

}  // namespace engine::detail
