/*
 * Turns shader names into linked programs and works out which inputs each one takes. Get returns
 * the cached program or calls Build, which loads the source, links it, then looks up the built-in
 * uniforms and the material's samplers and values. A failed build is cached as null, and Get
 * answers it with the error program made in the constructor. Compile, Link and Load pass their
 * reasons up as text, which Build logs.
 */
#include "platform/render/GlShaderLibrary.h"

#include "platform/log/Debug.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

namespace {

// Drawn in place of a shader that failed, so the broken surface is obvious on screen.
constexpr const char* kErrorVertex = R"(#version 330 core
layout(location = 0) in vec3 na_Position;
uniform mat4 na_ObjectToWorld;
uniform mat4 na_MatrixVP;
void main() { gl_Position = na_MatrixVP * (na_ObjectToWorld * vec4(na_Position, 1.0)); }
)";
constexpr const char* kErrorFragment = R"(#version 330 core
out vec4 na_FragColor;
void main() { na_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Reads a program's or a shader's log. The reported length counts the terminator while written
// does not, so the text is cut to written and then stripped of trailing newlines. An object
// without a log gives an empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(std::size_t(std::max(length, 1)), '\0');
    GLsizei written = 0;
    program ? glGetProgramInfoLog(object, length, &written, log.data())
            : glGetShaderInfoLog(object, length, &written, log.data());
    log.resize(std::size_t(written));
    while (!log.empty() && (log.back() == '\n' || log.back() == '\0')) {
        log.pop_back();
    }
    return log;
}

// Errors in included files carry the include's source number; this says which file it is.
std::string SourceNumbers(const std::vector<std::string>& includes) {
    // Numbers start at 1 in list order: includes a and b give "(source 1 is a, source 2 is b)" on
    // a new line.
    std::string text;
    for (std::size_t i = 0; i < includes.size(); ++i) {
        text +=
            (i == 0 ? "\n(source " : ", source ") + std::to_string(i + 1) + " is " + includes[i];
    }
    return includes.empty() ? text : text + ")";
}

// Returns 0 and fills error on failure, with the shader object already deleted; on success the
// caller owns the shader.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const std::string& vertex, const std::string& fragment, std::string& error) {
    std::string stageError;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, stageError);
    if (vs == 0) {
        error = "vertex stage failed to compile: " + stageError;
        return 0;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, stageError);
    if (fs == 0) {
        // The vertex stage did compile, so it has to be freed on this way out.
        glDeleteShader(vs);
        error = "fragment stage failed to compile: " + stageError;
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; the GL frees them when the program goes,
    // so neither result of the link leaves them behind.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link failed: " + InfoLog(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

struct ActiveUniform {
    std::string name;
    GLenum type = 0;
    GLint size = 0;
    GLint location = -1;
};

// Lists what the linker kept: a uniform that is declared but has no effect may be absent. Arrays
// report a size above 1, and members of uniform blocks have location -1; FindMaterialInputs skips
// both.
std::vector<ActiveUniform> ActiveUniforms(GLuint program) {
    GLint count = 0;
    GLint maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<ActiveUniform> uniforms;
    // One buffer serves all names. It is sized for the longest with its terminator, and length,
    // which leaves the terminator out, cuts each name to fit.
    std::string name(std::size_t(std::max(maxLength, 1)), '\0');
    for (GLint i = 0; i < count; ++i) {
        ActiveUniform u;
        GLsizei length = 0;
        glGetActiveUniform(program, GLuint(i), maxLength, &length, &u.size, &u.type, name.data());
        u.name.assign(name.data(), std::size_t(length));
        u.location = glGetUniformLocation(program, u.name.c_str());
        uniforms.push_back(std::move(u));
    }
    return uniforms;
}

// The size test comes first because the subtraction would wrap round for a string shorter than the
// suffix.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix.data(), suffix.size()) == 0;
}

void FindBuiltins(GlProgram& p) {
    const auto at = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
    p.objectToWorld = at("na_ObjectToWorld");
    p.normalToWorld = at("na_NormalToWorld");
    p.matrixV = at("na_MatrixV");
    p.matrixP = at("na_MatrixP");
    p.matrixVP = at("na_MatrixVP");
    p.cameraPosition = at("na_CameraPosition");
    p.lightDirection = at("na_LightDirection");
    p.lightColor = at("na_LightColor");
    p.ambientSky = at("na_AmbientSky");
    p.ambientGround = at("na_AmbientGround");
    p.rimTint = at("na_RimTint");
    p.fillDirection = at("na_FillDirection");
    p.rimDirection = at("na_RimDirection");
    p.softboxDirection = at("na_SoftboxDirection");
    p.shadowMap = at("na_ShadowMap");
    p.worldToShadow = at("na_WorldToShadow");
    p.shadowStrength = at("na_ShadowStrength");
    if (p.shadowMap >= 0) {
        // glUniform1i writes to the program in use. The unit is stored in the program, so setting
        // it once is enough; left at the default 0, the shadow sampler would share a unit with the
        // first material sampler, and the GL refuses to draw with two sampler types on one unit.
        glUseProgram(p.id);
        glUniform1i(p.shadowMap, kShadowUnit);
    }
}

