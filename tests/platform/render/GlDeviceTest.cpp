/*
 * Draws small scenes with the OpenGL device and reads the pixels back to check clearing, drawing,
 * texture uploads, shader errors and multisampling. A test brackets its work with BeginFrame and
 * EndFrame, opens a pass before the first draw, and reads once the frame has ended. The helpers
 * give a flat view of x and y from -1 to 1, so a quad's place in the picture can be worked out by
 * hand. Upload and resident counters show what pixels cannot. Tests that need their own shader
 * folder or sample count create a device instead of using the fixture's.
 */
#include "GlTestSupport.h"

#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A pass looking along +z from z = -10 that shows x and y from -1 to 1 across the target.
RenderPass OrthoPass(std::shared_ptr<RenderTexture> target, Color background) {
    RenderPass pass;
    // Reads the size first, because the next line moves target away and leaves it null.
    pass.viewport = {0, 0, target->width(), target->height()};
    pass.target = std::move(target);
    pass.clearColor = true;
    pass.clearDepth = true;
    pass.backgroundColor = background;
    // Moving by +10 puts the camera at the origin; flipping z then puts what is in front at
    // negative z, as OpenGL expects. World z = 0 becomes -10, inside the depth range of 0.1 to
    // 100.
    pass.view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Translate({0, 0, 10});
    pass.projection = Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 100.0f);
    pass.cameraPosition = {0, 0, -10};
    return pass;
}

std::shared_ptr<Material> UnlitTexture(std::shared_ptr<Texture2D> texture) {
    auto material = std::make_shared<Material>("UnlitTexture");
    material->SetMainTexture(std::move(texture));
    return material;
}

Texture2D ReadAll(GraphicsDevice& device, const RenderTexture& rt) {
    Texture2D out(rt.width(), rt.height());
    EXPECT_TRUE(device.ReadPixels(&rt, {0, 0, rt.width(), rt.height()}, out, 0, 0));
    return out;
}

void WriteFile(const std::filesystem::path& path, const char* text) {
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // device looks for it.
    std::ofstream(path) << text;
}

} // namespace

using GlDeviceTest = GlTest;

TEST_F(GlDeviceTest, DrawsAnUnlitQuadOverTheClearColour) {
    auto rt = std::make_shared<RenderTexture>(32, 32, 24);
    auto material = std::make_shared<Material>("UnlitColor");
    material->SetColor(Color32(200, 40, 90, 255));
    // Side 1 in a view 2 wide covers the middle 16 of 32 pixels, 8 to 23, so pixel 16 is inside
    // while 2 and 29 show the background.
    const auto quad = MakeQuad({0, 0, 0}, 1.0f);

    device().BeginFrame();
    device().BeginPass(OrthoPass(rt, Color32(10, 20, 30, 255)));
    device().Draw({quad, 0, material.get(), Matrix4x4::identity()});
    device().EndFrame();

    const Texture2D picture = ReadAll(device(), *rt);
    EXPECT_TRUE(Near(PixelAt(picture, 16, 16), {200, 40, 90, 255}, 1));
    EXPECT_TRUE(Near(PixelAt(picture, 2, 2), {10, 20, 30, 255}, 0));
    EXPECT_TRUE(Near(PixelAt(picture, 29, 29), {10, 20, 30, 255}, 0));
}

