#pragma once

#include <string>

// Shows a file selected in its folder through the freedesktop file-manager service
// (org.freedesktop.FileManager1.ShowItems); false with the reason when no file manager answers.
bool RevealInFileManager(const std::string& path, std::string* error);

// A file:// URI for an absolute path, with every byte outside the unreserved set escaped.
std::string FileUri(const std::string& path);
