/*
 * Checks which entries of a scrolling list are shown and how one entry loads, fades in and hides
 * its picture. The window tests call plain functions that turn a scroll position into an offset,
 * and the offset with the entry widths into one flag per entry. The entry tests set the show and
 * hide flags, apply them and step frames, since loading and fading are spread over frames. The
 * last test joins both halves, from a scroll rect to the active state of the pictures in a grid.
 */
#include "StorageFixture.h"

#include "game/core/GameComponents.h"
#include "game/storage/LazyLoadManager.h"
#include "game/storage/LazyLoadVerticalManager.h"
#include "game/storage/LazyLoadWindow.h"
#include "platform/log/Debug.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <vector>

namespace {

// The offset is the position times the hidden width, 600 - 250 = 350, so 0.002 gives 0.7 and 1
// gives 350. At 0.0005 the product would be 0.175, but a position this close to the start counts
// as rest and gives 0.
TEST(LazyLoadWindowTest, OffsetStaysZeroAtRestAtTheStart) {
    struct Case {
        float position;
        float offset;
    };
    for (const Case c :
         {Case{0.0f, 0.0f}, Case{0.0005f, 0.0f}, Case{0.002f, 0.7f}, Case{1.0f, 350.0f}}) {
        EXPECT_FLOAT_EQ(LazyLoadWindow::RowOffset(c.position, 600.0f, 250.0f), c.offset)
            << c.position;
    }
}

// Six entries of 100 in a view of 250 (the content is 600 wide, the first child 100).
TEST(LazyLoadWindowTest, RowShowsTheEntriesNearTheView) {
    const std::vector<float> widths(6, 100.0f);
    struct Case {
        float position;
        std::vector<bool> shown;
    };
    // The margin is wider on the left than on the right. At 0.5 the view covers 175 to 425: entry
    // 0 ended at 100 and still shows, while entry 5, starting at 500, does not. At 1 the view
    // starts at 350: entry 1, ending at 200, shows and entry 0 does not.
    const Case cases[] = {
        {0.0f, {true, true, true, false, false, false}},
        {0.5f, {true, true, true, true, true, false}},
        {1.0f, {false, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        const float offset = LazyLoadWindow::RowOffset(c.position, 600.0f, 250.0f);
        EXPECT_EQ(LazyLoadWindow::RowShown(widths, 100.0f, 0.0f, offset, 250.0f), c.shown)
            << c.position;
    }
}

TEST(LazyLoadWindowTest, GridColumnsOfLiveEntriesTakeTheNarrowMargin) {
    using Column = LazyLoadWindow::Column;
    const std::vector<Column> pictures(6, Column{100.0f, false});
    const std::vector<Column> bottles(6, Column{100.0f, true});
    const std::vector<bool> wide{true, true, true, true, false, false};
    const std::vector<bool> narrow{true, true, true, false, false, false};
    // Column 3 starts at 300, 50 beyond the view's right edge, and is where the margins differ:
    // the wide one includes it. Either the columns' own flag or the last argument is enough to
    // select the narrow one.
    EXPECT_EQ(LazyLoadWindow::GridShown(pictures, 100.0f, 0.0f, 0.0f, 250.0f, false), wide);
    EXPECT_EQ(LazyLoadWindow::GridShown(pictures, 100.0f, 0.0f, 0.0f, 250.0f, true), narrow);
    EXPECT_EQ(LazyLoadWindow::GridShown(bottles, 100.0f, 0.0f, 0.0f, 250.0f, false), narrow);
}

// One entry on its own: its picture object with an image, and a shine.
class LazyLoadEntryTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        RegisterAllComponents();
        runtime_.CreateScene("Meni scena", 0);
        GameObject* card = GameObject::Create("Card");
        card->AddComponent<RectTransform>();
        GameObject* thumb = GameObject::Create("Thumb", &card->transform());
        thumb->AddComponent<RectTransform>();
        image = &thumb->AddComponent<Image>();
        // Starts transparent so that the fade has its whole way to go; the shine below starts
        // inactive so that a later change is visible.
        image->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
        shine = GameObject::Create("Shine", &card->transform());
        shine->SetActive(false);
        entry = &card->AddComponent<LazyLoadManager>();
        entry->imageObj = thumb;
        entry->shine = shine;
        entry->listOfImagesForDisable.emplace_back(image);
    }

    // The two flags are set as opposites and applied in the same call, so a test can check the
    // image straight after without stepping a frame.
    void Show(bool show) {
        entry->showDisabledElements = show;
        entry->hideDisabledElements = !show;
        entry->DisableImagaes();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime_.Step();
        }
    }
    std::size_t FailedLoads() const {
        const std::vector<std::string> lines = log.Messages(LogType::Log);
        // A failed load is known here by the dashes that open its log line; changing that message
        // breaks the count.
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](auto& l) {
            return l.starts_with("--------------------------- ");
        }));
    }

    Runtime runtime_;
    LogCapture log;
    LazyLoadManager* entry = nullptr;
    Image* image = nullptr;
    GameObject* shine = nullptr;
};