// Row 0 of everything is the bottom: a texture whose bottom half is red comes back with red in
// its low rows, and a quad placed low in the view lands in the low rows of the picture.
TEST_F(GlDeviceTest, ReadPixelsPutsRowZeroAtTheBottom) {
    auto picture = std::make_shared<Texture2D>(4, 4);
    // Point sampling keeps the red and blue halves from mixing at their border, so the colours can
    // be compared with no tolerance.
    picture->filterMode = FilterMode::Point;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            picture->SetPixel(x, y, y < 2 ? Color::red() : Color(0, 0, 1, 1));
        }
    }
    picture->Apply();
    auto rt = std::make_shared<RenderTexture>(16, 16, 24);
    const auto full = MakeQuad({0, 0, 0}, 2.0f);
    const auto material = UnlitTexture(picture);

    device().BeginFrame();
    device().BeginPass(OrthoPass(rt, Color::black()));
    device().Draw({full, 0, material.get(), Matrix4x4::identity()});
    device().EndFrame();
    const Texture2D textured = ReadAll(device(), *rt);
    // Texture rows 0 and 1 of 4 fill picture rows 0 to 7 of 16, so row 1 is red and row 14 blue.
    EXPECT_TRUE(Near(PixelAt(textured, 8, 1), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(PixelAt(textured, 8, 14), {0, 0, 255, 255}, 0));

    auto white = std::make_shared<Material>("UnlitColor");
    const auto low = MakeQuad({0, -0.5f, 0}, 1.0f); // covers y from -1 to 0: the lower half
    device().BeginFrame();
    device().BeginPass(OrthoPass(rt, Color::black()));
    device().Draw({low, 0, white.get(), Matrix4x4::identity()});
    device().EndFrame();
    const Texture2D placed = ReadAll(device(), *rt);
    EXPECT_TRUE(Near(PixelAt(placed, 8, 2), {255, 255, 255, 255}, 0));
    EXPECT_TRUE(Near(PixelAt(placed, 8, 13), {0, 0, 0, 255}, 0));
}

TEST_F(GlDeviceTest, ReadPixelsPlacesAndClipsTheRectangle) {
    auto rt = std::make_shared<RenderTexture>(8, 8, 0);
    // No draw is needed: a pass that clears the target is enough to make it readable.
    device().BeginFrame();
    device().BeginPass(OrthoPass(rt, Color32(50, 60, 70, 80)));
    device().EndFrame();

    Texture2D dest(4, 4, TextureFormat::RGB24);
    {
        // The block ends this capture before the next one starts, so the count below covers just
        // this call.
        LogCapture log;
        // Two columns hang over the source's right edge and one row over the texture's top.
        EXPECT_TRUE(device().ReadPixels(rt.get(), {6, 0, 4, 4}, dest, 1, 1));
        EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
    }
    // Texel (1, 1) takes source pixel (6, 0) and (2, 3) takes (7, 2), while column 3 would need
    // column 8 of a source that ends at 7.
    EXPECT_EQ(PixelAt(dest, 1, 1), Color32(50, 60, 70, 255)); // RGB24 stays opaque
    EXPECT_EQ(PixelAt(dest, 2, 3), Color32(50, 60, 70, 255));
    EXPECT_EQ(PixelAt(dest, 3, 1), Color32(0, 0, 0, 255)); // beyond the source: untouched
    EXPECT_EQ(PixelAt(dest, 0, 0), Color32(0, 0, 0, 255));

    RenderTexture never(4, 4, 0);
    never.name = "unused";
    LogCapture log;
    EXPECT_FALSE(device().ReadPixels(&never, {0, 0, 4, 4}, dest, 0, 0));
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "ReadPixels: render texture 'unused' has not been drawn into"));
}

