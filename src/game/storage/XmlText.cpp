/*
 * Turns text into a checked pugixml tree and a tree back into text. Parse rejects input in stages,
 * first syntax, then the root element, then depth, so readers that run after it can walk the tree
 * without those checks.
 */
#include "game/storage/XmlText.h"

namespace {

// Collects the chunks pugixml hands out while saving; the target string must outlive the writer.
class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override {
        out_.append(static_cast<const char*>(data), size);
    }

private:
    std::string& out_;
};

// Walks the tree without recursion, so hostile nesting cannot overflow the stack here either.
bool NestsDeeperThan(const pugi::xml_document& doc, int limit) {
    // Top-level nodes are depth 1. Text nodes count as well, so <a>x</a> reaches depth 2.
    int depth = 1;
    pugi::xml_node node = doc.first_child();
    while (node) {
        if (depth > limit) {
            return true;
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling. From the last branch the climb passes the
        // document node to a null parent, which ends the outer loop.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        node = node ? node.next_sibling() : node;
    }
    return false;
}

} // namespace

void XmlText::Parse(std::string_view text, pugi::xml_document& doc) {
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        throw XmlFormatError(std::string("not well-formed XML at offset ") +
                             std::to_string(result.offset) + ": " + result.description());
    }
    if (!doc.document_element()) {
        throw XmlFormatError("the document has no root element");
    }
    // When this throws, doc still holds the parsed tree.
    if (NestsDeeperThan(doc, kMaxDepth)) {
        throw XmlFormatError("elements are nested deeper than " + std::to_string(kMaxDepth) +
                             " levels");
    }
}

void XmlText::AddDeclaration(pugi::xml_document& doc) {
    // Without this node pugixml would print its own default declaration, which names no encoding.
    pugi::xml_node declaration = doc.prepend_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
}

std::string XmlText::Print(const pugi::xml_document& doc) {
    std::string out;
    StringWriter writer(out);
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return out;
}

std::string XmlText::Excerpt(std::string_view value) {
    constexpr std::size_t kMax = 40;
    if (value.size() <= kMax) {
        return std::string(value);
    }
    // The limit counts bytes. If a two-byte character fills bytes 39 and 40, the cut moves back to
    // 39 and the whole character is dropped.
    std::size_t cut = kMax;
    // Never split a UTF-8 sequence: back up over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(value.substr(0, cut)) + "...";
}
