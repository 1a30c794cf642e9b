/*
 * Parses JSON text into a tree of SaveJsonValue nodes by recursive descent and looks up object
 * members by name. A single position moves forward through the text and is shared by all steps:
 * Value looks at the next byte, hands over to the reader for that kind, and calls itself for
 * nested elements. Numbers are checked for form but kept as text, while strings are decoded. The
 * first failure sets the message and ends the parse, leaving a partial tree in the output.
 */
#include "game/save/SaveJsonValue.h"

#include <algorithm>

#include "engine/core/Core.h"

namespace game {

namespace {

class JsonParser {
public:
    JsonParser(std::string_view text, std::string& error) : _s(text), _error(error) {}

    bool Document(SaveJsonValue& out) {
        if (!Value(out, 0)) return false;
        // Value skips the space before a value but not after it, so trailing space is dropped
        // here. In "{} x" the position then stands at byte 3, which is not the end, and the text
        // is refused.
        Space();
        if (_at != _s.size()) return Fail("text after the JSON value");
        return true;
    }

private:
    // Bounds the recursion, so a long run of opening brackets ends in an error rather than
    // exhausting the call stack. The outermost value has depth 0, and depth 64 is still accepted.
    static constexpr int kMaxDepth = 64;

    // Reports where reading stopped, which is one past the offending byte when the caller had
    // already consumed it. Callers pass the false on without failing again, so the message is not
    // overwritten.
    bool Fail(const std::string& what) {
        _error = what + " at byte " + std::to_string(_at);
        return false;
    }
    void Space() {
        while (_at < _s.size() &&
               (_s[_at] == ' ' || _s[_at] == '\t' || _s[_at] == '\n' || _s[_at] == '\r')) {
            ++_at;
        }
    }
    bool Literal(std::string_view word) {
        // substr shortens at the end of the text, so a cut-off "tru" simply compares unequal.
        if (_s.substr(_at, word.size()) != word) return Fail("bad literal");
        _at += word.size();
        return true;
    }
    bool Hex4(uint32_t& out) {
        // The position never passes the end, so the subtraction cannot wrap. With four bytes
        // assured, the loop needs no further bounds test.
        if (_s.size() - _at < 4) return Fail("short \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = _s[_at++];
            // Makes room for the next digit, the first being the highest: "00e9" builds up to
            // 0xE9.
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= c - '0';
            else if (c >= 'a' && c <= 'f')
                out |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                out |= c - 'A' + 10;
            else
                return Fail("bad \\u escape");
        }
        return true;
    }
    // Expects the position on the opening quote, which both callers have tested. The closing quote
    // is consumed but not stored.
    bool String(std::string& out) {
        ++_at;  // the opening quote
        out.clear();
        while (_at < _s.size()) {
            char c = _s[_at++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
            if (static_cast<unsigned char>(c) >= 0x80) {
                // The lead byte is already consumed, so the sequence starts at `_at - 1`. The
                // whole of it is copied, and the position moves over the remaining n - 1 bytes; a
                // length of 0 marks a bad sequence.
                size_t n = engine::Utf8::SequenceLength(_s, _at - 1);
                if (n == 0) return Fail("text is not UTF-8");
                out.append(_s.substr(_at - 1, n));
                _at += n - 1;
                continue;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last byte leaves the loop and is reported as an unterminated
            // string.
            if (_at >= _s.size()) break;
            char e = _s[_at++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00 && _s.substr(_at, 2) == "\\u") {
                        _at += 2;
                        uint32_t low = 0;
                        if (!Hex4(low)) return false;
                        if (low < 0xDC00 || low >= 0xE000) return Fail("bad surrogate pair");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xD800 && cp < 0xE000) {
                        return Fail("lone surrogate");
                    }
                    engine::Utf8::Append(out, cp);
                    break;
                }
                default:
                    return Fail("bad escape");
            }
        }
        return Fail("unterminated string");
    }
    // Expects a minus sign or a digit at the position. Each part needs at least one digit, so "-",
    // "1." and "1e" fail.
    bool Number(std::string& out) {
        size_t start = _at;
        if (_s[_at] == '-') ++_at;
        auto digits = [&] {
            size_t from = _at;
            while (_at < _s.size() && _s[_at] >= '0' && _s[_at] <= '9')
                ++_at;
            return _at > from;
        };
        if (!digits()) return Fail("bad number");
        if (_at < _s.size() && _s[_at] == '.') {
            ++_at;
            if (!digits()) return Fail("bad number");
        }
        if (_at < _s.size() && (_s[_at] == 'e' || _s[_at] == 'E')) {
            ++_at;
            if (_at < _s.size() && (_s[_at] == '+' || _s[_at] == '-')) ++_at;
            if (!digits()) return Fail("bad number");
        }
        out.assign(_s.substr(start, _at - start));
        return true;
    }
    bool Value(SaveJsonValue& out, int depth) {
        if (depth > kMaxDepth) return Fail("nested too deeply");
        Space();
        if (_at >= _s.size()) return Fail("unexpected end");
        char c = _s[_at];
        switch (c) {
            case 'n':
                out.kind = SaveJsonValue::Kind::Null;
                return Literal("null");
            case 't':
                out.kind = SaveJsonValue::Kind::Boolean;
                out.boolean = true;
                return Literal("true");
            case 'f':
                out.kind = SaveJsonValue::Kind::Boolean;
                out.boolean = false;
                return Literal("false");
            case '"':
                out.kind = SaveJsonValue::Kind::String;
                return String(out.text);
            case '[': {
                out.kind = SaveJsonValue::Kind::Array;
                ++_at;
                Space();
                // The empty array is settled before the loop, so a value is required after each
                // comma and "[1,]" fails on the bracket.
                if (_at < _s.size() && _s[_at] == ']') {
                    ++_at;
                    return true;
                }
                for (;;) {
                    // The element is parsed in place. The reference stays valid because the nested
                    // call grows the child's own vectors, not this one.
                    out.items.emplace_back();
                    if (!Value(out.items.back(), depth + 1)) return false;
                    Space();
                    if (_at >= _s.size()) return Fail("unterminated array");
                    if (_s[_at] == ']') {
                        ++_at;
                        return true;
                    }
                    if (_s[_at++] != ',') return Fail("expected , or ]");
                }
            }
            case '{': {
                out.kind = SaveJsonValue::Kind::Object;
                ++_at;
                Space();
                if (_at < _s.size() && _s[_at] == '}') {
                    ++_at;
                    return true;
                }
                for (;;) {
                    Space();
                    if (_at >= _s.size() || _s[_at] != '"') return Fail("expected a member name");
                    // A name and its value are appended in step, so index i means the same member
                    // in `names` and `items`; Find depends on that.
                    out.names.emplace_back();
                    if (!String(out.names.back())) return false;
                    Space();
                    if (_at >= _s.size() || _s[_at++] != ':') return Fail("expected :");
                    out.items.emplace_back();
                    if (!Value(out.items.back(), depth + 1)) return false;
                    Space();
                    if (_at >= _s.size()) return Fail("unterminated object");
                    if (_s[_at] == '}') {
                        ++_at;
                        return UniqueNames(out);
                    }
                    if (_s[_at++] != ',') return Fail("expected , or }");
                }
            }
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    out.kind = SaveJsonValue::Kind::Number;
                    return Number(out.text);
                }
                return Fail("unexpected character");
        }
    }

