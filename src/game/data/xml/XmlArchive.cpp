/*
 * Holds the parts of the XML mapping that need no templates: collecting element text, building
 * error messages, and parsing and saving whole documents. LoadDocument checks the bytes, then the
 * syntax, then the root name, so a Reader starts only on a document of the expected kind. For
 * output, BeginDocument prepares the root that a Writer fills, and SaveDocument turns the finished
 * tree into text.
 */
#include "game/data/xml/XmlArchive.h"

namespace Gorsefield::Xml {
namespace {

// Gathers the pieces pugixml hands out while saving into one string.
struct StringWriter final : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

// Cuts long values to 40 bytes so that a damaged field cannot flood the error message.
std::string Shorten(std::string_view value) {
    constexpr std::size_t limit = 40;
    if (value.size() <= limit) return std::string(value);
    return std::string(value.substr(0, limit)) + "...";
}

}  // namespace

// Joins all text and CDATA pieces, since one value may be split into several nodes. A child
// element is an error, because a scalar has no place for it.
bool Reader::ElementText(pugi::xml_node element, const char* name, std::string& text) {
    text.clear();
    for (pugi::xml_node n = element.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            text += n.value();
        } else if (n.type() == pugi::node_element) {
            Fail(name, "", "text without child elements");
            return false;
        }
    }
    return true;
}

// Keeps only the first error. The message reads as path, field, shortened value and what was
// expected.
void Reader::Fail(const std::string& field, std::string_view value, const char* expected) {
    if (!_error.empty()) return;
    std::string path = Path();
    if (!path.empty()) path += '/';
    _error = path + field + ": \"" + Shorten(value) + "\" is not " + expected;
}

// Builds the path from the root down by asking the parent readers, so the cost arises only when
// something fails. Item numbers count from 0: Club[2] is the third club.
std::string Reader::Path() const {
    std::string self = _node.name();
    if (_index >= 0) self += "[" + std::to_string(_index) + "]";
    if (!_parent) return self;
    // Items sit inside a wrapper: show it, so "GolfClubs/Club[2]" reads as in the file.
    std::string parent = _parent->Path();
    if (_index >= 0 && _node.parent()) parent += std::string("/") + _node.parent().name();
    return parent + "/" + self;
}

bool LoadDocument(std::string_view text, pugi::xml_document& document, const char* root,
                  std::string& error) {
    // Documents are UTF-8, with or without a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!IsXmlText(text)) {
        error = "not UTF-8 XML text (a byte or character XML does not allow)";
        return false;
    }
    // The extra flag keeps text made only of spaces when it is the sole content of an element,
    // while indentation between elements is still dropped.
    const unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!result) {
        // The offset counts from after the byte-order mark, if there was one.
        error = std::string("not well-formed XML (") + result.description() + " at offset " +
                std::to_string(result.offset) + ")";
        return false;
    }
    const pugi::xml_node element = document.document_element();
    if (!element) {
        error = "the document has no root element";
        return false;
    }
    if (std::string_view(element.name()) != root) {
        error =
            std::string("the root element is <") + element.name() + ">, expected <" + root + ">";
        return false;
    }
    return true;
}

// The returned root belongs to `document`, which must outlive its use.
pugi::xml_node BeginDocument(pugi::xml_document& document, const char* root) {
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node element = document.append_child(root);
    element.append_attribute("xmlns:xsi").set_value("http://www.w3.org/2001/XMLSchema-instance");
    element.append_attribute("xmlns:xsd").set_value("http://www.w3.org/2001/XMLSchema");
    return element;
}

std::string SaveDocument(const pugi::xml_document& document) {
    StringWriter out;
    // A profile is tens of kilobytes: growing the text piece by piece copied it several times.
    out.text.reserve(64 << 10);
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    // The move is needed because a member of a local object is not moved automatically on return.
    return std::move(out.text);
}

}  // namespace Gorsefield::Xml
