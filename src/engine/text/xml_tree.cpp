#include "engine/text/xml_tree.h"

#include <pugixml.hpp>

namespace engine {

namespace {

// Documents nested deeper than this are refused rather than walked: the resources and lists the
// game reads are a few levels deep, and an outside document must not exhaust the stack.
constexpr int kMaxDepth = 64;

bool copy(const pugi::xml_node& node, XmlElement& out, int depth) {
    if (depth > kMaxDepth) return false;
    out.name = node.name();
    for (const pugi::xml_node& c : node.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out.innerText += c.value();
        } else if (c.type() == pugi::node_element) {
            XmlElement& child = out.children.emplace_back();
            if (!copy(c, child, depth + 1)) return false;
            out.innerText += child.innerText;
        }
    }
    return true;
}

}  // namespace

const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const XmlElement& c : children) {
        if (c.name == childName) return &c;
    }
    return nullptr;
}

std::optional<XmlElement> parseXml(std::string_view text, std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        if (error) *error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        if (error) *error = "no document element";
        return std::nullopt;
    }
    XmlElement out;
    if (!copy(root, out, 0)) {
        if (error) *error = "nested too deeply";
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
