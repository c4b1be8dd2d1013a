#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <vector>

// One problem found in a scene or prefab file, with the line it is on (1-based; 0 when the file
// itself is missing).
struct SceneFileError {
    std::string file;
    int line = 0;
    std::string reason;

    // "file:line: reason", the form the log gets.
    std::string ToString() const;
};

// A parsed scene or prefab file: its XML tree, its name, and the line of every node and
// attribute, so that every error can point at its place. Errors go to a list shared by the
// files of one load (a scene and the prefabs it uses).
class SceneFileDocument {
public:
    // A malformed file records its parse error and has an empty root().
    SceneFileDocument(std::string fileName, std::string text, std::vector<SceneFileError>& errors);
    SceneFileDocument(const SceneFileDocument&) = delete;
    SceneFileDocument& operator=(const SceneFileDocument&) = delete;

    const std::string& fileName() const { return fileName_; }
    pugi::xml_node root() const { return document_.document_element(); }

    int LineOf(pugi::xml_node node) const;
    int LineOf(pugi::xml_attribute attribute) const;
    void Error(pugi::xml_node node, std::string reason);
    void Error(pugi::xml_attribute attribute, std::string reason);
    // Errors of this load so far, across its files.
    std::size_t errorCount() const { return errors_.size(); }
    std::vector<SceneFileError>& errors() { return errors_; }

private:
    int LineAt(std::ptrdiff_t offset) const;
    int LineOfPointer(const char* p) const;

    std::string fileName_;
    std::string buffer_;                  // parsed in place: node names and values point into it
    std::vector<std::size_t> lineStarts_; // from the text before parsing changed it
    pugi::xml_document document_;
    std::vector<SceneFileError>& errors_;
};
