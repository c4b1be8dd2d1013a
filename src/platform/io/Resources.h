#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A packaged text file: name is the file name without its extension.
struct TextAsset {
    std::string name;
    std::string text;
};

// How Resources::Load<T> / LoadAll<T> load one asset type. Specialised beside each type:
// TextAsset here, Texture2D and Sprite in render/ResourceTextures.h.
template <class T>
struct ResourceLoader;

// The packaged resource store. A resource is named by its path under a Resources/ folder,
// without extension and with '/' separators ("XML/Shop"). Paths that are empty, absolute, or
// hold a ".." part are rejected with an error: resource names are never file system paths.
//
// Folders laid over the assets folder (generated assets) are added with AddSearchRoot; each
// root is searched as <root>/Resources, the newest first, and <assets>/Resources last.
// Main thread only.
class Resources {
public:
    template <class T>
    static auto Load(std::string_view path) {
        return ResourceLoader<T>::Load(path);
    }
    template <class T>
    static auto LoadAll(std::string_view path) {
        return ResourceLoader<T>::LoadAll(path);
    }

    // The text of a text asset (.xml, .txt, .json, .csv, .bytes, .html, .htm, tried in that
    // order within each root); std::nullopt when none exists.
    static std::optional<std::string> LoadText(std::string_view path);

    // The file that path + one of the extensions names in the first root holding one.
    static std::optional<std::string> Resolve(std::string_view path,
                                              std::initializer_list<std::string_view> extensions);
    // False for a name that could leave the Resources folders (empty, absolute, a ".." part,
    // a NUL character). Resolve and the loaders log an error for such a name.
    static bool IsValidPath(std::string_view path);

    static void AddSearchRoot(std::string root);
    // Drops the added roots; <assets>/Resources stays.
    static void ClearSearchRoots();
    // The folders searched, in order.
    static std::vector<std::string> SearchFolders();
};

template <>
struct ResourceLoader<TextAsset> {
    static std::shared_ptr<TextAsset> Load(std::string_view path);
};
