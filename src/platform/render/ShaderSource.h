#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class BlendMode { Off, Alpha, Premultiplied, Additive };
enum class CullMode { Back, Front, Off };
enum class DepthTest { LessEqual, Always };
// What a sampler shows when the material has no texture for it.
enum class DefaultTexture { White, Black, Clear, Gray };

// Fixed-function state a shader asks for. Front faces wind clockwise on screen.
struct RenderState {
    BlendMode blend = BlendMode::Off;
    bool depthWrite = true;
    DepthTest depthTest = DepthTest::LessEqual;
    CullMode cull = CullMode::Back;

    bool operator==(const RenderState&) const = default;
};

// The GLSL of one shader name, <folder>/<name>.vert and <folder>/<name>.frag, made ready to
// compile. Two kinds of line are handled here and never reach the compiler:
//   #include "File.glsl"            the file from the same folder, once per stage (the compiler
//                                   reports its lines as source string n, see includes)
//   #pragma blend off|alpha|premultiplied|additive, #pragma zwrite on|off,
//   #pragma ztest lequal|always, #pragma cull back|front|off,
//   #pragma texture <sampler> white|black|clear|gray
// Other pragmas are passed on.
struct ShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
    RenderState state;
    std::map<std::string, DefaultTexture> textureDefaults;
    // File names of the included sources; string number n is includes[n - 1].
    std::vector<std::string> includes;

    // Names are paths below the folder made of letters, digits, '_', '-', '.' and '/', without
    // empty, "." or ".." parts. Null with a message naming the shader in *error otherwise, and
    // when a file cannot be read or a directive is malformed.
    static std::optional<ShaderSource> Load(const std::string& folder, std::string_view name,
                                            std::string* error);
    static bool ValidName(std::string_view name);
};
