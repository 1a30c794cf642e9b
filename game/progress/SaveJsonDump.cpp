/*
 * Renders a save record as indented JSON text. DumpSaveRecordJson picks the Dump overload for the
 * record's type; that overload walks the fields through a RecordDump, which adds keys and
 * separators around a JsonOut that does the escaping and number formatting. Contents go under
 * "fields", while versions, capacities and hash sizes are gathered separately and appended under
 * "collections" by Finish. Field just opens an entry, so one value has to be written before the
 * next Field or Finish call.
 */
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Core.h"
#include "game/progress/SaveCodec.h"
#include "game/progress/SaveJson.h"

namespace game {

// Tries 7 significant digits and keeps them if the text parses back to the same bits; otherwise it
// uses 9, which are enough to identify any finite float. 0.1f comes out as 0.1, but for the float
// nearest 1/3 the text 0.3333333 reads back as a neighbour, so the result is 0.333333343.
std::string FormatSaveFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    // Comparing bits instead of values also tells -0 from 0.
    if (std::bit_cast<uint32_t>(std::strtof(text, nullptr)) != std::bit_cast<uint32_t>(value)) {
        std::snprintf(text, sizeof text, "%.9G", static_cast<double>(value));
    }
    return text;
}

namespace {

class JsonOut {
public:
    std::string text;

    void Raw(std::string_view s) { text += s; }
    void Quoted(std::string_view s) {
        text += '"';
        for (size_t i = 0; i < s.size(); ++i) {
            // As plain char, bytes from 0x80 up may be negative and would then fall into the
            // control character branch below.
            auto c = static_cast<unsigned char>(s[i]);
            if (c == '"' || c == '\\') {
                text += '\\';
                text += static_cast<char>(c);
            } else if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                text += esc;
            } else if (c < 0x80) {
                text += static_cast<char>(c);
            } else {
                // A valid sequence is copied whole and i moves to its last byte, since the loop
                // adds one more: 3 bytes at index 5 leave i at 7. When the length is 0, one byte
                // is skipped and one replacement mark is written for it.
                size_t n = engine::Utf8::SequenceLength(s, i);
                if (n == 0) {
                    text += "\\ufffd";  // not UTF-8: shown as the replacement character
                } else {
                    text.append(s.substr(i, n));
                    i += n - 1;
                }
            }
        }
        text += '"';
    }
    void Int(int64_t v) { text += std::to_string(v); }
    void Bool(bool v) { text += v ? "true" : "false"; }
    void Float(float v) {
        std::string f = FormatSaveFloat(v);
        // JSON has no number for NaN or infinity, so these are written as quoted strings.
        if (std::isfinite(v)) {
            text += f;
        } else {
            Quoted(f);
        }
    }
    void Key(std::string_view k) {
        Quoted(k);
        text += ": ";
    }
};

std::string PageName(Page page) {
    switch (page) {
        case Page::Background:
            return "Background";
        case Page::Board:
            return "Board";
        case Page::Set:
            return "Set";
    }
    // Reached for a value with no name in the switch, which prints as its number so that unknown
    // pages can still be told apart.
    return std::to_string(static_cast<int32_t>(page));
}

// Writes "fields" and "collections" of one record; each field is one line.
class RecordDump {
public:
    explicit RecordDump(std::string_view className) {
        _o.Raw("{\n  \"class\": ");
        _o.Quoted(className);
        _o.Raw(",\n  \"fields\": {");
    }