// After a full first upload, a small change goes up as a sub-rectangle and the GPU copy ends up
// identical to the pixels (and to a texture uploaded whole with the same pixels).
TEST_F(GlDeviceTest, PartialTextureUploadMatchesFullUpload) {
    auto painted = std::make_shared<Texture2D>(64, 32);
    for (int i = 0; i < 64 * 32; ++i) {
        painted->data()[i] = Color32(std::uint8_t(i), std::uint8_t(i / 7), 90, 255);
    }
    painted->Apply();
    auto rt = std::make_shared<RenderTexture>(8, 8, 0);
    const auto quad = MakeQuad({0, 0, 0}, 2.0f);
    const auto paintedMaterial = UnlitTexture(painted);
    const auto drawWith = [&](const Material& material) {
        device().BeginFrame();
        device().BeginPass(OrthoPass(rt, Color::black()));
        device().Draw({quad, 0, &material, Matrix4x4::identity()});
        device().EndFrame();
    };
    // The first draw uploads the whole texture, so the counters read below see just the later
    // edit.
    drawWith(*paintedMaterial);

    for (int y = 5; y < 9; ++y) {
        for (int x = 40; x < 47; ++x) {
            painted->SetPixel(x, y, Color32(255, 255, std::uint8_t(x * 3), std::uint8_t(y * 20)));
        }
    }
    painted->Apply(false);
    const TextureUploadStats before = device().stats().textures;
    drawWith(*paintedMaterial);
    const TextureUploadStats after = device().stats().textures;
    EXPECT_EQ(after.partial - before.partial, 1u);
    EXPECT_EQ(after.full - before.full, 0u);
    // The edit touched columns 40 to 46 and rows 5 to 8, so 28 texels go up instead of all 2048.
    EXPECT_EQ(after.texels - before.texels, 7u * 4u);

    auto whole = std::make_shared<Texture2D>(painted->Duplicate());
    whole->Apply();
    drawWith(*UnlitTexture(whole));
    const std::vector<Color32> cpu(painted->data(), painted->data() + 64 * 32);
    // Compares the GPU copies texel by texel, which the 8 by 8 render target is too small to show.
    EXPECT_EQ(device().DownloadTexture(*painted), cpu);
    EXPECT_EQ(device().DownloadTexture(*whole), cpu);
}

TEST_F(GlDeviceTest, GpuCopiesGoWhenTheirResourcesDo) {
    auto rt = std::make_shared<RenderTexture>(8, 8, 16);
    auto texture = std::make_shared<Texture2D>(4, 4);
    auto quad = MakeQuad({0, 0, 0}, 1.0f);
    auto material = UnlitTexture(texture);
    device().BeginFrame();
    device().BeginPass(OrthoPass(rt, Color::black()));
    device().Draw({quad, 0, material.get(), Matrix4x4::identity()});
    device().EndFrame();
    EXPECT_EQ(device().residentMeshes(), 1u);
    EXPECT_EQ(device().residentTextures(), 1u);
    EXPECT_EQ(device().residentTargets(), 1u);

    quad.reset();
    // The material shares ownership of the texture, so both pointers must be released before the
    // texture can go.
    material.reset();
    texture.reset();
    rt.reset();
    // The counts are checked after an empty frame, which gives the device a turn to drop copies
    // whose owners are gone.
    device().BeginFrame();
    device().EndFrame();
    EXPECT_EQ(device().residentMeshes(), 0u);
    EXPECT_EQ(device().residentTextures(), 0u);
    EXPECT_EQ(device().residentTargets(), 0u);
}

TEST_F(GlDeviceTest, EveryPackagedShaderBuilds) {
    const std::filesystem::path folder = std::filesystem::path(NA_ASSET_DIR) / "shaders";
    auto rt = std::make_shared<RenderTexture>(4, 4, 24);
    const auto quad = MakeQuad({0, 0, 0}, 1.0f);
    int shaders = 0;
    LogCapture log;
    device().BeginFrame();
    device().BeginPass(OrthoPass(rt, Color::black()));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The stem of each fragment file serves as the material's shader name, and drawing with
        // that material makes the device build the shader.
        if (entry.path().extension() == ".frag") {
            Material material(entry.path().stem().string());
            // The material dies with this iteration while the frame is still open, so the test
            // relies on Draw not needing the pointer later.
            device().Draw({quad, 0, &material, Matrix4x4::identity()});
            ++shaders;
        }
    }
    device().EndFrame();
    // An empty folder would otherwise pass with nothing built.
    EXPECT_GE(shaders, 13);
    // The message, and with it front(), is evaluated only when the check fails, so it does not
    // touch an empty list.
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << log.Messages(LogType::Error).front();
}

