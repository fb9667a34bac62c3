#pragma once
// JSONConvert: a small, permissive reader and a compact writer for the JSON the localisation
// tools write. The reader takes quoted (double or single) or bare keys and values, decodes no
// escapes and keeps numbers and literals as text; it is tuned to the writer's own output.
// Each read uses a reader of its own, so reads may run at the same time.
#include <memory>
#include <string>
#include <string_view>

#include "localisation/json_object.h"

class JSONConvert {
public:
    // The object between the first "{" and the last "}" of `input`; nullptr when there is none,
    // when it is empty ("{}"), or when the text cannot be read to its end.
    static std::shared_ptr<JSONObject> DeserializeObject(std::string_view input);
    static std::shared_ptr<JSONObject> DeserializeCharToObject(std::string_view input) {
        return DeserializeObject(input);
    }
    // The same for the array between the first "[" and the last "]".
    static std::shared_ptr<JSONArray> DeserializeArray(std::string_view input);
    static std::shared_ptr<JSONArray> DeserializeCharsToArray(std::string_view input) {
        return DeserializeArray(input);
    }

    static std::string SerializeObject(const JSONObject& jsonObject);
    static std::string SerializeArray(const JSONArray& jsonArray);
};
