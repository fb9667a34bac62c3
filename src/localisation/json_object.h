#pragma once
// The tree the localisation tools' small JSON dialect reads into: objects (string keys in
// insertion order) and arrays whose leaves are strings. Numbers and literals stay as their text;
// only a tree built by hand can hold a boxed integer.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class JSONObject;
class JSONArray;

// One value: nothing, a string, an object, an array, or a boxed 32-bit or 64-bit integer.
using JSONValue = std::variant<std::monostate, std::string, std::shared_ptr<JSONObject>, std::shared_ptr<JSONArray>,
                               std::int32_t, std::int64_t>;

class JSONObject {
public:
    void put(const std::string& key, const std::string& value) { set(key, value); }
    void put(const std::string& key, const char* value) { set(key, std::string(value)); }
    // An int is stored as its decimal text, so it is written back in quotes.
    void put(const std::string& key, int value) { set(key, std::to_string(value)); }
    // Any value; setting an existing key replaces its value in place.
    void set(const std::string& key, JSONValue value);

    const JSONValue* get(const std::string& key) const;
    // The string under `key`, or nullptr when there is none or it is not a string.
    const std::string* getString(const std::string& key) const;
    std::shared_ptr<JSONObject> getObject(const std::string& key) const;
    std::shared_ptr<JSONArray> getArray(const std::string& key) const;

    std::size_t size() const { return keys_.size(); }
    const std::vector<std::string>& keys() const { return keys_; }
    const std::vector<JSONValue>& values() const { return values_; }

private:
    std::vector<std::string> keys_;
    std::vector<JSONValue> values_;
};

class JSONArray {
public:
    void add(JSONValue value) { items_.push_back(std::move(value)); }
    std::size_t size() const { return items_.size(); }
    const JSONValue& operator[](std::size_t i) const { return items_[i]; }
    const std::vector<JSONValue>& items() const { return items_; }

private:
    std::vector<JSONValue> items_;
};
