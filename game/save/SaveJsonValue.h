#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A parsed JSON document that keeps the order of object members and the exact text of every
// number (so that "-0" stays negative zero and floats convert once, from their digits).
struct SaveJsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;                  // Number: its digits as written; String: the decoded text
    std::vector<SaveJsonValue> items;  // Array elements, or Object member values
    std::vector<std::string> names;    // Object member names, beside their values in items

    // The member of that name, or null.
    const SaveJsonValue* Find(std::string_view name) const;

    // False with a reason (and the byte offset) for text that is not one JSON value.
    static bool Parse(std::string_view text, SaveJsonValue& out, std::string& error);
};

}  // namespace game
