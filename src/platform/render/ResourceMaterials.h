#pragma once

#include "platform/io/Resources.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>
#include <string_view>

// Packaged materials: "<path>.mat.xml" under the Resources folders (see Resources).
//
//   <material shader="Polish" queue="3000">
//     <texture name="_MainTex" path="Texture/x" offset="0 0" scale="1 1"/>
//     <color name="_Color" value="1 0.5 0.5 1"/>
//     <float name="_Gloss" value="0.8"/>
//   </material>
//
// shader defaults to "Standard" and queue to the geometry queue; a texture's path, offset and
// scale are optional (no path: the property is there without a texture). Numbers are invariant
// text. Textures load through Resources. The material is named after the file.
//
// A material is loaded once per file and shared after that (renderers make their own instances
// with Renderer::material()). A file with a bad value, an unknown element or a texture that does
// not exist gives no material and an error naming the file and line.
class ResourceMaterials {
public:
    // Null when there is no such file or it is faulty; the reason goes to *error, or to the log
    // when error is null.
    static std::shared_ptr<Material> LoadMaterial(std::string_view path,
                                                  std::string* error = nullptr);
    // Reads a material from the text of a file; file names it in errors. Does not cache.
    static std::shared_ptr<Material> Parse(std::string_view xml, std::string_view file,
                                           std::string* error);
    // Forgets the loaded materials; holders keep theirs.
    static void ClearCache();
};

template <>
struct ResourceLoader<Material> {
    static std::shared_ptr<Material> Load(std::string_view path) {
        return ResourceMaterials::LoadMaterial(path);
    }
};
