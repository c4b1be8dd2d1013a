/*
 * Renders a gallery of widgets through a real GL device and checks single pixels of the result.
 * The fixture supplies the runtime, the text engine and helpers that build panels and labels from
 * one shared rounded texture. The test assembles the hierarchy, installs UiRenderer on a
 * SceneRenderer, renders once and reads back points chosen to lie inside or just outside
 * particular widgets. Coordinates have their origin at the bottom-left.
 */
#include "UiTestSupport.h"

#include "platform/io/File.h"
#include "platform/render/GlTestSupport.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRenderer.h"

#include <cstdlib>
#include <memory>

namespace {

// A white rounded panel, 16 x 16, with a 4-pixel border for slicing.
std::shared_ptr<Texture2D> PanelTexture() {
    auto t = std::make_shared<Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Distance of the pixel's centre from the inner square 4 to 12, zero within it.
            // Together dx and dy measure from the nearest corner centre, which gives the rounding.
            const float dx =
                std::max(0.0f, std::max(4.0f - float(x) - 0.5f, float(x) + 0.5f - 12.0f));
            const float dy =
                std::max(0.0f, std::max(4.0f - float(y) - 0.5f, float(y) + 0.5f - 12.0f));
            // Radius 4 with a one-pixel soft edge: the corner pixel has dx = dy = 3.5, distance
            // 4.95, so alpha 0; the middle of the left edge has distance 3.5, so alpha 0.5; one
            // pixel further in it is 1.
            const float a = std::clamp(4.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            t->SetPixel(x, y, Color(1, 1, 1, a));
        }
    }
    t->Apply();
    return t;
}

// The widget gallery drawn through the real GL device, headless: a backdrop, a column of
// sliced buttons with labels, a toggle, a slider, a fill bar and a clipped scroll list.
class UiGalleryGlTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // here before anything is built. TearDown still runs after a skip, and resetting the empty
        // pointers there does nothing.
        if (IsSkipped()) {
            return;
        }
        RawInput::Reset();
        Screen::SetSize(640, 360);
        runtime_ = std::make_unique<Runtime>();
        runtime_->CreateScene("Gallery", 0);
        text_ = std::make_unique<TextEngine>();
    }
    void TearDown() override {
        // Released in the reverse of the order in SetUp, the engine before the runtime.
        text_.reset();
        runtime_.reset();
        // The screen size is static state, so the default is put back for later tests.
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        GlTest::TearDown();
    }

    Image& Panel(const std::string& name, Component& parent, Rect r, Color c) {
        Image& image = MakeImage(name, parent, r);
        image.sprite = Sprite{name, panel_, Rect(0, 0, 16, 16)};
        image.type = Image::Type::Sliced;
        // Matches the 4-pixel corners of PanelTexture, so slicing stretches only the straight
        // edges and the middle.
        image.border = Vector4(4, 4, 4, 4);
        image.color = c;
        return image;
    }
    // Anchors and pivot all sit at the parent's bottom-left corner, so r can be read directly as
    // position and size within the parent.
    static Image& MakeImage(const std::string& name, Component& parent, Rect r) {
        GameObject* go = GameObject::Create(name, &parent.transform());
        auto& rt = go->AddComponent<RectTransform>();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(r.size());
        rt.SetAnchoredPosition(r.position());
        return go->AddComponent<Image>();
    }
    static RectTransform& MakeStretch(const std::string& name, Component& parent) {
        GameObject* go = GameObject::Create(name, &parent.transform());
        RectTransform& rt = go->AddComponent<RectTransform>();
        rt.Stretch();
        return rt;
    }
    static Text& Label(Component& parent, const std::string& value, Color c, TextAnchor align) {
        GameObject* go = GameObject::Create("Label", &parent.transform());
        go->AddComponent<RectTransform>().Stretch();
        Text& t = go->AddComponent<Text>();
        t.text = value;
        t.fontSize = 18;
        t.color = c;
        t.alignment = align;
        // The label covers its whole parent, so it is kept out of raycasts to leave pointer hits
        // to the widget beneath.
        t.raycastTarget = false;
        return t;
    }

    // Reads from the null target, the one the UI pass draws to. A failed read is recorded as a
    // test failure but does not stop the test.
    Color32 Pixel(int x, int y) {
        Texture2D out(1, 1);
        EXPECT_TRUE(device().ReadPixels(nullptr, {x, y, 1, 1}, out, 0, 0));
        return out.GetPixel(0, 0);
    }

    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<TextEngine> text_;
    std::shared_ptr<Texture2D> panel_ = PanelTexture();
};

