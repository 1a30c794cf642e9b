/*
 * Turns the JSON content files of one directory into a GameContent, checking each value as it is
 * read. A faulty value is logged with its file and entry, then replaced by a default or dropped
 * with the entry it belongs to, so one run shows as many faults as it can. The readers run in a
 * fixed order because their results point at each other: cube templates come first, cube sets hold
 * pointers to those templates, and levels hold pointers to the cube sets. Those pointers lead into
 * the GameContent being filled, so a plain copy of it would still point into the original. Loading
 * gives null when no level survives; the faults met before that only leave defaults or gaps.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "game/content/GameContent.h"
#include "game/gameplay/SnapshotCubes.h"

namespace game {

using nlohmann::json;

namespace {

constexpr int kMinNumber = 2;
constexpr int kMaxNumber = 262144;
// The three constants go together: 2 << 0 is 2 and 2 << 17 is 262144, which makes 18 numbers.
// Changing one means changing the others, as well as the fault text in ReadCubes that spells the
// range out.
constexpr int kNumberCount = 18;
// The largest content file is a few kilobytes; one past this is broken or hostile.
constexpr std::size_t kMaxContentBytes = 4u << 20;
// Levels nest five deep; copying or printing a parsed tree recurses once per level.
constexpr int kMaxContentDepth = 32;

// Content numbers are checked where they are read: a value outside these ranges is a fault.
constexpr float kMaxCoordinate = 1000;  // positions, sizes and angles of the board and levels

// A power of two has a single bit set, so clearing its lowest bit leaves 0: 8 & 7 is 0, while 6 &
// 5 is 4 and is refused. The range test comes first and also keeps 0 and negatives out. Callers
// rely on this check before they narrow to int and call IndexOf.
bool IsCubeNumber(long long n) {
    return n >= kMinNumber && n <= kMaxNumber && (n & (n - 1)) == 0;
}

// An integer as it stands in the file: 4294967298 stays itself instead of wrapping to 2.
bool GetInteger(const json& v, long long& out) {
    // The unsigned case has to be asked first, because is_number_integer is true for unsigned
    // values too. A value past INT64_MAX is clamped to it, which is still far above any cube
    // number, so it is refused later instead of turning negative.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        out = u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<long long>(u);
        return true;
    }
    // A number written with a fraction or exponent, such as 8.0, is stored as floating point and
    // is refused here, even when its value is whole.
    if (!v.is_number_integer()) return false;
    out = v.get<int64_t>();
    return true;
}

// Stream formatting keeps fault messages short: 1000 prints as "1000", where std::to_string would
// give "1000.000000".
std::string Shown(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The inverse of 2 << i, giving the slot of a number in looks and numberedCubes: for 8 the loop
// passes 2 and 4 and stops at i = 2. It expects a number that passed IsCubeNumber, which keeps the
// result from 0 to 17; a number between two powers would land on the slot of the larger one.
int IndexOf(int number) {
    int i = 0;
    while ((2 << i) < number)
        ++i;
    return i;
}

// Reads one content file and reports its faults as "content: <file>: <entry>: <what>".
class ContentFile {
public:
    explicit ContentFile(std::string name) : _name(std::move(name)) {}

    // Gives true only when root holds a JSON object, so after a true result callers may look keys
    // up in it directly. Each failure is logged here, and the callers just return and leave their
    // defaults in place.
    bool Load(const std::string& directory) {
        std::string text, error;
        if (!engine::Storage::ReadFile(directory + "/" + _name, text, kMaxContentBytes, error)) {
            engine::Log::Error("content: " + _name + ": " + error);
            return false;
        }
        // This has to run on the raw text before the parse, since the point is to never build a
        // tree that later recursion could not handle.
        if (!engine::IsJsonNestingWithin(text, kMaxContentDepth)) {
            engine::Log::Error("content: " + _name + ": nests deeper than " +
                               std::to_string(kMaxContentDepth) + " levels; not read");
            root = json::object();
            return false;
        }
        // With exceptions turned off, a syntax error gives a discarded value instead of throwing,
        // and the next test catches it together with files whose top level is an array or a plain
        // value.
        root = json::parse(text, nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            engine::Log::Error("content: " + _name + ": not a JSON object");
            root = json::object();
            return false;
        }
        return true;
    }

    void Fault(const std::string& entry, const std::string& what) const {
        engine::Log::Error("content: " + _name + ": " + entry + ": " + what);
    }

    json root;

private:
    std::string _name;
};

// Typed reads that never throw: a value of the wrong type reads as the default.
bool GetBool(const json& j, const char* key, bool def) {
    // find gives end() when j is not an object, so this needs no type test of its own. A value of
    // the wrong type is not logged, unlike in ReadFloat.
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}
std::string GetString(const json& j, const char* key, const std::string& def) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

// Reads j[key] into `out` when it is there and a finite number from lo to hi. A value that is
// there but not such a number is a fault naming the file, the entry and the field, and `out`
// keeps its default. False unless `out` was set.
bool ReadFloat(const ContentFile& f, const json& j, const char* key, const std::string& entry,
               float& out, float lo, float hi) {
    auto it = j.find(key);
    // A missing key is silent here. Where a field is required, the caller checks for it and logs
    // the fault itself.
    if (it == j.end()) return false;
    // Anything that is not a number becomes NAN, so the one finite test below refuses wrong types
    // as well as infinities. The range is checked on the double, before narrowing to float could
    // round it or overflow.
    const double v = it->is_number() ? it->get<double>() : NAN;
    if (!std::isfinite(v) || v < lo || v > hi) {
        f.Fault(entry, std::string("\"") + key + "\" is " +
                           (it->is_number() ? Shown(v) : it->dump()) + ", not a number from " +
                           Shown(lo) + " to " + Shown(hi) + "; " + Shown(out) + " kept");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// The same for [x, y, z], each from -limit to limit; `refused` says what follows a fault.
bool ReadVec3(const ContentFile& f, const json& j, const char* key, const std::string& entry,
              engine::Vector3& out, const char* refused = "default kept",
              float limit = kMaxCoordinate) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    bool ok = it->is_array() && it->size() == 3;
    double v[3] = {0, 0, 0};
    // The ok in the loop condition keeps the indexing away from values that are not arrays of
    // three, and stops at the first bad component. All three are collected in v first, so out is
    // never left half written.
    for (std::size_t i = 0; ok && i < 3; ++i) {
        const json& c = (*it)[i];
        v[i] = c.is_number() ? c.get<double>() : NAN;
        ok = std::isfinite(v[i]) && std::abs(v[i]) <= limit;
    }
    if (!ok) {
        f.Fault(entry, std::string("\"") + key + "\" is " + it->dump() +
                           ", not [x, y, z] of numbers from " + Shown(-limit) + " to " +
                           Shown(limit) + "; " + refused);
        return false;
    }
    out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    return true;
}

// "#RRGGBB"
bool ParseColor(const json& j, engine::Color& out) {
    // The type test guards the get, which would throw on a value that is not a string.
    return j.is_string() && engine::Color::TryParseHex(j.get<std::string>(), out);
}

void ReadColorOr(const ContentFile& f, const json& j, const char* key, const std::string& entry,
                 engine::Color& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!ParseColor(*it, out))
        f.Fault(entry, std::string("\"") + key + "\" is not a colour \"#RRGGBB\"; default kept");
}

// Each field stands alone: one bad value logs a fault and keeps its default while the others still
// apply. A body that is not an object is passed over without a fault.
void ReadBody(const ContentFile& f, const json& j, const std::string& entry, BodyMaterial& body) {
    if (!j.is_object()) return;
    ReadFloat(f, j, "mass", entry, body.mass, 0.001f, 1000);
    ReadFloat(f, j, "friction", entry, body.friction, 0, 10);
    ReadFloat(f, j, "bounciness", entry, body.bounciness, 0, 1);
    ReadFloat(f, j, "drag", entry, body.drag, 0, 100);
    ReadFloat(f, j, "angularDrag", entry, body.angularDrag, 0, 100);
}

void ReadBox(const ContentFile& f, const json& j, const char* key, BoxShape& box) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) {
        f.Fault(key, "missing; default kept");
        return;
    }
    // This only reports the gap. Whichever of the two is present is still read below, so a box may
    // end up with a center from the file and a default size.
    if (!it->contains("center") || !it->contains("size"))
        f.Fault(key, "needs \"center\" and \"size\" as [x, y, z]; default kept");
    ReadVec3(f, *it, "center", key, box.center);
    // The size goes through a copy because ReadVec3 accepts anything from -1000 to 1000, zero and
    // negatives included. Only a size with all three sides above 0 reaches the box; [1, 0, 1] is a
    // fault and leaves it unchanged.
    engine::Vector3 size = box.size;
    if (ReadVec3(f, *it, "size", key, size)) {
        if (size.x > 0 && size.y > 0 && size.z > 0)
            box.size = size;
        else
            f.Fault(key, "\"size\" needs three sizes above 0; default kept");
    }
    ReadVec3(f, *it, "euler", key, box.euler);
}

void ReadCubes(const std::string& dir, GameContent& c) {
    // The looks and templates are filled before the file is opened, so all 18 numbers exist even
    // when cubes.json cannot be read. ReadSpawnList indexes numberedCubes without a bounds check
    // and depends on this.
    c.looks.assign(kNumberCount, CubeLook{{0.6f, 0.6f, 0.6f}, {1, 1, 1}});
    // Spawn lists point at these; the scene gives them their recipes.
    c.numberedCubes.clear();
    // Spawn lists keep the addresses of these elements, so nothing may be added to or removed from
    // the list once ReadCubeSets has run.
    for (int i = 0; i < kNumberCount; ++i)
        c.numberedCubes.push_back(CubeTemplate{2 << i, {}});
    ContentFile f("cubes.json");
    if (!f.Load(dir)) return;
    if (auto it = f.root.find("body"); it != f.root.end()) ReadBody(f, *it, "body", c.cubeBody);
    std::vector<bool> seen(kNumberCount, false);
    auto numbers = f.root.find("numbers");
    if (numbers == f.root.end() || !numbers->is_array()) {
        f.Fault("numbers", "missing list of numbered cubes");
    } else {
        for (std::size_t i = 0; i < numbers->size(); ++i) {
            const json& e = (*numbers)[i];
            const std::string entry = "numbers[" + std::to_string(i) + "]";
            long long number = 0;
            // The contains test must come before the lookup: on a const object, operator[] with a
            // missing key is undefined behaviour.
            if (!e.is_object() || !e.contains("number") || !GetInteger(e["number"], number)) {
                f.Fault(entry, "needs an integer \"number\"; skipped");
                continue;
            }
            if (!IsCubeNumber(number)) {
                f.Fault(entry, std::to_string(number) +
                                   " is not a power of two from 2 to 262144; skipped");
                continue;
            }
            const int n = static_cast<int>(number);
            const int idx = IndexOf(n);
            // The first entry for a number wins. Slots are tracked by index, so entries may come
            // in any order in the file.
            if (seen[static_cast<std::size_t>(idx)]) {
                f.Fault(entry,
                        "number " + std::to_string(n) + " is listed twice; later entry skipped");
                continue;
            }
            // Marked before the colour is read, so an entry with a bad colour gets one fault about
            // the colour and not a second one saying the number has no entry.
            seen[static_cast<std::size_t>(idx)] = true;
            CubeLook& look = c.looks[static_cast<std::size_t>(idx)];
            if (!e.contains("color") || !ParseColor(e["color"], look.color))
                f.Fault(entry, "needs a colour \"#RRGGBB\"; grey used");
            ReadColorOr(f, e, "text", entry, look.textColor);
            if (auto fx = e.find("effects"); fx != e.end() && fx->is_object()) {
                look.blast = GetBool(*fx, "blast", false);
                look.confetti = GetBool(*fx, "confetti", false);
                look.trail = GetBool(*fx, "trail", false);
            }
        }
    }
    // Runs even when the whole list is missing, so that case logs one fault for the list and one
    // for each of the 18 numbers.
    for (int i = 0; i < kNumberCount; ++i)
        if (!seen[static_cast<std::size_t>(i)])
            f.Fault("numbers", "no entry for " + std::to_string(2 << i) + "; grey used");

    // Handles the cubes that have no number. Unlike the numbered entries it takes trail straight
    // from the entry rather than from an "effects" object, and does not read blast or confetti.
    auto special = [&](const char* key, CubeLook& look) {
        auto it = f.root.find(key);
        if (it == f.root.end() || !it->is_object()) {
            f.Fault(key, "missing; default look used");
            return;
        }
        ReadColorOr(f, *it, "color", key, look.color);
        ReadColorOr(f, *it, "text", key, look.textColor);
        look.trail = GetBool(*it, "trail", false);
    };
    special("dynamite", c.dynamiteLook);
    special("joker", c.jokerLook);
    special("adCube", c.adCubeLook);
    special("coin", c.coinLook);
    if (auto it = f.root.find("coin");
        it != f.root.end() && it->is_object() && it->contains("body"))
        ReadBody(f, (*it)["body"], "coin.body", c.coinBody);
}

// Fields are read one by one over the defaults already in b, so a file with some faults gives a
// mix of both. Rules that tie several fields together are applied after the fields concerned have
// been read.
void ReadBoard(const std::string& dir, BoardLayout& b) {
    ContentFile f("board.json");
    if (!f.Load(dir)) return;
    const json& r = f.root;
    ReadFloat(f, r, "width", "board", b.width, 2, 100);
    ReadFloat(f, r, "nearZ", "board", b.nearZ, -100, 100);
    ReadFloat(f, r, "farZ", "board", b.farZ, -100, 100);
    ReadFloat(f, r, "borderHeight", "board", b.borderHeight, 0.01f, 100);
    ReadFloat(f, r, "fenceHeight", "board", b.fenceHeight, 0.01f, 100);
    // A fence lower than the border is raised to it without a fault: border 3 and fence 1 give a
    // fence of 3. Both heights must be read before this line.
    if (b.fenceHeight < b.borderHeight) b.fenceHeight = b.borderHeight;
    ReadFloat(f, r, "borderThickness", "board", b.borderThickness, 0.01f, 10);
    if (!r.contains("point1") || !r.contains("point2"))
        f.Fault("point1/point2", "need [x, y, z]; defaults kept");
    ReadVec3(f, r, "point1", "point1", b.point1);
    ReadVec3(f, r, "point2", "point2", b.point2);
    ReadVec3(f, r, "floorPivot", "floorPivot", b.floorPivot);
    ReadBox(f, r, "deathArea", b.deathArea);
    ReadBox(f, r, "loseTrigger", b.loseTrigger);
    ReadBox(f, r, "coinDropArea", b.coinDropArea);
    ReadBox(f, r, "shakeBlocker", b.shakeBlocker);
    if (auto it = r.find("floor"); it != r.end()) ReadBody(f, *it, "floor", b.floorBody);
    if (auto it = r.find("border"); it != r.end()) ReadBody(f, *it, "border", b.borderBody);
    ReadColorOr(f, r, "floorColor", "floorColor", b.floorColor);
    ReadColorOr(f, r, "borderColor", "borderColor", b.borderColor);
    // Each edge can pass its own range and still leave no room between the two: nearZ 5 with farZ
    // 6 fails, since 6 is not above 7. The width and both edges are then reset together, because
    // keeping one of them could clash with the defaults of the others. The rest of the board stays
    // as read.
    if (b.farZ <= b.nearZ + 2 || b.width < 2) {
        f.Fault("width/nearZ/farZ", "the board is too small; defaults used");
        b.width = 6;
        b.nearZ = -1.5f;
        b.farZ = 16;
    }
}

// "effect" (the colour the effect is made with), "#RRGGBB", or {"mix": "#RRGGBB", "by": t}:
// the effect's colour moved t of the way towards the other.
bool ParseEffectColor(const json& j, EffectColor& out) {
    // The word is tried before the hex form, and a default EffectColor stands for it. In each
    // form, out is assigned only on success, so a caller that gets false still has its default.
    if (j.is_string() && j.get<std::string>() == "effect") {
        out = {};
        return true;
    }
    // Work goes into a temporary because ParseColor writes straight into fixed and a later test
    // may still refuse the value.
    EffectColor c;
    c.ofEffect = false;
    if (ParseColor(j, c.fixed)) {
        out = c;
        return true;
    }
    auto by = j.is_object() ? j.find("by") : j.end();
    // The object must hold exactly "mix" and "by", so an extra or misspelt key refuses the whole
    // colour. {"mix": "#FFFFFF", "by": 0.25} passes and stores white with a mix of 0.25; a "by" of
    // 1.5 is refused.
    if (!j.is_object() || j.size() != 2 || !j.contains("mix") || !ParseColor(j["mix"], c.fixed) ||
        by == j.end() || !by->is_number() || !(by->get<float>() >= 0 && by->get<float>() <= 1))
        return false;
    c.ofEffect = true;
    c.mix = by->get<float>();
    out = c;
    return true;
}

// The fields of one emitter's entry, each read only when present; a value that breaks its rule
// is named and its default kept.
struct EmitterFields {
    // These are references, so the reader must not outlive the file, the JSON value or the entry
    // name it was made from. ReadEmitter keeps it on the stack for one call.
    const ContentFile& f;
    const json& j;
    const std::string& entry;

    void Fault(const std::string& key, const std::string& rule) const {
        f.Fault(entry, "\"" + key + "\" " + rule + "; default kept");
    }
    static bool Within(const json& v, double lo, double hi) {
        // The type test comes first because get<double> throws on a value that is not a number.
        // The callers can therefore pass any JSON value here.
        return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= lo &&
               v.get<double>() <= hi;
    }
    static std::string Rule(double lo, double hi) {
        char text[64];
        std::snprintf(text, sizeof text, "from %g to %g", lo, hi);
        return std::string(text);
    }
    void Number(const char* key, double lo, double hi, float& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (Within(*it, lo, hi))
            out = it->get<float>();
        else
            Fault(key, "must be a number " + Rule(lo, hi));
    }
    void Count(const char* key, int hi, int& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        // A value such as 12.0 is refused because it is stored as floating point. The range test
        // runs before get<int>, so a huge integer is a fault and does not wrap into range.
        if (it->is_number_integer() && Within(*it, 0, hi))
            out = it->get<int>();
        else
            Fault(key, "must be a whole number " + Rule(0, hi));
    }
    // Both ends are written or neither is. With ordered set the first may not exceed the second,
    // though they may be equal: [2, 2] passes and [3, 2] is a fault. Without it the pair is a
    // start and an end, and may fall.
    void Pair(const char* key, double lo, double hi, bool ordered, float& a, float& b) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_array() && it->size() == 2 && Within((*it)[0], lo, hi) &&
            Within((*it)[1], lo, hi) &&
            (!ordered || (*it)[0].get<double>() <= (*it)[1].get<double>())) {
            a = (*it)[0].get<float>();
            b = (*it)[1].get<float>();
        } else {
            Fault(key, std::string("must be [") + (ordered ? "least, most" : "start, end") +
                           "], numbers " + Rule(lo, hi));
        }
    }
    void Flag(const char* key, bool& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_boolean())
            out = it->get<bool>();
        else
            Fault(key, "must be true or false");
    }
    void Color(const char* key, EffectColor& out) const {
        auto it = j.find(key);
        if (it != j.end() && !ParseEffectColor(*it, out))
            Fault(key, "must be \"effect\", \"#RRGGBB\" or {\"mix\": \"#RRGGBB\", \"by\": 0..1}");
    }
    void Shape(const char* key, engine::ParticleShape& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        // A value that is not a string becomes an empty one, matches no shape and ends in the same
        // fault as an unknown name.
        const std::string shape = it->is_string() ? it->get<std::string>() : "";
        if (shape == "sphere")
            out = engine::ParticleShape::Sphere;
        else if (shape == "hemisphere")
            out = engine::ParticleShape::Hemisphere;
        else if (shape == "cone")
            out = engine::ParticleShape::Cone;
        else
            Fault(key, "must be \"sphere\", \"hemisphere\" or \"cone\"");
    }
};

// One particle system of an effect; a value that breaks its rule is named and its default kept.
void ReadEmitter(const ContentFile& f, const json& j, const std::string& entry, EmitterLook& e) {
    // Every key read below must also be listed here, or a valid file would have that key logged as
    // unknown. The check makes a misspelt key show up in the log, since the reads themselves pass
    // over missing keys in silence.
    static const std::set<std::string> kKeys = {
        "burst",    "rate",   "emitFor", "maxParticles", "lifetime", "speed",   "size",
        "shape",    "radius", "gravity", "color",        "color2",   "fadeOut", "sizeOverLifetime",
        "additive", "splat"};
    for (const auto& [key, value] : j.items())
        if (!kKeys.count(key)) f.Fault(entry, "unknown key \"" + key + "\"; ignored");
    const EmitterFields read{f, j, entry};
    read.Count("burst", 1000, e.burst);
    read.Number("rate", 0, 1000, e.rate);
    read.Number("emitFor", 0, 60, e.emitFor);
    read.Count("maxParticles", 5000, e.maxParticles);
    read.Pair("lifetime", 0, 60, true, e.lifetimeMin, e.lifetimeMax);
    read.Pair("speed", 0, 100, true, e.speedMin, e.speedMax);
    read.Pair("size", 0, 10, true, e.sizeMin, e.sizeMax);
    read.Number("radius", 0, 10, e.radius);
    read.Number("gravity", -10, 10, e.gravity);
    read.Shape("shape", e.shape);
    read.Color("color", e.color);
    read.Color("color2", e.color2);
    read.Flag("fadeOut", e.fadeOut);
    // The presence of the key is what switches this on. The pair is read unordered, so a particle
    // may shrink, as with [1, 0].
    if (j.contains("sizeOverLifetime")) {
        e.sizeOverLifetime = true;
        read.Pair("sizeOverLifetime", 0, 10, false, e.sizeStart, e.sizeEnd);
    }
    read.Flag("additive", e.additive);
    read.Flag("splat", e.splat);
}

void ReadEffects(const std::string& dir, GameContent& c) {
    // The file's key of each EffectKind, in the enum's order.
    static constexpr const char* kKeys[kEffectKindCount] = {
        "blast",        "confetti",   "dynamiteExplosion", "jokerEffect",
        "adCubeEffect", "coinEffect", "victoryEffect"};
    // Each effect gets its default look before the file is opened, so a missing file or entry
    // still leaves a look for every kind.
    for (std::size_t k = 0; k < kEffectKindCount; ++k)
        c.effects[k] = EffectLook{kKeys[k]};
    ContentFile f("effects.json");
    if (!f.Load(dir)) return;
    for (std::size_t k = 0; k < kEffectKindCount; ++k) {
        const char* key = kKeys[k];
        EffectLook& look = c.effects[k];
        auto it = f.root.find(key);
        if (it == f.root.end() || !it->is_object()) {
            f.Fault(key, "missing; default effect used");
            continue;
        }
        if (auto lifetime = it->find("lifetime"); lifetime != it->end()) {
            // NAN fails both comparisons, so a value that is not a number takes the same way as
            // one out of range: 1 second and a fault. Zero is refused too, as the test asks for
            // more than 0.
            const double v = lifetime->is_number() ? lifetime->get<double>() : NAN;
            look.lifetime = v > 0 && v <= 60 ? static_cast<float>(v) : 1;
            if (!(v > 0 && v <= 60))
                f.Fault(key, "\"lifetime\" must be a number from 0 to 60 seconds; 1 used");
        }
        ReadColorOr(f, *it, "color", key, look.color);
        auto particles = it->find("particles");
        if (particles == it->end() || !particles->is_array() || particles->empty()) {
            f.Fault(key, "needs a list \"particles\" of particle systems; default effect used");
            continue;
        }
        // The default emitters are cleared only once a list that is not empty is known to replace
        // them. The continue above therefore leaves them in place, along with any lifetime and
        // colour already read.
        look.emitters.clear();
        for (std::size_t i = 0; i < particles->size(); ++i) {
            const std::string entry = std::string(key) + ".particles[" + std::to_string(i) + "]";
            // The emitter is added before its entry is checked, so a faulty entry still counts as
            // one particle system with default values, and the list keeps the length it has in the
            // file.
            EmitterLook& e = look.emitters.emplace_back();
            if ((*particles)[i].is_object())
                ReadEmitter(f, (*particles)[i], entry, e);
            else
                f.Fault(entry, "is not an object; default particles used");
        }
    }
}

// One spawn list; returns false (with the fault logged) when it ends up empty.
bool ReadSpawnList(const ContentFile& f, const json& set, const char* key, const std::string& entry,
                   const GameContent& c, std::vector<const CubeTemplate*>& out) {
    auto it = set.find(key);
    if (it == set.end() || !it->is_array()) {
        f.Fault(entry, std::string("needs a list \"") + key + "\"");
        return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& v = (*it)[i];
        // The only string accepted is "ad", which points at the one ad cube in the content. Other
        // strings fall through to the number test and are logged as faults.
        if (v.is_string() && v.get<std::string>() == "ad") {
            out.push_back(&c.adCube);
            continue;
        }
        long long number = 0;
        if (!GetInteger(v, number) || !IsCubeNumber(number)) {
            f.Fault(entry, std::string(key) + "[" + std::to_string(i) +
                               "] is not a cube number or \"ad\" (it is " + v.dump() +
                               "); skipped");
            continue;
        }
        // Duplicates are kept, and each takes a place of its own: [2, 2, 4] gives three pointers,
        // the first two to the same template. The cast to int cannot lose anything after
        // IsCubeNumber.
        out.push_back(
            &c.numberedCubes[static_cast<std::size_t>(IndexOf(static_cast<int>(number)))]);
    }
    // Bad items are skipped one at a time, so a list is refused only when nothing in it could be
    // used.
    if (out.empty()) {
        f.Fault(entry, std::string("the spawn list \"") + key + "\" is empty; cube set refused");
        return false;
    }
    return true;
}

void ReadCubeSets(const std::string& dir, GameContent& c) {
    ContentFile f("cubesets.json");
    if (!f.Load(dir)) return;
    auto sets = f.root.find("sets");
    if (sets == f.root.end() || !sets->is_array()) {
        f.Fault("sets", "missing list of cube sets");
        return;
    }
    for (std::size_t i = 0; i < sets->size(); ++i) {
        const json& s = (*sets)[i];
        std::string entry = "sets[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            f.Fault(entry, "needs a \"name\"; skipped");
            continue;
        }
        CubeSetConfig set;
        set.name = s["name"].get<std::string>();
        entry += " \"" + set.name + "\"";
        // Only accepted sets are found here. When a set was refused, a later one with the same
        // name can still take its place.
        if (c.FindCubeSet(set.name)) {
            f.Fault(entry, "the name is used twice; later set skipped");
            continue;
        }
        bool ok = ReadSpawnList(f, s, "easy", entry, c, set.cubesForSpawn);
        // The call stands left of && so that it runs even when an earlier list has failed; the
        // faults of all three lists are then logged in one load.
        ok = ReadSpawnList(f, s, "medium", entry, c, set.cubesForSpawnMedium) && ok;
        ok = ReadSpawnList(f, s, "hard", entry, c, set.cubesForSpawnHard) && ok;
        if (!ok) continue;
        // Holds every numbered template, whatever the three lists name, and leaves the ad cube
        // out.
        for (const CubeTemplate& t : c.numberedCubes)
            set.cubesAll.push_back(&t);
        c.cubeSets.push_back(std::move(set));
    }
}

// A level's pre-placed cubes, held to what a snapshot may bring back: at most
// MAX_RESTORED_CUBES, and none mostly inside one placed before it (a heap of cubes at one
// point would blow the physics apart and never settle).
void ReadPlacedCubes(const ContentFile& f, const json& l, const std::string& entry,
                     LevelConfig& level) {
    auto cubes = l.find("cubes");
    if (cubes == l.end() || !cubes->is_array()) return;
    for (std::size_t k = 0; k < cubes->size(); ++k) {
        const json& e = (*cubes)[k];
        const std::string cubeEntry = entry + " cubes[" + std::to_string(k) + "]";
        // The limit counts accepted cubes, so entries skipped as faulty take up no room. Reaching
        // it ends the whole list with one fault instead of one for each remaining entry.
        if (level.cubesOnLevel.size() >= static_cast<std::size_t>(MAX_RESTORED_CUBES)) {
            f.Fault(cubeEntry, "more than " + std::to_string(MAX_RESTORED_CUBES) +
                                   " cubes on one level; the rest skipped");
            return;
        }
        CubeConfig cube;
        engine::Vector3 euler;
        long long number = 0;
        if (!e.is_object() || !e.contains("number") || !GetInteger(e["number"], number) ||
            !e.contains("position")) {
            f.Fault(cubeEntry, "needs \"number\" and \"position\"; skipped");
            continue;
        }
        if (!IsCubeNumber(number)) {
            f.Fault(cubeEntry, std::to_string(number) + " is not a cube number; skipped");
            continue;
        }
        // The position is required, so a bad one drops the cube, and the fault says "skipped" in
        // place of the usual "default kept".
        if (!ReadVec3(f, e, "position", cubeEntry, cube.Position, "skipped")) continue;
        cube.Number = static_cast<int>(number);
        // The rotation is optional: when it is missing or faulty the cube stays, with its default
        // rotation.
        if (ReadVec3(f, e, "rotation", cubeEntry, euler))
            cube.Rotation = engine::Quaternion::Euler(euler);
        // Compares centre distances with the cubes accepted so far, so of two overlapping cubes
        // the one listed first stays. A skipped cube blocks nothing after it. The search covers
        // the whole list for each cube, which the limit above keeps small.
        const auto inside = std::find_if(
            level.cubesOnLevel.begin(), level.cubesOnLevel.end(), [&](const CubeConfig& other) {
                return engine::Vector3::Distance(other.Position, cube.Position) < CUBE_OVERLAP;
            });
        if (inside != level.cubesOnLevel.end()) {
            f.Fault(cubeEntry, "lies inside the cube placed at " + Shown(inside->Position.x) +
                                   ", " + Shown(inside->Position.y) + ", " +
                                   Shown(inside->Position.z) + "; skipped");
            continue;
        }
        level.cubesOnLevel.push_back(cube);
    }
}

void ReadLevels(const std::string& dir, GameContent& c) {
    ContentFile f("levels.json");
    if (!f.Load(dir)) return;
    auto levels = f.root.find("levels");
    if (levels == f.root.end() || !levels->is_array()) {
        f.Fault("levels", "missing list of levels");
        return;
    }
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const json& l = (*levels)[i];
        std::string entry = "levels[" + std::to_string(i) + "]";
        if (!l.is_object()) {
            f.Fault(entry, "not an object; skipped");
            continue;
        }
        LevelConfig level;
        level.level = GetString(l, "name", "");
        entry += " \"" + level.level + "\"";
        const std::string setName = GetString(l, "cubeSet", "");
        // Points into the content's own cube sets, so the sets must all be in place before any
        // level is read, and must not move afterwards.
        level.cubeSet = c.FindCubeSet(setName);
        if (!level.cubeSet) {
            f.Fault(entry, "unknown or refused cube set \"" + setName + "\"; level skipped");
            continue;
        }
        // ReadFloat passes over a missing key in silence, so the absence of this required field is
        // logged here.
        if (!l.contains("fireForceRotation"))
            f.Fault(entry, "needs a number \"fireForceRotation\"; 0 used");
        ReadFloat(f, l, "fireForceRotation", entry, level.fireForceRotation, -1000, 1000);
        level.isTutor = GetBool(l, "isTutor", false);
        if (auto sky = l.find("sky"); sky != l.end() && sky->is_object()) {
            level.env.skybox.name = GetString(*sky, "name", level.level);
            ReadColorOr(f, *sky, "horizon", entry, level.env.skybox.horizon);
            ReadColorOr(f, *sky, "zenith", entry, level.env.skybox.zenith);
            // Built after both colours are read, so the gradient matches the skybox even when one
            // of them fell back to its default.
            level.env.skyGradient = {{0, level.env.skybox.horizon}, {1, level.env.skybox.zenith}};
        } else {
            f.Fault(entry, "needs a \"sky\"; default sky used");
        }
        ReadPlacedCubes(f, l, entry, level);
        // The start animation hands over to the player when the last pre-placed cube lands.
        if (level.cubesOnLevel.empty()) {
            f.Fault(entry, "has no pre-placed cube; level skipped");
            continue;
        }
        c.levels.levels.push_back(std::move(level));
    }
}

}  // namespace

// Compares names exactly and gives null when none matches. The result points into cubeSets and is
// valid only as long as that element stays where it is.
const CubeSetConfig* GameContent::FindCubeSet(const std::string& name) const {
    for (const auto& s : cubeSets)
        if (s.name == name) return &s;
    return nullptr;
}

std::shared_ptr<GameContent> LoadGameContent(const std::string& directory) {
    auto c = std::make_shared<GameContent>();
    c->directory = directory;
    // Order matters for three of these: ReadCubeSets needs the templates from ReadCubes, and
    // ReadLevels needs the finished sets. The board and the effects depend on none of the others.
    ReadCubes(directory, *c);
    ReadBoard(directory, c->board);
    ReadEffects(directory, *c);
    ReadCubeSets(directory, *c);
    ReadLevels(directory, *c);
    c->audio = LoadAudioTable(directory);
    c->shop = LoadShopCatalogue(directory);
    // The one condition that fails the load. A missing cubes.json still starts with grey cubes,
    // but a missing cubesets.json leaves no sets, so every level is skipped and the load ends here
    // with null.
    if (c->levels.levels.empty()) {
        engine::Log::Error("content: levels.json: the level queue is empty; the game cannot start");
        return nullptr;
    }
    return c;
}

}  // namespace game