    // Returns the same JsonOut each time, so a reference kept from an earlier call writes at the
    // current end of the text, not inside its own field. The counter leaves out the comma before
    // the first field.
    JsonOut& Field(std::string_view name) {
        _o.Raw(_fields++ ? ",\n    " : "\n    ");
        _o.Key(name);
        return _o;
    }
    // Collected in a separate string because "fields" is still open at this point. Names go in
    // without escaping, so they must hold no quotes or backslashes. The arguments cubes, capacity,
    // 8, version, 5 give "cubes": {"capacity": 8, "version": 5}.
    void Collection(std::string_view field, std::string_view a, int32_t av, std::string_view b,
                    int32_t bv) {
        std::string& c = _collections;
        c += c.empty() ? "\n    " : ",\n    ";
        for (std::string_view part : {std::string_view("\""), field, std::string_view("\": {\""), a,
                                      std::string_view("\": ")}) {
            c.append(part);
        }
        c.append(std::to_string(av));
        for (std::string_view part : {std::string_view(", \""), b, std::string_view("\": ")}) {
            c.append(part);
        }
        c.append(std::to_string(bv));
        c.append("}");
    }
    // Moves the text out, so it can be called once per dump. A record that adds no collections,
    // such as GameData, ends with an empty "collections" object.
    std::string Finish() {
        _o.Raw("\n  },\n  \"collections\": {");
        if (!_collections.empty()) {
            _o.Raw(_collections);
            _o.Raw("\n  ");
        }
        _o.Raw("}\n}\n");
        return std::move(_o.text);
    }

private:
    JsonOut _o;
    int _fields = 0;
    std::string _collections;
};

void Cube(JsonOut& o, const CubeData& c) {
    o.Raw("{");
    o.Key("number");
    o.Int(c.number);
    const std::pair<const char*, float> floats[] = {
        {"x", c.x},   {"y", c.y},   {"z", c.z},   {"qX", c.qX}, {"qY", c.qY},
        {"qZ", c.qZ}, {"qW", c.qW}, {"vx", c.vx}, {"vy", c.vy}, {"vz", c.vz},
        {"rx", c.rx}, {"ry", c.ry}, {"rz", c.rz}};
    for (const auto& [name, value] : floats) {
        o.Raw(", ");
        o.Key(name);
        o.Float(value);
    }
    o.Raw("}");
}

std::string Dump(const GameData& d) {
    RecordDump r("GameData");
    r.Field("level").Int(d.level);
    r.Field("coins").Int(d.coins);
    r.Field("highScore").Int(d.highScore);
    r.Field("gameStarts").Int(d.gameStarts);
    r.Field("rateUsWasMade").Bool(d.rateUsWasMade);
    r.Field("rateUsTimestamp").Float(d.rateUsTimestamp);
    r.Field("settingsVibration").Bool(d.settingsVibration);
    r.Field("settingsSounds").Bool(d.settingsSounds);
    r.Field("settingsMusic").Bool(d.settingsMusic);
    r.Field("itemBombs").Int(d.itemBombs);
    r.Field("itemHearts").Int(d.itemHearts);
    r.Field("show64").Bool(d.show64);
    r.Field("show128").Bool(d.show128);
    r.Field("show256").Bool(d.show256);
    r.Field("fireNumber").Int(d.fireNumber);
    r.Field("tosAccepted").Bool(d.tosAccepted);
    r.Field("inited").Bool(d.inited);
    r.Field("timeOnLevel").Float(d.timeOnLevel);
    return r.Finish();
}

std::string Dump(const LevelData& d) {
    RecordDump r("LevelData");
    r.Field("levelScore").Int(d.levelScore);
    JsonOut& cubes = r.Field("cubes");
    // An empty list stays on the field's own line as []; otherwise each cube gets a line. Spare
    // capacity is not visible here and shows up under "collections".
    if (d.cubes.Count() == 0) {
        cubes.Raw("[]");
    } else {
        cubes.Raw("[");
        for (int32_t i = 0; i < d.cubes.Count(); ++i) {
            cubes.Raw(i ? ",\n      " : "\n      ");
            Cube(cubes, d.cubes[i]);
        }
        cubes.Raw("\n    ]");
    }
    r.Field("savedCubeNumber").Int(d.savedCubeNumber);
    JsonOut& items = r.Field("shopSelectedItems");
    items.Raw("{");
    bool first = true;
    for (const auto& entry : d.shopSelectedItems) {
        if (!first) items.Raw(", ");
        first = false;
        items.Key(PageName(entry.key));
        // Printed as null whatever pointer the entry holds, so the dump shows which pages are
        // present but not their items.
        items.Raw("null");
    }
    items.Raw("}");
    r.Collection("cubes", "capacity", d.cubes.capacity(), "version", d.cubes.version());
    r.Collection("shopSelectedItems", "version", d.shopSelectedItems.version(), "hashSize",
                 d.shopSelectedItems.hashSize());
    return r.Finish();
}

