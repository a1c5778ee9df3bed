// XML in the browser: the page's DOMParser reads the document and hands back its elements in a
// compact form, "<length>:<bytes>" for each name and text and "<count>:" for each element's
// children; this side turns that into the element tree. A malformed document comes back as
// "!" and the parser's reason.
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/assets/XmlTree.h"

extern "C" char* pelindra_xml_parse(const std::uint8_t* data, int length);

namespace engine {

namespace {

struct Reader {
    std::string_view in;
    std::size_t at = 0;

    bool number(std::size_t& out) {
        std::size_t n = 0, digits = 0;
        while (at < in.size() && in[at] >= '0' && in[at] <= '9' && digits < 12) {
            n = n * 10 + static_cast<std::size_t>(in[at++] - '0');
            ++digits;
        }
        if (digits == 0 || at >= in.size() || in[at] != ':') return false;
        ++at;
        out = n;
        return true;
    }
    bool field(std::string& out) {
        std::size_t n = 0;
        if (!number(n) || n > in.size() - at) return false;
        out.assign(in.substr(at, n));
        at += n;
        return true;
    }
    bool element(XmlElement& out, int depth) {
        std::size_t children = 0;
        if (depth > kMaxXmlDepth || !field(out.name) || !field(out.text) || !number(children))
            return false;
        for (std::size_t i = 0; i < children; ++i)
            if (!element(out.children.emplace_back(), depth + 1)) return false;
        return true;
    }
};

}  // namespace

bool readXml(const std::uint8_t* data, std::size_t size, XmlElement& root, std::string& error) {
    std::unique_ptr<char, decltype(&std::free)> tree(
        pelindra_xml_parse(data, static_cast<int>(size)), &std::free);
    if (!tree) {
        error = "bad XML: the page's parser gave no answer";
        return false;
    }
    const std::string_view text(tree.get());
    if (!text.empty() && text.front() == '!') {
        error = "bad XML: " + std::string(text.substr(1));
        return false;
    }
    Reader reader{text};
    root = {};
    if (reader.element(root, 0) && reader.at == text.size()) return true;
    error = "nested too deeply";
    return false;
}

}  // namespace engine
