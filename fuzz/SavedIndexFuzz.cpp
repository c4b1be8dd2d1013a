// Feeds arbitrary text to the saved-designs index reader.

#include "FuzzSupport.h"
#include "game/storage/Parser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// libFuzzer calls this once before the first input, so the private folder and settings store are
// ready.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetUpFuzzing();
    return 0;
}

// The input has no terminating zero, so its length travels in the view.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Parser::ReadXMLsavedDesign(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
