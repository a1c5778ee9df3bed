// XmlElement and readXml: an XML document reduced to what a property list needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An XML document's elements, reduced to what a property list needs: each element's name, its
// first text that is not only white space, and its child elements in order. Natively pugixml
// reads it; in the browser the page's own XML parser does.
struct XmlElement {
    std::string name;
    std::string text;
    std::vector<XmlElement> children;
};

// Deeper documents are refused whole, so reading never runs out of stack.
constexpr int kMaxXmlDepth = 128;

// The document element of the XML in data; false on malformed XML, with why in error.
bool readXml(const std::uint8_t* data, std::size_t size, XmlElement& root, std::string& error);

}  // namespace engine
