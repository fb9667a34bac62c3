/*
 * Reads loosely written JSON text into trees of JSONObject and JSONArray, and writes such trees
 * back as compact text. The Deserialize calls first find the outer pair of brackets, then a Reader
 * descends recursively, its methods passing one `left` cursor along by reference; a nullopt from
 * any level travels up and becomes a null result. Values are read as strings, objects or arrays,
 * so numbers and words such as true arrive as text. A JSONObject keeps its keys and values in two
 * parallel lists, which carries insertion order into the output.
 */
#include "localisation/json_convert.h"

#include <optional>

// Both lists must grow together, since a key and its value share an index. A repeated key replaces
// the value but keeps its first position: reading {a:1,b:2,a:3} gives a=3, then b=2.
void JSONObject::set(const std::string& key, JSONValue value) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            values_[i] = std::move(value);
            return;
        }
    }
    keys_.push_back(key);
    values_.push_back(std::move(value));
}

// The result points into this object's own storage, so don't hold it across a set(), which may
// overwrite the value.
const JSONValue* JSONObject::get(const std::string& key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return &values_[i];
    }
    return nullptr;
}

const std::string* JSONObject::getString(const std::string& key) const {
    const JSONValue* v = get(key);
    return v ? std::get_if<std::string>(v) : nullptr;
}

// Null stands for a missing key as well as a value of another type. The returned pointer shares
// the nested object, so changes made through it show in this tree.
std::shared_ptr<JSONObject> JSONObject::getObject(const std::string& key) const {
    const JSONValue* v = get(key);
    const auto* p = v ? std::get_if<std::shared_ptr<JSONObject>>(v) : nullptr;
    return p ? *p : nullptr;
}

std::shared_ptr<JSONArray> JSONObject::getArray(const std::string& key) const {
    const JSONValue* v = get(key);
    const auto* p = v ? std::get_if<std::shared_ptr<JSONArray>>(v) : nullptr;
    return p ? *p : nullptr;
}

namespace {

bool isSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
bool isQuote(char c) { return c == '"' || c == '\''; }

std::string trimmedRight(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && isSpace(s[end - 1])) --end;
    return std::string(s.substr(0, end));
}

// One read of one text. Every scan stops at the end of the text; a text that cannot be read to
// its end fails the whole read.
class Reader {
public:
    Reader(std::string_view text, std::size_t end) : s_(text), end_(end) {}

    // Expects `left` just past the opening brace and leaves it just past the closing one. Commas
    // are skipped like white space, so doubled or trailing ones do no harm. The outermost
    // container has depth 0, so 257 levels are read and the next is refused.
    std::optional<JSONObject> object(std::size_t& left, int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        JSONObject obj;
        while (left <= end_) {
            const char c = s_[left];
            if (isSpace(c) || c == ',') {
                ++left;
                continue;
            }
            if (c == '}') {
                ++left;
                return obj;
            }
            std::optional<std::string> key = isQuote(c) ? quotedKey(left) : bareKey(left);
            if (!key) return std::nullopt;
            while (left < s_.size() && isSpace(s_[left])) ++left;
            // value() reads s_[left] at once, so a text that ends after the colon has to fail
            // here.
            if (left >= s_.size()) return std::nullopt;
            std::optional<JSONValue> v = value(left, '}', depth);
            if (!v) return std::nullopt;
            obj.set(*key, std::move(*v));
        }
        // Passing the last closer also ends the object: in {"a":{"b":1} the inner object takes the
        // only brace, and the outer one is still returned.
        return obj;
    }

    std::optional<JSONArray> array(std::size_t& left, int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        JSONArray arr;
        while (left <= end_) {
            const char c = s_[left];
            if (isSpace(c) || c == ',') {
                ++left;
                continue;
            }
            if (c == ']') {
                ++left;
                return arr;
            }
            // The character here is neither a comma nor the closer, so value() moves `left`
            // forward and the loop can't stall.
            std::optional<JSONValue> v = value(left, ']', depth);
            if (!v) return std::nullopt;
            arr.add(std::move(*v));
        }
        return arr;
    }

private:
    // Deeper nesting than this is refused: the tools' files are shallow, and an outside text
    // must not exhaust the stack.
    static constexpr int kMaxDepth = 256;

