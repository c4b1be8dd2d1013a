/*
 * Parses the XML in place in its own copy of the text and turns positions in that text into line
 * numbers for error messages. The constructor notes where each line starts before parsing rewrites
 * the buffer; the line lookups then make an offset from a node's or attribute's name pointer and
 * search that table. The error list belongs to the caller and must outlive the document.
 */
#include "platform/scene/SceneFileDocument.h"

#include <algorithm>
#include <functional>

namespace {

// A value of only white space (a list item "  ") is a value too.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

} // namespace

std::string SceneFileError::ToString() const {
    return file + ":" + std::to_string(line) + ": " + reason;
}

SceneFileDocument::SceneFileDocument(std::string fileName, std::string text,
                                     std::vector<SceneFileError>& errors)
    : fileName_(std::move(fileName)), buffer_(std::move(text)), errors_(errors) {
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
        if (buffer_[i] == '\n') {
            lineStarts_.push_back(i + 1);
        }
    }
    const pugi::xml_parse_result result = document_.load_buffer_inplace(
        buffer_.data(), buffer_.size(), kParseOptions, pugi::encoding_utf8);
    if (!result) {
        errors_.push_back({fileName_, LineAt(result.offset),
                           std::string("malformed XML: ") + result.description()});
        // pugixml keeps what it parsed before the error; dropping it leaves root() empty.
        document_.reset();
    } else if (!document_.document_element()) {
        errors_.push_back({fileName_, 1, "the file holds no element"});
    }
}

int SceneFileDocument::LineAt(std::ptrdiff_t offset) const {
    if (offset < 0) {
        return 0;
    }
    auto next =
        std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<std::size_t>(offset));
    return static_cast<int>(next - lineStarts_.begin());
}

int SceneFileDocument::LineOfPointer(const char* p) const {
    const char* begin = buffer_.data();
    const std::less<const char*> before; // ordering pointers that may lie outside the buffer
    if (p == nullptr || before(p, begin) || !before(p, begin + buffer_.size())) {
        return 0;
    }
    return LineAt(p - begin);
}

int SceneFileDocument::LineOf(pugi::xml_node node) const {
    if (!node) {
        return 0;
    }
    const int line = LineOfPointer(node.name());
    return line > 0 ? line : LineAt(node.offset_debug());
}

int SceneFileDocument::LineOf(pugi::xml_attribute attribute) const {
    return attribute ? LineOfPointer(attribute.name()) : 0;
}

void SceneFileDocument::Error(pugi::xml_node node, std::string reason) {
    errors_.push_back({fileName_, LineOf(node), std::move(reason)});
}

void SceneFileDocument::Error(pugi::xml_attribute attribute, std::string reason) {
    errors_.push_back({fileName_, LineOf(attribute), std::move(reason)});
}
