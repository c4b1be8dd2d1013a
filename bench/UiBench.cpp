/*
 * Times the UI system on a menu screen: layout, pointer raycast, batch building, and a whole frame
 * drawn to a recording device. Each benchmark builds its own MenuCanvas, whose constructor creates
 * the scene and settles the layout before the timed loop starts, so the loops measure repeated
 * work on a tree they do not rebuild. The raycast and frame benchmarks sweep the pointer
 * vertically, so successive iterations test different places. Layout, batching and frame also
 * report a count of elements, batches or draws that gives the times a scale.
 */
#include "platform/input/RawInput.h"
#include "platform/render/NullDevice.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

RectTransform& NewRect(const std::string& name, Transform& parent) {
    GameObject* go = GameObject::Create(name, &parent);
    return go->AddComponent<RectTransform>();
}

// A menu screen of 200 elements: a backdrop, a header, and a clipped scroll list laid out by a
// vertical group, each row a sliced button with an icon, a badge and a label (49 rows of 4).
struct MenuCanvas {
    // Declared first, so it is constructed before the text engine and the texture and destroyed
    // after them.
    Runtime runtime;
    TextEngine text;
    std::shared_ptr<Texture2D> atlas = std::make_shared<Texture2D>(64, 64);
    // Grows with each Image and Label call: backdrop, header label and view make 3, and 49 rows
    // add 4 each, 199 in all.
    int elements = 0;

    MenuCanvas() {
        runtime.CreateScene("Bench", 0);
        // Equal to the scaler's reference resolution below, so the canvas scale is 1 and pointer
        // pixels match canvas units.
        Screen::SetSize(1280, 720);
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        auto& scaler = root->AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1280, 720};
        root->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Transform& canvas = root->transform();

        RectTransform& back = NewRect("Backdrop", canvas);
        back.Stretch();
        Image(back).raycastTarget = false;
        RectTransform& header = NewRect("Header", canvas);
        // Anchored along the top edge with no extra width: as wide as the canvas and 80 high,
        // hanging down from its top pivot.
        header.SetAnchorMin({0, 1});
        header.SetAnchorMax({1, 1});
        header.SetPivot({0.5f, 1});
        header.SetSizeDelta({0, 80});
        Label(header, "Saved designs");

        RectTransform& view = NewRect("View", canvas);
        view.SetSizeDelta({600, 560});
        Image(view);
        view.gameObject().AddComponent<RectMask2D>();
        auto& scroll = view.gameObject().AddComponent<ScrollRect>();
        RectTransform& content = NewRect("Content", view);
        // The top anchors and top pivot make the content grow downwards when the fitter sets its
        // height.
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0.5f, 1});
        scroll.content = &content;
        auto& list = content.gameObject().AddComponent<VerticalLayoutGroup>();
        list.spacing = 8;
        list.childForceExpandHeight = false;
        auto& fitter = content.gameObject().AddComponent<ContentSizeFitter>();
        fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        // The rows and their gaps need 49 * 60 + 48 * 8 = 3324 units against a view of 560, so
        // most rows lie outside the mask.
        for (int i = 0; i < 49; ++i) {
            RectTransform& row = NewRect("Row", content);
            row.gameObject().AddComponent<LayoutElement>().preferredHeight = 60;
            ::Image& panel = Image(row);
            panel.type = ::Image::Type::Sliced;
            panel.border = Vector4(8, 8, 8, 8);
            row.gameObject().AddComponent<Button>();
            RectTransform& icon = NewRect("Icon", row);
            icon.SetAnchorMin({0, 0.5f});
            icon.SetAnchorMax({0, 0.5f});
            icon.SetSizeDelta({48, 48});
            // With a centred pivot the 48-wide icon covers 10 to 58 from the left edge, clear of
            // the label that starts at 70.
            icon.SetAnchoredPosition({34, 0});
            Image(icon);
            RectTransform& badge = NewRect("Badge", row);
            badge.SetAnchorMin({1, 0.5f});
            badge.SetAnchorMax({1, 0.5f});
            badge.SetSizeDelta({24, 24});
            badge.SetAnchoredPosition({-24, 0});
            Image(badge).raycastTarget = false;
            Label(row, "Design " + std::to_string(i + 1)).rectTransform()->SetOffsetMin({70, 0});
        }
        // Settles the first layout here, so its cost stays out of the timed loops.
        Canvas::ForceUpdateCanvases();
    }

    ::Image& Image(RectTransform& rt) {
        // Inside this struct the method hides the class of the same name, so the component type
        // has to be written ::Image.
        ++elements;
        ::Image& image = rt.gameObject().AddComponent<::Image>();
        image.sprite = Sprite{"panel", atlas, ::Rect(0, 0, 32, 32)};
        return image;
    }

    // Puts the text on a stretched child of its own, so a row can carry its panel image while the
    // caller shifts the label's edges.
    Text& Label(RectTransform& parent, const std::string& value) {
        ++elements;
        RectTransform& rt = NewRect("Label", parent);
        rt.Stretch();
        Text& t = rt.gameObject().AddComponent<Text>();
        t.text = value;
        t.fontSize = 22;
        t.alignment = TextAnchor::MiddleLeft;
        t.raycastTarget = false;
        return t;
    }
};

void BM_UiLayout(benchmark::State& state) {
    MenuCanvas menu;
    for (auto _ : state) {
        // Nothing changes between iterations, so this is the cost of a forced update on a settled
        // tree.
        Canvas::ForceUpdateCanvases();
    }
    state.counters["elements"] = menu.elements;
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
    MenuCanvas menu;
    float y = 100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EventSystem::RaycastTopmost({640, y}));
        // Climbs from 100 in steps of 7 and wraps after 653, the first value above 650, so 80
        // heights repeat.
        y = y > 650 ? 100 : y + 7;
    }
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

void BM_UiBatch(benchmark::State& state) {
    MenuCanvas menu;
    UiBatcher batcher;
    for (auto _ : state) {
        batcher.Build();
    }
    // Read after the loop, so it describes the last build.
    state.counters["batches"] = double(batcher.batchCount());
}
BENCHMARK(BM_UiBatch)->Unit(benchmark::kMicrosecond);

// What the interface costs a frame: the event system's layout and raycast, then layout,
// batching and draw submission to a device that records them.
void BM_UiFrame(benchmark::State& state) {
    MenuCanvas menu;
    NullDevice device;
    UiRenderer ui(device);
    RawInput::SetPointerPosition({640, 300});
    float y = 100;
    for (auto _ : state) {
        RawInput::SetPointerPosition({640, y});
        y = y > 650 ? 100 : y + 7;
        // Runs the scene first, so the event system sees the pointer position set above before the
        // frame is drawn.
        menu.runtime.Step();
        device.BeginFrame();
        ui.Render();
        device.EndFrame();
    }
    state.counters["draws"] = ui.lastDrawCount();
    // The pointer state is static and would otherwise carry over into the next benchmark.
    RawInput::Reset();
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

} // namespace
