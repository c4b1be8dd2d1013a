#pragma once

#include <string>
#include <vector>

// Writes every generated asset under root (Resources/... and StreamingAssets/...), the same
// bytes on every run and every machine, and returns the files written (relative, sorted).
// The list is also written to root/assets.list.
std::vector<std::string> GenerateAssets(const std::string& root);
