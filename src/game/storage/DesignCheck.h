#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the start-up recovery finds of one saved design's files. A design is complete when its
// design file reads back and all ten nail textures decode at their sizes; only a complete
// design is ever listed again.
struct DesignCheck {
    bool readable = false;
    // The design file's model flag (hand or foot), when it is readable.
    bool isNailModel = true;
    // One line for each file that is missing or damaged, naming it and the reason.
    std::vector<std::string> problems;

    bool complete() const { return readable && problems.empty(); }

    // The design file only.
    static DesignCheck DesignFile(std::int32_t n);
    // The design file and its ten nail textures.
    static DesignCheck AllFiles(std::int32_t n);
};