TEST_F(GlDeviceTest, ShaderErrorsNameTheShaderAndDrawMagenta) {
    TempDir folder;
    WriteFile(folder / "Common.glsl",
              "uniform mat4 na_ObjectToWorld;\nuniform mat4 na_MatrixVP;\n");
    WriteFile(folder / "Broken.vert", "#version 330 core\n#include \"Common.glsl\"\n"
                                      "layout(location = 0) in vec3 na_Position;\n"
                                      "void main() { gl_Position = na_MatrixVP * na_ObjectToWorld "
                                      "* vec4(na_Position, 1.0); }\n");
    // The vertex stage is valid and uses the include, so the build can be expected to stop at the
    // undeclared name oops.
    WriteFile(folder / "Broken.frag",
              "#version 330 core\nout vec4 c;\nvoid main() { c = oops; }\n");
    std::string error;
    // The local device hides the fixture's device() and is given the temporary folder for its
    // shaders.
    auto device = GlDevice::Create({folder.Path().string()}, &error);
    ASSERT_NE(device, nullptr) << error;

    auto rt = std::make_shared<RenderTexture>(8, 8, 0);
    const auto quad = MakeQuad({0, 0, 0}, 2.0f);
    Material broken("Broken");
    Material missing("Missing");
    Material escaping("../Broken");
    LogCapture log;
    device->BeginFrame();
    device->BeginPass(OrthoPass(rt, Color::black()));
    device->Draw({quad, 0, &broken, Matrix4x4::identity()});
    device->Draw({quad, 0, &broken, Matrix4x4::identity()});
    device->Draw({quad, 0, &missing, Matrix4x4::identity()});
    device->Draw({quad, 0, &escaping, Matrix4x4::identity()});
    device->EndFrame();

    const auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 3u); // once per shader, not once per draw
    // rfind from position 0 tests for a prefix; what follows is the driver's own text, which
    // varies.
    EXPECT_EQ(errors[0].rfind("Shader 'Broken': fragment stage failed to compile: ", 0), 0u)
        << errors[0];
    EXPECT_NE(errors[0].find("oops"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1].rfind("Shader 'Missing': cannot read Missing.vert", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2], "Shader '../Broken': not a valid shader name");
    // The quads fill the view, so the middle pixel shows that a failed shader still draws, in
    // magenta.
    EXPECT_TRUE(Near(PixelAt(ReadAll(*device, *rt), 4, 4), {255, 0, 255, 255}, 0));
}

