/*
 * Turns a relative resource name into a file on disk and loads text resources from it. A name is
 * checked first, then tried with the given extensions in the search folders until a file exists.
 * Added roots sit in one static list that lookups read afresh, so adding or clearing roots affects
 * only later lookups.
 */
#include "platform/io/Resources.h"

#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"

#include <algorithm>

namespace {

std::vector<std::string>& AddedRoots() {
    static std::vector<std::string> roots;
    return roots;
}

// Compares whole parts between slashes, so "a/../b" is refused while "a..b" passes.
bool HasParentPart(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        // For the last part find gives npos, which min turns into the path's length; start then
        // passes the end and the loop stops.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

bool Resources::IsValidPath(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.find('\0') == std::string_view::npos &&
           !HasParentPart(path);
}

std::vector<std::string> Resources::SearchFolders() {
    std::vector<std::string> folders;
    const auto& roots = AddedRoots();
    // Newest root first: adding A, then B searches B, A and finally the assets folder.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        folders.push_back(Path::Combine(*it, "Resources"));
    }
    folders.push_back(Path::Combine(Application::assetsPath(), "Resources"));
    return folders;
}

std::optional<std::string> Resources::Resolve(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) {
    if (!IsValidPath(path)) {
        Debug::LogError("Resources: rejected resource path '" + std::string(path) +
                        "': resource paths are relative names inside the package");
        return std::nullopt;
    }
    // Folder order outranks extension order: a .csv in an earlier folder wins over an .xml in a
    // later one.
    for (const auto& folder : SearchFolders()) {
        for (const auto ext : extensions) {
            std::string file = Path::Combine(folder, std::string(path) + std::string(ext));
            if (File::Exists(file)) {
                return file;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Resolve(path, {".xml", ".txt", ".json", ".csv", ".bytes", ".html", ".htm"});
    if (!file) {
        return std::nullopt;
    }
    std::string error;
    auto text = File::ReadAllText(*file, &error);
    // A valid name without a file has already returned silently; this logs a file that was found
    // but could not be read.
    if (!text) {
        Debug::LogError("Resources: " + error);
    }
    return text;
}

void Resources::AddSearchRoot(std::string root) {
    AddedRoots().push_back(std::move(root));
}

void Resources::ClearSearchRoots() {
    AddedRoots().clear();
}

std::shared_ptr<TextAsset> ResourceLoader<TextAsset>::Load(std::string_view path) {
    auto text = Resources::LoadText(path);
    if (!text) {
        return nullptr;
    }
    return std::make_shared<TextAsset>(TextAsset{Path::GetFileName(path), std::move(*text)});
}
