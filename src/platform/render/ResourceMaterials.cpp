/*
 * Turns .mat.xml files into Material objects and keeps one shared object per resolved file.
 * LoadMaterial resolves the path, looks in the cache, reads the text and gives it to Parse, where
 * a MaterialReader sets one property for each child element of the root. A fault in the document
 * is thrown as a MaterialError with file and line, and Parse turns it into null, so no half-read
 * material gets out. Messages go to the caller's error string or, without one, to the log.
 */
#include "platform/render/ResourceMaterials.h"

#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/render/ResourceTextures.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

#include <pugixml.hpp>

namespace {

std::map<std::string, std::shared_ptr<Material>, std::less<>>& MaterialCache() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
    return cache;
}

// A fault in the file, thrown while reading and turned into the load's error.
struct MaterialError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one document. It holds views of the text and file name, not copies, so both must outlive
// it; Parse uses it as a temporary within one expression.
class MaterialReader {
public:
    MaterialReader(std::string_view xml, std::string_view file) : xml_(xml), file_(file) {}

    std::shared_ptr<Material> Read(std::string_view name) {
        pugi::xml_document doc;
        // load_buffer parses a copy of its own, so xml_ stays unchanged for Fail to count lines
        // in.
        const auto parsed = doc.load_buffer(xml_.data(), xml_.size());
        if (!parsed) {
            Fail(static_cast<std::ptrdiff_t>(parsed.offset), parsed.description());
        }
        const pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != "material") {
            Fail(root, "the root element must be <material>");
        }
        // "Standard" applies only when the attribute is absent; shader="" passes on an empty name.
        auto material = std::make_shared<Material>(Text(root, "shader", "Standard"));
        material->name = std::string(name);
        // Without a queue attribute the material keeps the value it was constructed with. An empty
        // one is an error, because Int accepts no empty text.
        if (root.attribute("queue")) {
            material->renderQueue = Int(root, "queue");
        }
        for (const pugi::xml_node& node : root.children()) {
            if (node.type() == pugi::node_element) {
                ReadProperty(node, *material);
            }
        }
        return material;
    }

private:
    void ReadProperty(const pugi::xml_node& node, Material& material) const {
        const std::string_view kind = node.name();
        // Read before the kind is checked, so an unknown element without a name is reported for
        // the missing name.
        const std::string property = Required(node, "name");
        if (kind == "texture") {
            material.SetTexture(property, Texture(node));
            material.SetTextureOffset(property, Pair(node, "offset", Vector2::zero()));
            material.SetTextureScale(property, Pair(node, "scale", Vector2::one()));
        } else if (kind == "color") {
            const auto c = Numbers<4>(node, "value");
            material.SetColor(property, Color(c[0], c[1], c[2], c[3]));
        } else if (kind == "float") {
            material.SetFloat(property, Numbers<1>(node, "value")[0]);
        } else {
            Fail(node, "unknown element <" + std::string(kind) + ">");
        }
    }

    std::shared_ptr<Texture2D> Texture(const pugi::xml_node& node) const {
        const std::string path = node.attribute("path").value();
        // A missing or empty path is allowed and sets a null texture, with offset and scale still
        // applied. Only a path that is given but cannot be loaded is an error.
        if (path.empty()) {
            return nullptr;
        }
        auto texture = ResourceTextures::LoadTexture(path);
        if (texture == nullptr) {
            Fail(node, "texture '" + path + "' not found");
        }
        return texture;
    }

    std::string Required(const pugi::xml_node& node, const char* attribute) const {
        const std::string value = node.attribute(attribute).value();
        if (value.empty()) {
            Fail(node, "<" + std::string(node.name()) + "> needs a " + attribute);
        }
        return value;
    }

    static std::string Text(const pugi::xml_node& node, const char* attribute,
                            const char* fallback) {
        const auto attr = node.attribute(attribute);
        return attr ? attr.value() : fallback;
    }

    int Int(const pugi::xml_node& node, const char* attribute) const {
        const std::string_view text = node.attribute(attribute).value();
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character that does not fit, so the end test is what
        // rejects "2000x", which would otherwise read as 2000. A leading space or plus sign fails
        // as well.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            Fail(node, BadValue(attribute, text, "an integer"));
        }
        return value;
    }

    Vector2 Pair(const pugi::xml_node& node, const char* attribute, Vector2 fallback) const {
        // The fallback covers only an absent attribute; one that is present but malformed fails in
        // Numbers.
        if (!node.attribute(attribute)) {
            return fallback;
        }
        const auto v = Numbers<2>(node, attribute);
        return {v[0], v[1]};
    }

    // Exactly N invariant floats separated by spaces.
    template <std::size_t N>
    std::array<float, N> Numbers(const pugi::xml_node& node, const char* attribute) const {
        const std::string_view text = node.attribute(attribute).value();
        std::array<float, N> out{};
        const char* at = text.data();
        const char* const end = text.data() + text.size();
        for (std::size_t i = 0; i < N; ++i) {
            // For "0.5 2" and N = 2, the first round reads 0.5 and stops at the space; the second
            // skips it, reads 2 and stops at the end. Tabs and commas are not separators.
            at = std::find_if(at, end, [](char c) { return c != ' '; });
            const auto [next, ec] = std::from_chars(at, end, out[i]);
            // from_chars accepts "inf" and "nan", so isfinite has to turn them away. The last test
            // rejects "0.5,2", where the number ends at a comma.
            if (ec != std::errc() || !std::isfinite(out[i]) || (next != end && *next != ' ')) {
                Fail(node, BadValue(attribute, text, Expected(N)));
            }
            at = next;
        }
        // Trailing spaces pass, but a surplus value does not: "1 2 3" fails for N = 2.
        if (std::find_if(at, end, [](char c) { return c != ' '; }) != end) {
            Fail(node, BadValue(attribute, text, Expected(N)));
        }
        return out;
    }

    static std::string Expected(std::size_t n) {
        return n == 1 ? "a number" : std::to_string(n) + " numbers";
    }

    static std::string BadValue(const char* attribute, std::string_view text,
                                const std::string& expected) {
        return std::string(attribute) + " '" + std::string(text) + "' is not " + expected;
    }

    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& message) const {
        Fail(node.offset_debug(), message);
    }

    [[noreturn]] void Fail(std::ptrdiff_t offset, const std::string& message) const {
        const auto upTo = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
        const std::string_view before = xml_.substr(0, std::min(upTo, xml_.size()));
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        throw MaterialError(std::string(file_) + ":" + std::to_string(line) + ": " + message);
    }

    std::string_view xml_;
    std::string_view file_;
};

