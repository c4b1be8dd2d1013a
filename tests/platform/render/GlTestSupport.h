#pragma once

#include "platform/io/Application.h"
#include "platform/math/Color32.h"
#include "platform/math/Vector3.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// A headless GL context and device with the packaged shaders. The test is skipped (not failed)
// on a machine that cannot make a context at all.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context_ = EglContext::Create(&error);
        if (!context_) {
            GTEST_SKIP() << error;
        }
        Application::SetAssetsPath(NA_ASSET_DIR);
        device_ = GlDevice::Create({}, &error);
        ASSERT_NE(device_, nullptr) << error;
    }
    void TearDown() override {
        device_.reset();
        context_.reset();
        Application::SetAssetsPath("");
    }

    GlDevice& device() { return *device_; }

    std::unique_ptr<EglContext> context_;
    std::unique_ptr<GlDevice> device_;
};

// A square in the z = 0 plane facing a camera that looks along +z, clockwise as that camera
// sees it, uv (0, 0) at the bottom-left.
inline std::shared_ptr<Mesh> MakeQuad(Vector3 centre, float size, const char* name = "Quad") {
    auto mesh = std::make_shared<Mesh>(name);
    const float h = size * 0.5f;
    mesh->SetVertices({centre + Vector3(-h, -h, 0), centre + Vector3(-h, h, 0),
                       centre + Vector3(h, h, 0), centre + Vector3(h, -h, 0)});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

// Channels within tolerance levels of each other.
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    const auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g)
               << ", " << int(expected.b) << ", " << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

inline Color32 PixelAt(const Texture2D& texture, int x, int y) {
    return texture.data()[std::size_t(x) + std::size_t(y) * std::size_t(texture.width())];
}
