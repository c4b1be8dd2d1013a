/*
 * Checks how shader files on disk become sources for the compiler: directives turn into render
 * state, includes are pasted in, and bad input ends in an error text. The fixture writes small
 * .vert and .frag files into a temporary folder and loads them by shader name, keeping the last
 * error. A separate test checks the rules for names without touching any files.
 */
#include "platform/render/ShaderSource.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class ShaderSourceTest : public ::testing::Test {
protected:
    void Write(const std::string& file, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // a following Load sees the whole text.
        std::ofstream(folder / file) << text;
    }
    std::optional<ShaderSource> Load(const std::string& name) {
        // Cleared first so that a message from an earlier load in the same test cannot pass for
        // this one's.
        error.clear();
        return ShaderSource::Load(folder.Path().string(), name, &error);
    }

    TempDir folder;
    std::string error;
};

} // namespace

TEST_F(ShaderSourceTest, DirectivesSetStateAndNeverReachTheCompiler) {
    Write("Lib.glsl", "float lib() { return 1.0; }\n");
    Write("Glass.vert", "#version 330 core\n#include \"Lib.glsl\"\nvoid main() {}\n");
    Write("Glass.frag", "#version 330 core\n"
                        "#pragma blend premultiplied\n"
                        "#pragma zwrite off\n"
                        "#pragma cull off\n"
                        "#pragma ztest always\n"
                        "#pragma texture _Mask clear\n"
                        "#pragma optimize(on)\n"
                        "#include \"Lib.glsl\"\n"
                        "#include \"Lib.glsl\"\n"
                        "void main() {}\n");

    const auto s = Load("Glass");
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->state.blend, BlendMode::Premultiplied);
    EXPECT_FALSE(s->state.depthWrite);
    EXPECT_EQ(s->state.cull, CullMode::Off);
    EXPECT_EQ(s->state.depthTest, DepthTest::Always);
    EXPECT_EQ(s->textureDefaults.at("_Mask"), DefaultTexture::Clear);
    // One entry, although the vertex file includes it once and the fragment file twice.
    EXPECT_EQ(s->includes, std::vector<std::string>{"Lib.glsl"});
    // Own directives become empty lines; foreign pragmas stay; an include comes in once per
    // stage, with line markers so errors point into the right file.
    EXPECT_EQ(s->fragment, "#version 330 core\n\n\n\n\n\n#pragma optimize(on)\n"
                           "#line 1 1\nfloat lib() { return 1.0; }\n#line 9 0\n\nvoid main() {}\n");
    // The vertex stage gets its own copy: the once-only rule applies to each stage separately.
    EXPECT_NE(s->vertex.find("float lib()"), std::string::npos);
}

TEST_F(ShaderSourceTest, ProblemsNameTheShaderAndTheCause) {
    Write("Good.vert", "#version 330 core\nvoid main() {}\n");
    Write("Good.frag", "#version 330 core\nvoid main() {}\n");
    Write("BadPragma.vert", "#version 330 core\nvoid main() {}\n");
    Write("BadPragma.frag", "#version 330 core\n#pragma blend sometimes\n");
    Write("BadInclude.vert", "#version 330 core\n#include \"../secret.glsl\"\n");
    // An empty fragment file is enough here: it exists, so the bad include is the only fault the
    // load can report.
    Write("BadInclude.frag", "");
    Write("NoInclude.vert", "#version 330 core\n#include \"Missing.glsl\"\n");
    Write("NoInclude.frag", "");
    // These two include each other, so the load below ends only because a file already brought in
    // is not opened again.
    Write("Loop.glsl", "#include \"Loop2.glsl\"\n");
    Write("Loop2.glsl", "#include \"Loop.glsl\"\n");
    Write("Loops.vert", "#include \"Loop.glsl\"\n");
    Write("Loops.frag", "");

    const struct {
        const char* name;
        const char* errorStart;
    } cases[] = {
        {"OnlyVert", "Shader 'OnlyVert': cannot read OnlyVert.vert: "},
        {"BadPragma", "Shader 'BadPragma': BadPragma.frag: malformed directive '#pragma blend "
                      "sometimes'"},
        {"BadInclude", "Shader 'BadInclude': BadInclude.vert: malformed #include"},
        {"NoInclude", "Shader 'NoInclude': NoInclude.vert: cannot read include \"Missing.glsl\""},
        {"../Good", "Shader '../Good': not a valid shader name"},
        {"/etc/Good", "Shader '/etc/Good': not a valid shader name"},
        {"Go od", "Shader 'Go od': not a valid shader name"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Load(c.name)) << c.name;
        // rfind with position 0 can match only at the start, so this is a prefix test; whatever
        // follows, such as the system's reason for a failed read, is left open.
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
    }
    // Files that include each other come in once each; a plain shader gets the opaque state.
    EXPECT_TRUE(Load("Loops")) << error;
    const auto good = Load("Good");
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->state, RenderState{});
}

TEST(ShaderSourceNames, AreRelativePathsWithoutDotParts) {
    for (const char* good : {"Nail", "UI", "Unlit/Color", "ui-text_2", "a.b"}) {
        EXPECT_TRUE(ShaderSource::ValidName(good)) << good;
    }
    // Parts between slashes may not be empty, "." or "..", which rules out "a//b", "a/" and "/a"
    // too. A dot inside a part is fine, as "a.b" above shows; backslashes and spaces are not.
    for (const char* bad : {"", "..", "a/../b", "./a", "a//b", "a/", "/a", "a\\b", "a b"}) {
        EXPECT_FALSE(ShaderSource::ValidName(bad)) << bad;
    }
}
