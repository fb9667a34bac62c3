#pragma once
// A parsed XML document as a plain tree of elements, for the game's text resources and
// downloaded lists: element names, the inner text of each element (all its text, markup
// removed) and its child elements in document order. Attributes are not kept.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct XmlElement {
    std::string name;
    std::string innerText;
    std::vector<XmlElement> children;

    // The first child element called `childName`, or nullptr.
    const XmlElement* child(std::string_view childName) const;
};

// The document element of `text`; nullopt when `text` is not well-formed XML (`error`, when given,
// then says why and where).
std::optional<XmlElement> parseXml(std::string_view text, std::string* error = nullptr);

}  // namespace engine