    // A name given twice would leave one of its values unread: refused.
    bool UniqueNames(const SaveJsonValue& object) {
        // Sorts views rather than the names themselves, which keeps the member order intact and
        // brings equal names next to each other for adjacent_find.
        std::vector<std::string_view> sorted(object.names.begin(), object.names.end());
        std::sort(sorted.begin(), sorted.end());
        auto twice = std::adjacent_find(sorted.begin(), sorted.end());
        if (twice == sorted.end()) return true;
        return Fail("duplicate key \"" + std::string(twice->substr(0, 80)) + "\"");
    }

    std::string_view _s;
    std::string& _error;
    size_t _at = 0;
};

}  // namespace

// Searches in order and gives null for nodes that are not objects, so callers need not test the
// kind first. The pointer leads into `items` and is valid while that vector is unchanged.
const SaveJsonValue* SaveJsonValue::Find(std::string_view name) const {
    if (kind != Kind::Object) return nullptr;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return &items[i];
    }
    return nullptr;
}

bool SaveJsonValue::Parse(std::string_view text, SaveJsonValue& out, std::string& error) {
    // The vectors are appended to while parsing, so a reused node must be emptied first. For the
    // same reason `text` must not point into `out`.
    out = SaveJsonValue{};
    return JsonParser(text, error).Document(out);
}

}  // namespace game