// A multisampled screen reads back resolved: a tilted white square over black leaves blended
// pixels along its edges, none without samples, and the same solid middle either way.
TEST_F(GlDeviceTest, AMultisampledScreenReadsBackWithSmoothEdges) {
    Screen::SetSize(32, 32);
    const auto square = MakeQuad({0, 0, 0}, 1.2f);
    auto white = std::make_shared<Material>("UnlitColor");
    const Matrix4x4 tilted = Matrix4x4::Rotate(Quaternion::Euler(0, 0, 30));
    for (const int samples : {1, 4}) {
        GlDeviceOptions options;
        options.screenSamples = samples;
        std::string error;
        auto device = GlDevice::Create(options, &error);
        ASSERT_NE(device, nullptr) << error;
        // The throwaway texture just gives OrthoPass a size to read; the null target below then
        // sends the pass to the screen.
        RenderPass pass = OrthoPass(std::make_shared<RenderTexture>(32, 32, 24), Color::black());
        pass.target = nullptr;
        device->BeginFrame();
        device->BeginPass(pass);
        device->Draw({square, 0, white.get(), tilted});
        device->EndFrame();
        Texture2D picture(32, 32);
        ASSERT_TRUE(device->ReadPixels(nullptr, {0, 0, 32, 32}, picture, 0, 0));
        int blended = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int r = PixelAt(picture, x, y).r;
                // Resolved edge pixels average white and black samples, so their red lies in
                // between; the margin of 8 leaves out nearly solid values.
                blended += (r > 8 && r < 247) ? 1 : 0;
            }
        }
        EXPECT_TRUE(Near(PixelAt(picture, 16, 16), {255, 255, 255, 255}, 0)) << samples;
        // The square's corners lie 0.6 times the root of 2, or 0.85, from the centre, so pixel (1,
        // 1), about 1.28 away, stays black.
        EXPECT_TRUE(Near(PixelAt(picture, 1, 1), {0, 0, 0, 255}, 0)) << samples;
        if (samples == 1) {
            EXPECT_EQ(blended, 0);
        } else {
            EXPECT_GT(blended, 20) << "the edges are smoothed";
        }
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// On a multisampled screen the overlay draws into the resolved picture: the scene's smoothed
// edges stay under it, a later screen pass of the frame shows too, and the next frame draws
// its scene at full samples again.
TEST_F(GlDeviceTest, TheOverlayDrawsOverTheResolvedSceneAtOneSample) {
    Screen::SetSize(32, 32);
    GlDeviceOptions options;
    options.screenSamples = 4;
    std::string error;
    auto device = GlDevice::Create(options, &error);
    ASSERT_NE(device, nullptr) << error;
    const auto square = MakeQuad({0, 0, 0}, 1.2f);
    // From -0.95 to -0.55 is 0.8 to 7.2 in pixels, so it covers pixels 1 to 6 each way, clear of
    // the tilted square.
    const auto corner = MakeQuad({-0.75f, -0.75f, 0}, 0.4f);
    auto white = std::make_shared<Material>("UnlitColor");
    auto red = std::make_shared<Material>("UnlitColor");
    red->SetColor(Color32(255, 0, 0, 255));
    const Matrix4x4 tilted = Matrix4x4::Rotate(Quaternion::Euler(0, 0, 30));
    RenderPass scene = OrthoPass(std::make_shared<RenderTexture>(32, 32, 24), Color::black());
    scene.target = nullptr;
    RenderPass overlay = scene;
    // Keeps the scene's colour under the overlay. The last pass is copied from this one, so it
    // does not clear the colour either.
    overlay.clearColor = false;
    overlay.overlay = true;
    RenderPass after = overlay;
    after.overlay = false;
    const auto blendedPixels = [](const Texture2D& picture) {
        int blended = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int r = PixelAt(picture, x, y).r;
                // Red is 255 in both the red and the white squares, so the two corner squares add
                // nothing to this count.
                blended += (r > 8 && r < 247) ? 1 : 0;
            }
        }
        return blended;
    };
    for (int frame = 0; frame < 2; ++frame) {
        device->BeginFrame();
        device->BeginPass(scene);
        device->Draw({square, 0, white.get(), tilted});
        device->BeginPass(overlay);
        device->Draw({corner, 0, red.get(), Matrix4x4::identity()});
        device->BeginPass(after);
        // Shifted by 1.5, the square covers columns 25 to 30, so pixel (28, 4) shows whether a
        // pass after the overlay reaches the picture.
        device->Draw({corner, 0, white.get(), Matrix4x4::Translate({1.5f, 0, 0})});
        device->EndFrame();
        Texture2D picture(32, 32);
        ASSERT_TRUE(device->ReadPixels(nullptr, {0, 0, 32, 32}, picture, 0, 0));
        EXPECT_GT(blendedPixels(picture), 20) << "frame " << frame;
        EXPECT_TRUE(Near(PixelAt(picture, 4, 4), {255, 0, 0, 255}, 0)) << "frame " << frame;
        EXPECT_TRUE(Near(PixelAt(picture, 28, 4), {255, 255, 255, 255}, 0)) << "frame " << frame;
        EXPECT_TRUE(Near(PixelAt(picture, 16, 16), {255, 255, 255, 255}, 0)) << "frame " << frame;
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}