TEST_F(LazyLoadEntryTest, MissingThumbnailIsTriedOnceAndKeepsItsShine) {
    entry->SetPathForImage("file://" + Data("thumbScreenShoot7.png"));
    entry->LoadImage();
    entry->LoadImage(); // a load is in flight: no second request
    Frames(4);
    // Hiding and showing again gives the entry a second occasion to load. The count of one below
    // shows that a failed path is not tried again.
    Show(false);
    Show(true);
    Frames(4);
    EXPECT_EQ(FailedLoads(), 1u);
    EXPECT_EQ(entry->texture, nullptr);
    EXPECT_TRUE(shine->activeSelf());
    EXPECT_TRUE(image->enabled());
}

TEST_F(LazyLoadEntryTest, EmptyPathNeverLoads) {
    Show(true);
    entry->LoadImage();
    Frames(4);
    EXPECT_FALSE(entry->startedLoading);
    EXPECT_FALSE(shine->activeSelf());
    EXPECT_EQ(FailedLoads(), 0u);
}

TEST_F(LazyLoadEntryTest, HiddenEntryKeepsItsPictureAndSwitchesItsImagesOff) {
    const std::vector<Color32> pixels(6 * 4, Color32{200, 40, 90, 255});
    File::WriteAllBytesAtomic(Data("thumbScreenShoot3.png"), EncodePng(6, 4, pixels.data()));
    entry->SetPathForImage("file://" + Data("thumbScreenShoot3.png"));
    Show(true);
    Frames(60);
    ASSERT_NE(entry->texture, nullptr);
    EXPECT_EQ(entry->texture->width(), 6); // the picture's own size, not 256
    EXPECT_EQ(entry->texture->height(), 4);
    ASSERT_TRUE(image->sprite.has_value());
    EXPECT_EQ(image->sprite->pivot, Vector2(0.0f, 0.0f));
    // Hiding disables the image component but keeps the texture, so showing it again needs no
    // frames for a new load.
    Show(false);
    EXPECT_FALSE(image->enabled());
    EXPECT_NE(entry->texture, nullptr);
    Show(true);
    EXPECT_TRUE(image->enabled());
}

TEST_F(LazyLoadEntryTest, FadeFromTransparentReachesNearlyOpaqueAndStops) {
    const std::vector<Color32> pixels(4 * 4, Color32{10, 20, 30, 255});
    File::WriteAllBytesAtomic(Data("thumbScreenShoot4.png"), EncodePng(4, 4, pixels.data()));
    entry->SetPathForImage("file://" + Data("thumbScreenShoot4.png"));
    Show(true);
    Frames(3);
    EXPECT_LT(image->color.a, 0.5f); // fading, not shown at once
    Frames(60);
    const float dt = runtime_.fixedDeltaTime();
    const float reached = image->color.a;
    // The fade may stop up to one frame's share short of 1. With a step of 0.02 s and a fade of
    // 0.5 s, for example, the lower limit would be 0.96. The last term absorbs float rounding.
    EXPECT_GE(reached, 1.0f - dt / LazyLoadManager::kFadeSeconds - 1e-6f);
    EXPECT_LE(reached, 1.0f);
    Frames(10);
    // Compared exactly on purpose: ten more frames must not move the alpha at all.
    EXPECT_EQ(image->color.a, reached);
    EXPECT_FALSE(shine->activeSelf());
}

// A grid list whose column count is 0 decides per entry, as with one column.
TEST_F(LazyLoadEntryTest, GridWithoutColumnCountDecidesEveryEntry) {
    GameObject* list = GameObject::Create("Scroll View");
    list->AddComponent<RectTransform>().SetSizeDelta({250.0f, 100.0f});
    GameObject* viewport = GameObject::Create("Viewport", &list->transform());
    auto& view = viewport->AddComponent<RectTransform>();
    view.SetSizeDelta({250.0f, 100.0f});
    GameObject* content = GameObject::Create("Content", &viewport->transform());
    auto& contentRect = content->AddComponent<RectTransform>();
    contentRect.SetSizeDelta({600.0f, 100.0f});
    auto& layout = content->AddComponent<GridLayoutGroup>();
    layout.cellSize = {100.0f, 100.0f};
    layout.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    layout.constraintCount = 0;
    std::vector<LazyLoadVerticalManager*> entries;
    std::vector<GameObject*> pictures;
    for (int i = 0; i < 6; ++i) {
        GameObject* e = GameObject::Create("ITEM_" + std::to_string(i), &content->transform());
        e->AddComponent<RectTransform>().SetSizeDelta({100.0f, 100.0f});
        GameObject* picture = GameObject::Create("Picture", &e->transform());
        auto* manager = &e->AddComponent<LazyLoadVerticalManager>();
        // The entry switches its picture object and not itself, so the picture's active state is
        // the result read below.
        manager->listOfObjectForDisable.emplace_back(picture);
        entries.push_back(manager);
        pictures.push_back(picture);
    }
    auto& scroll = list->AddComponent<ScrollRect>();
    scroll.content = &contentRect;
    scroll.viewport = &view;
    scroll.vertical = false;
    scroll.SetHorizontalNormalizedPosition(0.0f);
    auto& grid = list->AddComponent<LazyLoadVerticalManager>();
    ASSERT_EQ(grid.numOfColumns, 0);
    // At position 0 the view covers 0 to 250. Entry 3 starts at 300 and is still shown, as with
    // the wide margin above; entry 4 at 400 is not.
    grid.ChangedPosition();
    std::vector<bool> shown;
    for (GameObject* picture : pictures) {
        shown.push_back(picture->activeSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false, false}));
}

} // namespace