    // The key runs to the first later same quote that is not escaped and is followed by ":".
    std::optional<std::string> quotedKey(std::size_t& left) {
        const char q = s_[left];
        // The bound keeps s_[j + 1] readable. Requiring the colon lets a key hold its own quote
        // character: "a"b":1 has the key a"b.
        for (std::size_t j = left + 1; j + 1 < s_.size(); ++j) {
            if (s_[j] == q && s_[j - 1] != '\\' && s_[j + 1] == ':') {
                std::string key(s_.substr(left + 1, j - left - 1));
                // Steps over both the closing quote and the colon.
                left = j + 2;
                return key;
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> bareKey(std::size_t& left) {
        const std::size_t colon = s_.find(':', left);
        if (colon == std::string_view::npos) return std::nullopt;
        std::string key(s_.substr(left, colon - left));
        left = colon + 1;
        return key;
    }

    // Reads the value that starts at s_[left], which must be in range, and moves `left` behind it.
    // A quoted value is copied raw, so a backslash before a quote stays in the text.
    std::optional<JSONValue> value(std::size_t& left, char closer, int depth) {
        const char c = s_[left];
        if (isQuote(c)) {
            for (std::size_t j = left + 1; j < s_.size(); ++j) {
                if (s_[j] == c && s_[j - 1] != '\\') {
                    std::string text(s_.substr(left + 1, j - left - 1));
                    left = j + 1;
                    return JSONValue(std::move(text));
                }
            }
            return std::nullopt;
        }
        if (c == '[') {
            ++left;
            std::optional<JSONArray> nested = array(left, depth + 1);
            if (!nested) return std::nullopt;
            return JSONValue(std::make_shared<JSONArray>(std::move(*nested)));
        }
        if (c == '{') {
            ++left;
            std::optional<JSONObject> nested = object(left, depth + 1);
            if (!nested) return std::nullopt;
            return JSONValue(std::make_shared<JSONObject>(std::move(*nested)));
        }
        // The '\0' only ends the set, as find_first_of takes a C string here; the stops are the
        // closer and the comma.
        const char stops[] = {closer, ',', '\0'};
        const std::size_t stop = s_.find_first_of(stops, left);
        if (stop == std::string_view::npos) return std::nullopt;
        std::string text = trimmedRight(s_.substr(left, stop - left));
        // The stop character is left for the calling loop, which has to see the closer itself. For
        // {n: 5 } the value is "5" and `left` rests on the brace.
        left = stop;
        return JSONValue(std::move(text));
    }

    std::string_view s_;
    std::size_t end_;  // index of the last closing brace (or bracket) of the text
};

// The positions of the first `open` and the last `close`; nullopt when the text holds no
// non-empty pair of them.
std::optional<std::pair<std::size_t, std::size_t>> outerPair(std::string_view input, char open, char close) {
    std::optional<std::size_t> last;
    // Counts down from the last index to 1; index 0 is left out because no opener could come
    // before it. An empty text skips the loop.
    for (std::size_t i = input.size(); i-- > 1;) {
        if (input[i] == close) {
            last = i;
            break;
        }
    }
    if (!last) return std::nullopt;
    const std::size_t first = input.find(open);
    // At least one character must lie between the two: "{}" gives nullopt, while "{ }" passes and
    // reads as an empty object.
    if (first == std::string_view::npos || first > *last || *last < first + 2) return std::nullopt;
    return std::make_pair(first, *last);
}

}  // namespace

std::shared_ptr<JSONObject> JSONConvert::DeserializeObject(std::string_view input) {
    const auto pair = outerPair(input, '{', '}');
    if (!pair) return nullptr;
    // The opener is skipped here because object() and array() expect to start inside their
    // brackets.
    std::size_t left = pair->first + 1;
    std::optional<JSONObject> obj = Reader(input, pair->second).object(left, 0);
    return obj ? std::make_shared<JSONObject>(std::move(*obj)) : nullptr;
}

std::shared_ptr<JSONArray> JSONConvert::DeserializeArray(std::string_view input) {
    const auto pair = outerPair(input, '[', ']');
    if (!pair) return nullptr;
    std::size_t left = pair->first + 1;
    std::optional<JSONArray> arr = Reader(input, pair->second).array(left, 0);
    return arr ? std::make_shared<JSONArray>(std::move(*arr)) : nullptr;
}

namespace {

void closeWith(std::string& text, char closer) {
    // Each item leaves a comma behind, but an empty container is still just its opener, which must
    // not be removed.
    if (text.size() > 1) text.pop_back();  // the trailing comma
    text += closer;
}

}  // namespace

// Recurses into nested objects and arrays, so the tree must not contain itself.
std::string JSONConvert::SerializeObject(const JSONObject& jsonObject) {
    std::string text = "{";
    for (std::size_t i = 0; i < jsonObject.size(); ++i) {
        const std::string& key = jsonObject.keys()[i];
        const JSONValue& v = jsonObject.values()[i];
        text += "\"" + key + "\":";
        if (const auto* o = std::get_if<std::shared_ptr<JSONObject>>(&v); o && *o) {
            text += SerializeObject(**o);
        } else if (const auto* a = std::get_if<std::shared_ptr<JSONArray>>(&v); a && *a) {
            text += SerializeArray(**a);
        } else if (const auto* s = std::get_if<std::string>(&v)) {
            text += "\"" + *s + "\"";
        } else if (const auto* i32 = std::get_if<std::int32_t>(&v)) {
            text += std::to_string(*i32);
        } else if (const auto* i64 = std::get_if<std::int64_t>(&v)) {
            text += std::to_string(*i64);
        } else {
            // A null object or array pointer fails the tests above and ends up here, written as an
            // empty string.
            text += "\"\"";
        }
        text += ",";
    }
    closeWith(text, '}');
    return text;
}

// Calls back into SerializeObject for nested objects, so mixed nesting comes out as one text with
// no spacing added.
std::string JSONConvert::SerializeArray(const JSONArray& jsonArray) {
    std::string text = "[";
    for (const JSONValue& v : jsonArray.items()) {
        if (const auto* o = std::get_if<std::shared_ptr<JSONObject>>(&v); o && *o) {
            text += SerializeObject(**o);
        } else if (const auto* a = std::get_if<std::shared_ptr<JSONArray>>(&v); a && *a) {
            text += SerializeArray(**a);
        } else if (const auto* s = std::get_if<std::string>(&v)) {
            text += "\"" + *s + "\"";
        } else {
            text += "\"\"";
        }
        text += ",";
    }
    closeWith(text, ']');
    return text;
}