// "Material/Lak_regular.mat.xml" -> "Lak_regular"
std::string MaterialName(std::string_view file) {
    constexpr std::string_view kExtension = ".mat.xml";
    std::string name = Path::GetFileName(file);
    // A file name without this extension is kept whole as the material's name.
    if (name.ends_with(kExtension)) {
        name.resize(name.size() - kExtension.size());
    }
    return name;
}

void Report(std::string message, std::string* error) {
    if (error != nullptr) {
        *error = std::move(message);
    } else {
        Debug::LogError("Resources: " + message);
    }
}

} // namespace

// Leaves the cache alone, so parsing the same text twice gives two separate materials. Exceptions
// other than MaterialError pass through to the caller.
std::shared_ptr<Material> ResourceMaterials::Parse(std::string_view xml, std::string_view file,
                                                   std::string* error) {
    try {
        return MaterialReader(xml, file).Read(MaterialName(file));
    } catch (const MaterialError& e) {
        Report(e.what(), error);
        return nullptr;
    }
}

std::shared_ptr<Material> ResourceMaterials::LoadMaterial(std::string_view path,
                                                          std::string* error) {
    const auto file = Resources::Resolve(path, {".mat.xml"});
    if (!file) {
        Report("no material '" + std::string(path) + "'", error);
        return nullptr;
    }
    // The key is the resolved file, not the path asked for, so two paths that lead to one file
    // share a material. Changing the returned object therefore changes it for its other holders
    // too.
    if (auto it = MaterialCache().find(*file); it != MaterialCache().end()) {
        return it->second;
    }
    std::string reason;
    const auto text = File::ReadAllText(*file, &reason);
    if (!text) {
        Report(reason, error);
        return nullptr;
    }
    auto material = Parse(*text, *file, error);
    // A failure is not remembered, so the next call reads the file again and can succeed once it
    // is corrected.
    if (material != nullptr) {
        MaterialCache()[*file] = material;
    }
    return material;
}

// Drops only the cache's own references. Materials still held elsewhere live on, and a later load
// of the same file makes a second object beside them.
void ResourceMaterials::ClearCache() {
    MaterialCache().clear();
}
