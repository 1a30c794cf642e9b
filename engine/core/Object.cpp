#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Liveness {
    std::vector<uint32_t> generations{0};  // slot 0 is never used
    std::vector<uint32_t> freeSlots;
};
Liveness& Table() {
    static Liveness t;
    return t;
}
}  // namespace

Object::Object() {
    Liveness& t = Table();
    uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.generations.size());
        t.generations.push_back(0);
        // Any slot may come back: the free list grows with the slots, not when objects die.
        t.freeSlots.reserve(t.generations.capacity());
    }
    uint32_t gen = t.generations[slot] + 1;
    if (gen == 0) gen = 1;
    t.generations[slot] = gen;
    _id = {slot, gen};
}

Object::~Object() {
    Liveness& t = Table();
    t.generations[_id.slot] += 1;  // odd/even does not matter; only equality is checked
    if (t.generations[_id.slot] == 0) t.generations[_id.slot] = 1;
    t.freeSlots.push_back(_id.slot);
}

bool Object::IsAlive(ObjectId id) {
    const Liveness& t = Table();
    return id.generation != 0 && id.slot < t.generations.size() &&
           t.generations[id.slot] == id.generation;
}

void detail::StaleHandle(const char* what) {
    Log::Error(std::string("engine: use of a destroyed ") + what);
    std::abort();
}

}  // namespace engine
