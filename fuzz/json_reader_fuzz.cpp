// Fuzz target for the localisation tools' JSON reader: any text, as an object and as an array,
// must read or give nothing, never crash or run away; what it reads must write out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "localisation/json_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto object = JSONConvert::DeserializeObject(text)) (void)JSONConvert::SerializeObject(*object);
    if (auto array = JSONConvert::DeserializeArray(text)) (void)JSONConvert::SerializeArray(*array);
    return 0;
}