// Samplers get fixed units; floats and vec4s become material values whose fallback is the
// initialiser written in the shader (0 when there is none).
void FindMaterialInputs(GlProgram& p, const ShaderSource* source) {
    const auto uniforms = ActiveUniforms(p.id);
    glUseProgram(p.id);
    // Samplers go first, because the loop over values needs the finished list to recognise their
    // _ST companions. Units follow the order found: 0, 1, 2 and so on.
    for (const ActiveUniform& u : uniforms) {
        // The rfind from position 0 matches only names that start with na_, which belong to
        // FindBuiltins.
        if (u.size != 1 || u.location < 0 || u.name.rfind("na_", 0) == 0 ||
            u.type != GL_SAMPLER_2D) {
            continue;
        }
        GlProgram::Sampler s;
        s.property = u.name;
        s.unit = static_cast<int>(p.samplers.size());
        s.scaleOffset = glGetUniformLocation(p.id, (u.name + "_ST").c_str());
        if (source != nullptr) {
            const auto it = source->textureDefaults.find(u.name);
            s.fallback = it != source->textureDefaults.end() ? it->second : DefaultTexture::White;
        }
        glUniform1i(u.location, s.unit);
        p.samplers.push_back(std::move(s));
    }
    for (const ActiveUniform& u : uniforms) {
        const bool isValue = u.type == GL_FLOAT || u.type == GL_FLOAT_VEC4;
        if (u.size != 1 || u.location < 0 || u.name.rfind("na_", 0) == 0 || !isValue) {
            continue;
        }
        // With a sampler "_Tex", the uniform "_Tex_ST" is already held as its scaleOffset and must
        // not show up as a material value too. A name ending in _ST without such a sampler stays
        // an ordinary value.
        const bool isScaleOffset =
            EndsWith(u.name, "_ST") &&
            std::any_of(p.samplers.begin(), p.samplers.end(),
                        [&u](const auto& s) { return s.property + "_ST" == u.name; });
        if (isScaleOffset) {
            continue;
        }
        GlProgram::Value v;
        v.property = u.name;
        v.location = u.location;
        v.components = u.type == GL_FLOAT ? 1 : 4;
        // Right after linking, a uniform still holds its initialiser, so this has to run before
        // anything sets the value. It writes one float or four, which fallback has room for.
        glGetUniformfv(p.id, u.location, v.fallback);
        p.values.push_back(std::move(v));
    }
    // Building leaves no program in use, so a caller must select its program after Get, not
    // before.
    glUseProgram(0);
}

} // namespace

GlShaderLibrary::GlShaderLibrary(std::string folder) : folder_(std::move(folder)) {
    error_ = std::make_unique<GlProgram>();
    error_->name = "(error)";
    std::string why;
    error_->id = Link(kErrorVertex, kErrorFragment, why);
    // error_ stays allocated with id 0, so Get can still return a reference and the destructor
    // knows there is nothing to delete.
    if (error_->id == 0) {
        Debug::LogError("Shader '(error)': " + why);
        return;
    }
    // The error program skips FindMaterialInputs: it has no samplers or values, only the
    // transforms it declares.
    FindBuiltins(*error_);
}

GlShaderLibrary::~GlShaderLibrary() {
    for (auto& [name, program] : programs_) {
        if (program && program->id != 0) {
            glDeleteProgram(program->id);
        }
    }
    if (error_->id != 0) {
        glDeleteProgram(error_->id);
    }
}

// Returns null after logging one error, whether loading or linking failed. The include list is
// added only to link errors, where source numbers can appear.
std::unique_ptr<GlProgram> GlShaderLibrary::Build(std::string_view name) {
    std::string why;
    const auto source = ShaderSource::Load(folder_, name, &why);
    if (!source) {
        Debug::LogError(why);
        return nullptr;
    }
    auto program = std::make_unique<GlProgram>();
    program->name = source->name;
    program->state = source->state;
    program->id = Link(source->vertex, source->fragment, why);
    if (program->id == 0) {
        Debug::LogError("Shader '" + source->name + "': " + why + SourceNumbers(source->includes));
        return nullptr;
    }
    FindBuiltins(*program);
    FindMaterialInputs(*program, &*source);
    return program;
}

GlProgram& GlShaderLibrary::Get(std::string_view name) {
    auto it = programs_.find(name);
    if (it == programs_.end()) {
        // A null from Build is stored as well, so a broken shader is neither rebuilt nor logged
        // again on later draws.
        it = programs_.emplace(std::string(name), Build(name)).first;
    }
    return it->second ? *it->second : *error_;
}