std::string Dump(const AnalyticsData& d) {
    RecordDump r("AnalyticsData");
    const auto& achieved = SaveCodecAccess::AchievedNumbers(d);
    JsonOut& a = r.Field("_achievedNumbers");
    // null stands for a missing collection, [] for one that exists with no elements.
    if (!achieved) {
        a.Raw("null");
    } else {
        a.Raw("[");
        for (size_t i = 0; i < achieved->size(); ++i) {
            if (i) a.Raw(", ");
            a.Bool((*achieved)[i]);
        }
        a.Raw("]");
    }
    r.Field("playTime_1000").Bool(d.playTime_1000);
    r.Field("playTime_1800").Bool(d.playTime_1800);
    r.Field("playTime_2300").Bool(d.playTime_2300);
    const auto& ads = SaveCodecAccess::AdsWatched(d);
    JsonOut& w = r.Field("_adsWatched");
    if (!ads) {
        w.Raw("null");
    } else {
        w.Raw("{");
        bool first = true;
        for (const auto& entry : *ads) {
            if (!first) w.Raw(", ");
            first = false;
            w.Key(std::to_string(entry.key));
            w.Bool(entry.value);
        }
        w.Raw("}");
    }
    r.Field("firstStartTimestamp").Int(d.firstStartTimestamp);
    r.Field("playTime").Int(d.playTime);
    r.Field("adsCount").Int(d.adsCount);
    r.Field("lastRateUsTimestamp").Int(d.lastRateUsTimestamp);
    r.Field("rateUsLevel").Int(d.rateUsLevel);
    // A missing collection has no version or hash size to report, so it gets no line here and ads
    // is not dereferenced.
    if (ads) r.Collection("_adsWatched", "version", ads->version(), "hashSize", ads->hashSize());
    return r.Finish();
}

std::string Dump(const ShopData& d) {
    RecordDump r("Shop.ShopData");
    const auto& selected = SaveCodecAccess::SelectedItems(d);
    const auto& bought = SaveCodecAccess::BoughtItems(d);
    const auto& ads = SaveCodecAccess::ItemAdsWatched(d);
    JsonOut& s = r.Field("_selectedItems");
    if (!selected) {
        s.Raw("null");
    } else {
        s.Raw("{");
        bool first = true;
        for (const auto& entry : *selected) {
            if (!first) s.Raw(", ");
            first = false;
            s.Key(PageName(entry.key));
            s.Quoted(entry.value);
        }
        s.Raw("}");
    }
    JsonOut& b = r.Field("_boughtItems");
    if (!bought) {
        b.Raw("null");
    } else {
        b.Raw("[");
        bool first = true;
        // ForEach supplies no index, so the flag captured by reference is what places the commas.
        bought->ForEach([&](const std::string& item) {
            if (!first) b.Raw(", ");
            first = false;
            b.Quoted(item);
        });
        b.Raw("]");
    }
    JsonOut& a = r.Field("_itemAdsWatched");
    if (!ads) {
        a.Raw("null");
    } else {
        a.Raw("{");
        bool first = true;
        for (const auto& entry : *ads) {
            if (!first) a.Raw(", ");
            first = false;
            a.Key(entry.key);
            a.Int(entry.value);
        }
        a.Raw("}");
    }
    // The order of these calls sets the order under "collections". The hash set reports its
    // capacity where the dictionaries report a hash size.
    if (selected) {
        r.Collection("_selectedItems", "version", selected->version(), "hashSize",
                     selected->hashSize());
    }
    if (bought) {
        r.Collection("_boughtItems", "version", bought->version(), "capacity", bought->capacity());
    }
    if (ads)
        r.Collection("_itemAdsWatched", "version", ads->version(), "hashSize", ads->hashSize());
    return r.Finish();
}

}  // namespace

std::string DumpSaveRecordJson(const SaveRecord& record) {
    // A type added to SaveRecord needs its own Dump overload for this to compile.
    return std::visit([](const auto& r) { return Dump(r); }, record);
}

}  // namespace game
