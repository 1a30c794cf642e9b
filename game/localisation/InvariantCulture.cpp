#include "game/localisation/InvariantCulture.h"

#include <locale.h>
#include <clocale>
#include <locale>

namespace game {

void UseInvariantCulture() {
    // Streams made from now on take the classic numeric facet; everything else of the global
    // locale (character classes of the player's language) stays.
    std::locale::global(std::locale(std::locale(), std::locale::classic(), std::locale::numeric));

    // printf, strtod and friends read the thread's C locale. Only the numeric category is
    // replaced; the old thread locale is left to whoever installed it.
    static locale_t numericC = nullptr;
    if (!numericC) {
        locale_t base = duplocale(LC_GLOBAL_LOCALE);
        if (base) {
            numericC = newlocale(LC_NUMERIC_MASK, "C", base);
            if (!numericC) freelocale(base);
        }
    }
    if (numericC) uselocale(numericC);
}

}  // namespace game
