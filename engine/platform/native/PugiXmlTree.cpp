// readXml natively: pugixml parses the document and its elements are copied within a depth.
#include <pugixml.hpp>

#include "engine/assets/XmlTree.h"

namespace engine {

namespace {

bool copyElement(const pugi::xml_node& node, XmlElement& out, int depth) {
    if (depth > kMaxXmlDepth) return false;
    out.name = node.name();
    out.text = node.child_value();
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!copyElement(child, out.children.emplace_back(), depth + 1)) return false;
    }
    return true;
}

}  // namespace

bool readXml(const std::uint8_t* data, std::size_t size, XmlElement& root, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(data, size);
    if (!result) {
        error = std::string("bad XML: ") + result.description() + " at byte " +
                std::to_string(result.offset);
        return false;
    }
    root = {};
    if (copyElement(doc.document_element(), root, 0)) return true;
    error = "nested too deeply";
    return false;
}

}  // namespace engine
