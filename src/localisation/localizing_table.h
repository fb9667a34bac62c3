#pragma once
// The translation table read from its XML text: root element Localizing, one Data element per
// row with the key in UniqueID and one element per language (CN, EN), any of which may be
// missing. A backslash followed by n stands for a line break in keys and texts.
#include <map>
#include <string>
#include <string_view>

#include "localisation/language.h"

namespace localisation {

using Table = std::map<std::string, std::map<Language, std::string>>;

// Reads `xml` into `table`, replacing what it held. Rows without a key are skipped; a later row
// with the same key replaces the texts it has and keeps the others. False (and a log line) when
// the document is not a translation table.
bool readTable(std::string_view xml, Table& table);

}  // namespace localisation