TEST_F(UiGalleryGlTest, DrawsTheWidgetsClippedAndInOrder) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    // No CanvasScaler is added, so canvas units equal pixels on the 640 x 360 screen and the
    // rectangles below can be compared with the pixel checks.
    Canvas& canvas = canvasObject->AddComponent<Canvas>();
    const Color backdrop(0.93f, 0.90f, 0.95f, 1);
    Image& back = MakeImage("Backdrop", canvas, {0, 0, 640, 360});
    back.color = backdrop;

    // A column of buttons laid out by a vertical group.
    Image& column = MakeImage("Column", canvas, {20, 120, 200, 220});
    column.color = Color(1, 1, 1, 0.6f);
    // The group replaces the buttons' 10 x 10 boxes. Of the column's height 220, padding and
    // spacing take 20 each, leaving 180 or 60 per button; the first one spans y 270 to 330.
    auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 10, 10, 10};
    group.spacing = 10;
    const Color pink(0.91f, 0.30f, 0.55f, 1);
    for (const char* name : {"Polish", "Glitter", "Stickers"}) {
        Image& b = Panel(name, column, {0, 0, 10, 10}, pink);
        b.gameObject().AddComponent<Button>();
        Label(b, name, Color::white(), TextAnchor::MiddleCenter);
    }

    // A toggle, a slider and a fill bar.
    Image& box = Panel("Toggle", canvas, {250, 300, 30, 30}, Color(0.3f, 0.3f, 0.3f, 1));
    Image& check = Panel("Check", box, {6, 6, 18, 18}, Color(0.2f, 0.8f, 0.4f, 1));
    box.gameObject().AddComponent<Toggle>().graphic = &check;
    Image& track = Panel("Slider", canvas, {250, 250, 200, 16}, Color(0.75f, 0.75f, 0.78f, 1));
    RectTransform& fillArea = MakeStretch("Fill Area", track);
    Image& fill = Panel("Fill", fillArea, {0, 0, 0, 0}, pink);
    // Full height but zero width until the slider acts: at 0.6 of the 200-pixel track the fill
    // ends at x 370, between the two pixels checked at 300 and 420.
    fill.rectTransform()->SetAnchorMax({0, 1});
    auto& slider = track.gameObject().AddComponent<Slider>();
    slider.fillRect = fill.rectTransform();
    slider.SetValue(0.6f);
    Image& bar = MakeImage("Bar", canvas, {250, 210, 200, 16});
    bar.color = Color(0.25f, 0.55f, 0.95f, 1);
    bar.type = Image::Type::Filled;
    // Covers 60 of 200 pixels, so it ends at x 310.
    bar.fillAmount = 0.3f;

    // A clipped scroll list: items run below the view and must not show there.
    Image& view = Panel("View", canvas, {480, 40, 140, 200}, Color::white());
    view.gameObject().AddComponent<RectMask2D>();
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    GameObject* contentObject = GameObject::Create("Content", &view.transform());
    auto& content = contentObject->AddComponent<RectTransform>();
    // Hung from the view's top edge at y 240, the 400-high content reaches down to y -160, well
    // below the view's bottom at 40.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0, 1});
    content.SetSizeDelta({0, 400});
    scroll.content = &content;
    for (int i = 0; i < 8; ++i) {
        // Item 4 has local y 152, which is screen y -8 to 32. It would cover the pixel checked at
        // (550, 20) if the mask did not clip it.
        Image& item = Panel("Item", content, {8, float(352 - 50 * i), 124, 40},
                            i % 2 ? Color(0.55f, 0.35f, 0.85f, 1) : Color(0.95f, 0.65f, 0.2f, 1));
        Label(item, "Design " + std::to_string(i + 1), Color::white(), TextAnchor::MiddleLeft);
    }
    Text& title = Label(canvas, "Nail studio", Color(0.2f, 0.15f, 0.25f, 1), TextAnchor::UpperLeft);
    title.fontSize = 28;
    title.rectTransform()->SetOffsetMin({300, 0});
    title.rectTransform()->SetOffsetMax({0, -10});

    SceneRenderer scene(device());
    UiRenderer ui(device());
    ui.Install(scene);
    scene.Render();

    EXPECT_TRUE(Near(Pixel(5, 5), Color32(backdrop)));
    EXPECT_TRUE(Near(Pixel(120, 310), Color32(pink), 4)); // the first button, left of its label
    EXPECT_TRUE(Near(Pixel(266, 315), Color32(Color(0.2f, 0.8f, 0.4f, 1)), 4)); // the check
    EXPECT_TRUE(Near(Pixel(300, 258), Color32(pink), 4)); // slider fill at 60 %
    EXPECT_TRUE(Near(Pixel(420, 258), Color32(Color(0.75f, 0.75f, 0.78f, 1)), 4));
    EXPECT_TRUE(Near(Pixel(260, 218), Color32(Color(0.25f, 0.55f, 0.95f, 1)), 4));
    EXPECT_TRUE(Near(Pixel(350, 218), Color32(backdrop))); // beyond the 30 % fill
    EXPECT_TRUE(Near(Pixel(550, 20), Color32(backdrop)));  // items below the view are clipped
    // The batches: the backdrop and column share the white page, the labels the glyph page.
    EXPECT_LE(ui.lastDrawCount(), 12);

    // Optional: the frame is saved only when the variable is set, and only after the read has
    // succeeded.
    if (const char* path = std::getenv("NA_UI_GALLERY_PNG")) {
        Texture2D shot(640, 360);
        ASSERT_TRUE(device().ReadPixels(nullptr, {0, 0, 640, 360}, shot, 0, 0));
        File::WriteAllBytesAtomic(path, shot.EncodeToPNG());
    }
}

} // namespace
