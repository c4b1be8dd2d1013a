#include "UiTestSupport.h"

#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"

namespace {

class LayoutGroupTest : public UiTest {
protected:
    // Children with preferred widths and heights under a panel at the canvas's corner.
    std::vector<RectTransform*> AddChildren(RectTransform& panel, std::vector<Vector2> preferred) {
        std::vector<RectTransform*> out;
        for (std::size_t i = 0; i < preferred.size(); ++i) {
            RectTransform& c = MakeBox("c" + std::to_string(i), panel, {0, 0, 10, 10});
            auto& e = c.gameObject().AddComponent<LayoutElement>();
            e.preferredWidth = preferred[i].x;
            e.preferredHeight = preferred[i].y;
            out.push_back(&c);
        }
        return out;
    }

    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeBox("panel", canvas, {0, 0, 400, 100});
};

TEST_F(LayoutGroupTest, HorizontalGroupPlacesChildrenByAlignmentPaddingAndSpacing) {
    auto& group = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.padding = {10, 10, 5, 5};
    group.spacing = 10;
    group.childForceExpandWidth = false;
    const auto kids = AddChildren(panel, {{50, 20}, {100, 20}, {50, 20}});

    const struct {
        TextAnchor alignment;
        bool expandWidth;
        float x[3];
        float width[3];
    } cases[] = {
        {TextAnchor::UpperLeft, false, {10, 70, 180}, {50, 100, 50}},
        // 160 spare pixels, half of them before the row.
        {TextAnchor::MiddleCenter, false, {90, 150, 260}, {50, 100, 50}},
        // Force expand shares the 160 spare pixels out equally.
        {TextAnchor::UpperLeft, true, {10, 123.333f, 286.667f}, {103.333f, 153.333f, 103.333f}},
    };
    for (const auto& c : cases) {
        group.childAlignment = c.alignment;
        group.childForceExpandWidth = c.expandWidth;
        Canvas::ForceUpdateCanvases();
        for (int i = 0; i < 3; ++i) {
            // Heights are controlled and expanded: the inner height 90 above the bottom padding.
            EXPECT_TRUE(RectNear(kids[std::size_t(i)]->worldRect(), {c.x[i], 5, c.width[i], 90}))
                << "child " << i << " alignment " << int(c.alignment);
        }
    }
}

TEST_F(LayoutGroupTest, IgnoredAndInactiveChildrenTakeNoRoom) {
    auto& group = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.childForceExpandWidth = false;
    const auto kids = AddChildren(panel, {{50, 20}, {60, 20}, {70, 20}});
    kids[0]->GetComponent<LayoutElement>()->ignoreLayout = true;
    kids[1]->gameObject().SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(kids[2]->worldRect().x, 0.0f);
    EXPECT_EQ(kids[2]->worldRect().width, 70.0f);
    EXPECT_EQ(kids[0]->worldRect().width, 10.0f); // left where it was
}

TEST_F(LayoutGroupTest, VerticalGroupWithFitterGrowsToItsChildren) {
    auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 10, 20};
    group.spacing = 5;
    group.childControlWidth = false;
    group.childForceExpandHeight = false;
    auto& fitter = panel.gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The panel's pivot is at its bottom, so it grows upwards.
    const auto kids = AddChildren(panel, {{50, 40}, {50, 60}});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(panel.worldRect().height, 10.0f + 40 + 5 + 60 + 20);
    EXPECT_TRUE(RectNear(kids[0]->worldRect(), {0, 85, 10, 40})); // width not controlled
    EXPECT_TRUE(RectNear(kids[1]->worldRect(), {0, 20, 10, 60}));
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheChosenCorner) {
    panel.SetSizeDelta({400, 300});
    auto& grid = panel.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    std::vector<Vector2> seven(7, Vector2(1, 1));
    const auto kids = AddChildren(panel, seven);
    Canvas::ForceUpdateCanvases();
    // Index 4: second row, second column; rows run down from the top edge (300).
    EXPECT_TRUE(RectNear(kids[4]->worldRect(), {110, 300 - 60 - 50, 100, 50}));
    EXPECT_TRUE(RectNear(kids[6]->worldRect(), {0, 300 - 120 - 50, 100, 50}));

    grid.startCorner = GridLayoutGroup::Corner::LowerRight;
    Canvas::ForceUpdateCanvases();
    // Three columns of 100 with spacing span 320; the first cell is at the bottom-right.
    EXPECT_TRUE(RectNear(kids[0]->worldRect(), {220, 300 - 120 - 50, 100, 50}));
    EXPECT_EQ(grid.GetPreferredSize(1), 170.0f); // three rows
}

} // namespace
