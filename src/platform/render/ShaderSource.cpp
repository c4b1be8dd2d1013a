#include "platform/render/ShaderSource.h"

#include "platform/io/File.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

constexpr int kMaxIncludeDepth = 8;

std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// out is written only on a match, so an unknown word leaves the previous setting in place.
template <class T>
bool Pick(const std::string& word, std::initializer_list<std::pair<const char*, T>> choices,
          T& out) {
    for (const auto& [text, value] : choices) {
        if (word == text) {
            out = value;
            return true;
        }
    }
    return false;
}

// One stage's text as it is being put together.
struct Expansion {
    const std::string& folder;
    ShaderSource& shader;
    std::set<std::string> includedHere;
    std::string out;
    std::string error;
};

// Applies a directive this loader owns. Returns false for a pragma it does not know, which
// then goes on to the compiler.
bool ApplyPragma(const std::vector<std::string>& w, ShaderSource& s, std::string& error) {
    const std::string& key = w.size() > 1 ? w[1] : std::string();
    bool ok = true;
    if (key == "blend") {
        ok = w.size() == 3 && Pick<BlendMode>(w[2],
                                              {{"off", BlendMode::Off},
                                               {"alpha", BlendMode::Alpha},
                                               {"premultiplied", BlendMode::Premultiplied},
                                               {"additive", BlendMode::Additive}},
                                              s.state.blend);
    } else if (key == "zwrite") {
        ok = w.size() == 3 && Pick<bool>(w[2], {{"on", true}, {"off", false}}, s.state.depthWrite);
    } else if (key == "ztest") {
        ok =
            w.size() == 3 &&
            Pick<DepthTest>(w[2], {{"lequal", DepthTest::LessEqual}, {"always", DepthTest::Always}},
                            s.state.depthTest);
    } else if (key == "cull") {
        ok = w.size() == 3 &&
             Pick<CullMode>(
                 w[2],
                 {{"back", CullMode::Back}, {"front", CullMode::Front}, {"off", CullMode::Off}},
                 s.state.cull);
    } else if (key == "texture") {
        // The choice goes through a local first: writing straight into textureDefaults[w[2]] would
        // add an entry even for a malformed line.
        DefaultTexture value{};
        ok = w.size() == 4 && Pick<DefaultTexture>(w[3],
                                                   {{"white", DefaultTexture::White},
                                                    {"black", DefaultTexture::Black},
                                                    {"clear", DefaultTexture::Clear},
                                                    {"gray", DefaultTexture::Gray}},
                                                   value);
        if (ok) {
            s.textureDefaults[w[2]] = value;
        }
    } else {
        return false;
    }
    // A malformed line still returns true, because the directive is one handled here. The caller
    // tells failure from success by error being non-empty, so error must be empty on entry.
    if (!ok) {
        std::string line;
        for (const auto& word : w) {
            line += (line.empty() ? "" : " ") + word;
        }
        error = "malformed directive '" + line + "'";
    }
    return true;
}

// Numbers start at 1 because 0 stands for the stage file itself. Both stages share the list: if
// the vertex stage includes a.glsl and b.glsl as 1 and 2, a fragment stage that includes only
// b.glsl gets 2 again.
int IncludeNumber(ShaderSource& s, const std::string& file) {
    auto it = std::find(s.includes.begin(), s.includes.end(), file);
    if (it == s.includes.end()) {
        s.includes.push_back(file);
        return static_cast<int>(s.includes.size());
    }
    return static_cast<int>(it - s.includes.begin()) + 1;
}

bool Expand(Expansion& e, const std::string& text, int sourceNumber, int depth);

bool Include(Expansion& e, const std::vector<std::string>& w, int sourceNumber, int nextLine,
             int depth) {
    const bool quoted =
        w.size() == 2 && w[1].size() > 2 && w[1].front() == '"' && w[1].back() == '"';
    const std::string file = quoted ? w[1].substr(1, w[1].size() - 2) : std::string();
    if (!quoted || !ShaderSource::ValidName(file)) {
        e.error = "malformed #include";
        return false;
    }
    // The stage file is at depth 0, so eight levels of includes pass and an #include found in the
    // eighth fails, even one that names a file already spliced in.
    if (depth >= kMaxIncludeDepth) {
        e.error = "#include nested too deeply at \"" + file + "\"";
        return false;
    }
    // The name is recorded before the file is read, so includes that form a circle end in a blank
    // line instead of recursing. The blank line takes the directive's place and keeps the
    // following line numbers right.
    if (!e.includedHere.insert(file).second) {
        e.out += '\n';
        return true;
    }
    std::string readError;
    const auto text = File::ReadAllText(Path::Combine(e.folder, file), &readError);
    if (!text) {
        e.error = "cannot read include \"" + file + "\": " + readError;
        return false;
    }
    const int number = IncludeNumber(e.shader, file);
    e.out += "#line 1 " + std::to_string(number) + "\n";
    if (!Expand(e, *text, number, depth + 1)) {
        return false;
    }
    e.out += "#line " + std::to_string(nextLine) + " " + std::to_string(sourceNumber) + "\n";
    return true;
}

bool Expand(Expansion& e, const std::string& text, int sourceNumber, int depth) {
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const auto w = Words(line);
        if (!w.empty() && w[0] == "#include") {
            if (!Include(e, w, sourceNumber, lineNumber + 1, depth)) {
                return false;
            }
            continue;
        }
        if (!w.empty() && w[0] == "#pragma" && ApplyPragma(w, e.shader, e.error)) {
            if (!e.error.empty()) {
                return false;
            }
            e.out += '\n'; // keeps the line numbers the compiler reports
            continue;
        }
        // getline strips the newline and one is put back for each line, so a last line without one
        // cannot run into the #line that Include writes next.
        e.out += line;
        e.out += '\n';
    }
    return true;
}

bool LoadStage(const std::string& folder, ShaderSource& s, const char* extension, std::string& out,
               std::string& error) {
    const std::string file = s.name + extension;
    std::string readError;
    const auto text = File::ReadAllText(Path::Combine(folder, file), &readError);
    if (!text) {
        error = "cannot read " + file + ": " + readError;
        return false;
    }
    // includedHere starts empty for each stage, so a file the vertex stage already used is spliced
    // into the fragment stage as well.
    Expansion e{folder, s, {}, {}, {}};
    if (!Expand(e, *text, 0, 0)) {
        error = file + ": " + e.error;
        return false;
    }
    out = std::move(e.out);
    return true;
}

} // namespace

bool ShaderSource::ValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    const bool charsOk = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c == '/';
    });
    if (!charsOk) {
        return false;
    }
    // Checks the parts between slashes. "a/b" gives the ranges 0 to 1 and 2 to 3, then start is 4
    // and the loop ends; "a//b" has an empty second part and fails. For the last part find returns
    // npos, which min turns into the length.
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<ShaderSource> ShaderSource::Load(const std::string& folder, std::string_view name,
                                               std::string* error) {
    ShaderSource s;
    s.name = std::string(name);
    std::string why;
    // The name is checked before it becomes part of a path, so a refused name opens no file. A
    // failed vertex stage skips the fragment stage, and why keeps the first failure.
    if (!ValidName(name)) {
        why = "not a valid shader name";
    } else if (LoadStage(folder, s, ".vert", s.vertex, why) &&
               LoadStage(folder, s, ".frag", s.fragment, why)) {
        return s;
    }
    if (error != nullptr) {
        *error = "Shader '" + s.name + "': " + why;
    }
    return std::nullopt;
}
