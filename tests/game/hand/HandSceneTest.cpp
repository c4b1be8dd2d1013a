/*
 * Runs a complete hand scene on a null render device and checks how designs are created, saved,
 * reopened and copied, and how taps steer the camera. Most tests share one fixture: they act
 * through the hand, menu or pointer input, step the runtime frame by frame, then inspect nails,
 * painter lists, files and captured log. Much of the state is static, such as SakaBase::sakaItem,
 * Parser::listSaveItem and GlobalVariables, so the tests that assemble a scene by hand call
 * ResetHandState before and after. One test draws the thumbnail with real GL and is skipped where
 * no EGL context can be made.
 */
#include "game/hand/HandScene.h"

#include "game/hand/WholeModelView.h"
#include "platform/io/PngCodec.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlDevice.h"
#include "platform/render/NullDevice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace hand_test;

// Members are built in the order they are declared: scene_ takes device_, and the two references
// point into scene_, so neither may move above what it depends on.
class HandSceneTest : public ::testing::Test {
protected:
    NullDevice device_;
    HandScene scene_{device_};
    LogCapture& log_ = scene_.log;
    std::array<NokatBase*, 5>& nails_ = scene_.nails;
};

// A digit at the front of the name decides first: 1ThumbEdgeNAIL_OBJ gives 1 although its parent
// is called ThumbFinger3_R. For toes the finger word in the parent's name counts, not its digits,
// so Leg_Toe_Ring02_R gives 4. When neither matches, the result is 6.
TEST(NokatBaseNames, NailNumbersComeFromTheHandNameOrTheToeParent) {
    struct Case {
        std::string name;
        std::string parent;
        std::int32_t number;
    };
    const Case cases[] = {{"1ThumbEdgeNAIL_OBJ", "ThumbFinger3_R", 1},
                          {"3MiddleEdgeNAIL_OBJ", "", 3},
                          {"5PinkyEdgeNAIL_OBJ", "", 5},
                          {"Mesh", "Leg_Toe_Index02_R", 2},
                          {"Mesh", "Leg_Toe_Ring02_R", 4},
                          {"Nail", "Finger", 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(NokatBase::NailNumberFor(c.name, c.parent), c.number) << c.name;
    }
    // The path joins the nail number and the design name with an underscore. Number 6, the result
    // for an unmatched nail, still yields an ordinary file name.
    EXPECT_EQ(NokatBase::PaintingFile(3, "12"), "Save/Textures/TexCrtanje3_12.png");
    EXPECT_EQ(NokatBase::GlitterFile(6, "7"), "Save/Textures/TexMaskaSljokice6_7.png");
}

TEST_F(HandSceneTest, NewHandDesignGetsTheFirstShapeAndSkinZero) {
    EXPECT_EQ(SakaBase::sakaItem->noktiShape, "New1");
    EXPECT_EQ(SakaBase::sakaItem->bojaKozeIndex, 0);
    // SetShape returns false when the requested shape is already shown, and true after a real
    // change, as the next test relies on.
    EXPECT_FALSE(scene_.hand->SetShape("New1"));
    EXPECT_TRUE(log_.Contains(LogType::Log, "Isti oblik nokta"));
    EXPECT_FALSE(scene_.hand->thumbCamera->enabled());
    // The painter's textures are the ones the nails show.
    for (std::size_t i = 0; i < nails_.size(); ++i) {
        // Pointers are compared, not pixels: the painter must hold the very texture object the
        // nail shows, or strokes would land on a texture nobody sees.
        EXPECT_EQ(nails_[i]->GetTexCrtanje(), scene_.painter->listTexture[i]) << i;
    }
}

TEST_F(HandSceneTest, ShapeChangeSwapsTheNailMeshAndItsShapeChild) {
    ASSERT_TRUE(scene_.hand->SetShape("New8"));
    const GameObject& nail = nails_[2]->gameObject();
    EXPECT_EQ(nail.GetComponent<MeshFilter>(), nullptr); // the nail object here has no filter
    const Transform& shapes = *nail.transform().GetChild(0);
    // The old shape is switched off and not destroyed, so Find has to return inactive children
    // too; its result is dereferenced without a check.
    EXPECT_FALSE(shapes.Find("New1")->gameObject().activeSelf());
    EXPECT_TRUE(shapes.Find("New8")->gameObject().activeSelf());
}

TEST_F(HandSceneTest, SaveWritesNumberedFilesAndReopeningShowsTheSamePixels) {
    // Nail indexes start at 0 but file numbers start at 1, so this painting is saved as
    // TexCrtanje2_2.png: nail 2 of design 2.
    nails_[1]->SetTexCrtanje(Filled(512, {200, 10, 10, 255}));
    nails_[2]->SetTexMaskaSljokice(Filled(256, {0, 0, 0, 180}));
    // An evenly filled picture looks the same after a vertical flip. One odd pixel in a corner
    // does not, so it shows whether the row order survives encoding and decoding.
    const Color32 corner{1, 2, 3, 255};
    nails_[2]->GetTexCrtanje()->data()[0] = corner; // bottom-left: the rows must stay upright
    scene_.RunSave();

    // The first save in this scene takes number 2; number 1 is the built-in design. The number
    // ties the XML, the textures and the thumbnail of one design together.
    EXPECT_TRUE(File::Exists(scene_.Data("Save/XML/SakaSave2.xml")));
    // Each of the five nails gets both files, even those this test did not touch. Paintings are
    // 512 pixels square and glitter masks 256; a painting of another size is refused when it is
    // loaded.
    for (int k = 1; k <= 5; ++k) {
        const auto paint = File::ReadAllBytes(scene_.Data(NokatBase::PaintingFile(k, "2")));
        const auto glitter = File::ReadAllBytes(scene_.Data(NokatBase::GlitterFile(k, "2")));
        // The reads return empty results on failure, so the test must stop here before they are
        // dereferenced below.
        ASSERT_TRUE(paint && glitter) << k;
        const auto paintImage = DecodePng(*paint);
        const auto glitterImage = DecodePng(*glitter);
        ASSERT_TRUE(paintImage && glitterImage) << k;
        EXPECT_EQ(paintImage->width, 512);
        EXPECT_EQ(paintImage->height, 512);
        EXPECT_EQ(glitterImage->width, 256);
        EXPECT_EQ(glitterImage->height, 256);
    }
    ASSERT_TRUE(Parser::listSaveItem && !Parser::listSaveItem->empty());
    // A new save is appended, so the last entry is the one just written. The shared pointer is
    // kept because the same entry is handed to LoadDesign further down.
    const std::shared_ptr<SaveItem> entry = Parser::listSaveItem->back();
    EXPECT_EQ(entry->indexName, 2);
    EXPECT_EQ(entry->userName.value_or(""), "save_2");

    const auto thumbBytes = File::ReadAllBytes(scene_.hand->ThumbnailPath(2));
    ASSERT_TRUE(thumbBytes);
    const auto thumb = DecodePng(*thumbBytes);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width, kWidth / 4);
    EXPECT_EQ(thumb->height, kHeight / 4);
    EXPECT_EQ(thumb->pixels[0], kThumbBackground); // the null device clears, draws nothing
    // The thumbnail camera is enabled only while it is needed, so it has to be off again once the
    // save is done.
    EXPECT_FALSE(scene_.hand->thumbCamera->enabled());
    EXPECT_TRUE(
        log_.Contains(LogType::Log, "CaptureScreenshot : " + scene_.hand->ThumbnailPath(2)));

    // The pixels are copied out before the nails are overwritten. Loading is then judged by
    // content, since the saved picture need not come back in the same texture object.
    const auto painted = PixelsOf(*nails_[1]->GetTexCrtanje());
    const auto cornered = PixelsOf(*nails_[2]->GetTexCrtanje());
    const auto glittered = PixelsOf(*nails_[2]->GetTexMaskaSljokice());
    // Blanking all nails first makes sure that a later match comes from the files and not from
    // pixels left over in memory.
    for (NokatBase* nail : nails_) {
        nail->SetTexCrtanje(Filled(512, kBlankPaint));
        nail->SetTexMaskaSljokice(Filled(256, kBlankGlitter));
    }
    scene_.hand->LoadDesign(entry);
    EXPECT_EQ(PixelsOf(*nails_[1]->GetTexCrtanje()), painted);
    EXPECT_EQ(PixelsOf(*nails_[2]->GetTexCrtanje()), cornered);
    EXPECT_EQ(nails_[2]->GetTexCrtanje()->data()[0], corner);
    EXPECT_EQ(PixelsOf(*nails_[2]->GetTexMaskaSljokice()), glittered);
    // The painter paints what the reopened nails show.
    EXPECT_EQ(scene_.painter->listTexture[1], nails_[1]->GetTexCrtanje());

    // Saving after a design was reopened takes the next free number, 3, and does not overwrite
    // design 2.
    scene_.RunSave();
    EXPECT_TRUE(File::Exists(scene_.Data("Save/XML/SakaSave3.xml")));
    EXPECT_TRUE(File::Exists(scene_.hand->ThumbnailPath(3)));
}

TEST_F(HandSceneTest, CopyGivesTheTargetDuplicatesAndLeavesTheSourceItsOwn) {
    nails_[1]->SetTexCrtanje(Filled(512, {9, 99, 199, 255}));
    const auto source = nails_[1]->GetTexCrtanje();
    // CopyFromTo counts nails from 1, so this copies nails_[1] to nails_[3].
    scene_.hand->CopyFromTo(2, 4);
    const auto copied = nails_[3]->GetTexCrtanje();
    ASSERT_NE(copied, nullptr);
    // Equal pixels in two separate textures: if both nails shared one object, painting either
    // would change the other.
    EXPECT_NE(copied, source);
    EXPECT_EQ(PixelsOf(*copied), PixelsOf(*source));
    EXPECT_EQ(nails_[1]->GetTexCrtanje(), source);
    EXPECT_EQ(scene_.painter->listTexture[3], copied);
    // The replaced textures are let go at the end of the frame.
    EXPECT_NE(nails_[3]->oldNokatItemTexFarbanje, nullptr);
    scene_.runtime.Step();
    EXPECT_EQ(nails_[3]->oldNokatItemTexFarbanje, nullptr);
}

// The two failures are treated differently. A file that does not exist is logged as a plain
// message and the nail keeps its textures; a file that exists but cannot be used is logged as an
// error and the painting becomes blank.
TEST_F(HandSceneTest, AMissingTextureLeavesTheNailAsItWasAndABadOneBlank) {
    const auto before = nails_[0]->GetTexCrtanje();
    const auto beforeGlitter = nails_[0]->GetTexMaskaSljokice();
    nails_[0]->LoadTexture("5");
    EXPECT_TRUE(log_.Contains(LogType::Log, "Ne postoji fajl na putanji : " +
                                                scene_.Data(NokatBase::PaintingFile(1, "5"))));
    EXPECT_TRUE(log_.Contains(LogType::Log, "Ne postoji fajl na putanji : " +
                                                scene_.Data(NokatBase::GlitterFile(1, "5"))));
    EXPECT_EQ(nails_[0]->GetTexCrtanje(), before);
    EXPECT_EQ(nails_[0]->GetTexMaskaSljokice(), beforeGlitter);

    // The first entry is not a PNG at all; the other two are valid PNGs of the wrong size, which
    // are refused and not scaled. Each reason is only the start of the expected text, so decoder
    // details may follow it.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {{"no picture", std::vector<std::uint8_t>(40, 'x'), "not a readable PNG: "},
                 {"too large", Filled(1024, {9, 9, 9, 255})->EncodeToPNG(),
                  "it is 1024 x 1024 pixels, not 512 x 512"},
                 {"one pixel", Filled(1, {9, 9, 9, 255})->EncodeToPNG(),
                  "it is 1 x 1 pixels, not 512 x 512"}};
    for (const auto& c : cases) {
        const std::string path = scene_.Data(NokatBase::PaintingFile(1, "6"));
        File::WriteAllBytesAtomic(path, c.bytes);
        // Cleared on each round so that entry 0 below belongs to the present case.
        log_.Clear();
        nails_[0]->LoadTexture("6");
        // No glitter file was written for design 6 either, but a missing file is logged at the
        // plain level, so the painting's error is the only one counted here.
        ASSERT_EQ(log_.Messages(LogType::Error).size(), 1u) << c.what;
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the message begins with this text.
        EXPECT_EQ(log_.Messages(LogType::Error)[0].rfind(
                      "Nail texture " + path + " is left blank: " + c.reason, 0),
                  0u)
            << log_.Messages(LogType::Error)[0];
        // Blank at the size the painter and every later save expect.
        const auto tex = nails_[0]->GetTexCrtanje();
        EXPECT_EQ(tex->width(), 512) << c.what;
        EXPECT_EQ(tex->height(), 512) << c.what;
        EXPECT_EQ(tex->data()[0], kBlankPaint) << c.what;
    }
}

TEST_F(HandSceneTest, ADesignThatCannotBeReadChangesNothing) {
    // Both pointers are kept to show that a failed load replaces neither the current design nor a
    // nail texture, not even with equal copies.
    const auto designBefore = SakaBase::sakaItem;
    const auto textureBefore = nails_[0]->GetTexCrtanje();
    File::WriteAllTextAtomic(scene_.Data("Save/XML/SakaSave4.xml"), "<broken");
    auto save = std::make_shared<SaveItem>();
    save->indexName = 4;
    scene_.hand->LoadDesign(save);
    EXPECT_EQ(SakaBase::sakaItem, designBefore);
    EXPECT_TRUE(save->unreadable); // the gallery shows it as damaged
    save->indexName = 9;           // no file at all
    // The same entry is used again and is already marked unreadable, so the missing file is
    // recognised by its log line.
    scene_.hand->LoadDesign(save);
    EXPECT_TRUE(HasPrefix(log_, LogType::Error,
                          "LoadDesign: cannot read " + scene_.Data("Save/XML/SakaSave9.xml")));
    EXPECT_EQ(SakaBase::sakaItem, designBefore);
    EXPECT_EQ(nails_[0]->GetTexCrtanje(), textureBefore);
}

TEST_F(HandSceneTest, AThumbnailThatCannotBeWrittenKeepsTheSavedDesign) {
    // Only the thumbnail path points to a folder that does not exist. The XML and the textures
    // still go to the normal data folder, so the thumbnail is the single step that fails.
    scene_.hand->dataPathScreenshoot = scene_.Data("no-such-folder");
    scene_.RunSave();
    EXPECT_TRUE(File::Exists(scene_.Data("Save/XML/SakaSave2.xml")));
    EXPECT_TRUE(File::Exists(scene_.Data(NokatBase::PaintingFile(5, "2"))));
    EXPECT_TRUE(HasPrefix(log_, LogType::Error,
                          "SaveDesign: the thumbnail could not be written; the design is saved "
                          "without one"));
    // The failure path must switch the thumbnail camera off just as a successful save does.
    EXPECT_FALSE(scene_.hand->thumbCamera->enabled());
    scene_.runtime.Step(); // the game goes on
}

// The built-in designs come from the read-only asset folder, a file at a time, frames later;
// the painter's lists follow once every nail has its textures.
TEST_F(HandSceneTest, BuiltInDesignArrivesOverFramesAndThePainterFollows) {
    TempDir assets;
    Application::SetAssetsPath(assets.Path().string());
    File::CreateDirectory((assets / "StreamingAssets/Save/Textures").string());
    const Color32 red{250, 0, 0, 255};
    const Color32 sparkle{0, 0, 0, 77};
    for (int k = 1; k <= 5; ++k) {
        File::WriteAllBytesAtomic((assets / "StreamingAssets" / NokatBase::PaintingFile(k, "1")),
                                  Filled(512, red)->EncodeToPNG());
        if (k != 5) { // the little finger's glitter mask is missing
            File::WriteAllBytesAtomic((assets / "StreamingAssets" / NokatBase::GlitterFile(k, "1")),
                                      Filled(256, sparkle)->EncodeToPNG());
        }
    }
    // Remembered so that the check below can tell whether a missing mask leaves the very same
    // texture on the nail.
    const auto littleGlitter = nails_[4]->GetTexMaskaSljokice();
    scene_.hand->LoadTextureNokti(1);
    // This line is logged during the call itself, before any frame has run.
    EXPECT_TRUE(log_.Contains(LogType::Log, "Vec smo pozvali korutinu zabog mrtvog androida!!!"));
    // Frame by frame: which frame each of the ring finger's two files arrived in.
    int paintFrame = 0;
    int glitterFrame = 0;
    // The textures are looked at before each step, and the loop ends with the round in which the
    // ring finger's glitter is seen. The limit of 10 keeps a load that never finishes from looping
    // forever.
    for (int frame = 0; frame <= 10 && glitterFrame == 0; ++frame) {
        if (paintFrame == 0 && nails_[3]->GetTexCrtanje()->data()[0] == red) {
            paintFrame = frame;
        }
        if (nails_[3]->GetTexMaskaSljokice()->data()[0] == sparkle) {
            glitterFrame = frame;
        }
        scene_.runtime.Step();
    }
    EXPECT_GT(paintFrame, 0);            // not at once
    EXPECT_GT(glitterFrame, paintFrame); // one after the other
    // Together with the last step inside the loop this gives two more frames, enough for the
    // little finger's painting and its missing mask.
    scene_.runtime.Step();
    EXPECT_EQ(nails_[4]->GetTexMaskaSljokice(), littleGlitter);
    EXPECT_TRUE(HasPrefix(log_, LogType::Log, "--------------------------- cannot read file: "));
    EXPECT_TRUE(log_.Contains(
        LogType::Log,
        "url = file://" + (assets / "StreamingAssets" / NokatBase::GlitterFile(5, "1")).string()));
    for (std::size_t i = 0; i < nails_.size(); ++i) {
        EXPECT_EQ(scene_.painter->listTexture[i], nails_[i]->GetTexCrtanje()) << i;
    }
    // The path is static and the temporary folder goes away at the end of this test, so later
    // tests must not inherit it.
    Application::SetAssetsPath("");
}

TEST_F(HandSceneTest, MiddleFingerTapZoomsTheRigToItsNail) {
    // Bare objects are enough here, since the test only watches which list is switched on: the
    // zoom buttons show in a close-up, the copy buttons in the whole view.
    scene_.menu->zoomBtns.push_back(GameObject::Create("ZoomBtn"));
    scene_.menu->copyBtns.push_back(GameObject::Create("CopyBtn"));
    scene_.Tap(scene_.ScreenPointOfFinger(3));
    AnimationSaka& camera = *scene_.camera;
    EXPECT_EQ(camera.Target(), 3);
    EXPECT_FALSE(scene_.menu->zoomedOut);
    EXPECT_TRUE(scene_.menu->zoomBtns[0]->activeSelf());
    EXPECT_FALSE(scene_.menu->copyBtns[0]->activeSelf());
    // Choosing a finger also hands its painting to the painter, again as the same object, so
    // strokes go to the nail in view.
    EXPECT_EQ(scene_.painter->teksturaFarbe, nails_[2]->GetTexCrtanje());
    const Vector3 destination{-0.568215f, 1.287473f, -10.95169f};
    EXPECT_LT(Vector3::Distance(camera.target(), destination), 1e-4f);
    EXPECT_FLOAT_EQ(camera.targetAngle(), 360.0f);
    // Only the chosen nail's collider stays on.
    EXPECT_TRUE(nails_[2]
                    ->transform()
                    .GetChild(0)
                    ->Find("New8")
                    ->gameObject()
                    .GetComponent<BoxCollider>()
                    ->enabled());
    EXPECT_FALSE(nails_[1]
                     ->transform()
                     .GetChild(0)
                     ->Find("New8")
                     ->gameObject()
                     .GetComponent<BoxCollider>()
                     ->enabled());
    // The move is applied to the camera's parent, so the rig's position is followed and not the
    // camera's own.
    Transform* rig = camera.transform().parent();
    int frames = 0;
    // At 60 frames a second, 2000 frames are about 33 seconds. Reaching that count means the rig
    // never arrived, which the check after the loop reports.
    while (Vector3::Distance(rig->position(), destination) > 0.01f && frames < 2000) {
        scene_.runtime.Step(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_LT(frames, 2000);
    const Vector3 arrived = rig->position();
    scene_.runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(rig->position(), arrived); // the move has ended

    // Cleared so that a line logged by the first zoom cannot be taken for a new one below.
    log_.Clear();
    scene_.Tap(scene_.ScreenPointOfFinger(2)); // zoomed in: taps select nothing
    EXPECT_EQ(camera.Target(), 3);
    // Setting the target that is already chosen must do nothing; the absent log line is the sign
    // that no new move began.
    camera.SetTarget(3);
    EXPECT_FALSE(HasPrefix(log_, LogType::Log, "Ste value : "));
    Camera& eye = *camera.GetComponent<Camera>();
    // The value must lie above the whole-hand view of 27, or there would be nothing to narrow on
    // the way back.
    eye.fieldOfView = 40.0f; // as after a zoom to a wide nail shape
    scene_.menu->ZoomOut();
    EXPECT_EQ(camera.Target(), 0);
    EXPECT_TRUE(scene_.menu->zoomedOut);
    EXPECT_FALSE(scene_.menu->zoomBtns[0]->activeSelf());
    EXPECT_FLOAT_EQ(camera.targetFieldOfView(), 27.0f);
    EXPECT_FLOAT_EQ(camera.targetAngle(), 360.0f);
    // The hand's collider is off while the camera moves; the view only narrows.
    const BoxCollider* handCollider = GameObject::Find("femaleHand")->GetComponent<BoxCollider>();
    float fov = eye.fieldOfView;
    EXPECT_FALSE(handCollider->enabled());
    // The collider coming back on marks the end of the move, so it ends the loop. By then the view
    // must have shrunk from 40 to within half a degree of 27, without widening in any frame.
    for (int i = 0; i < 3000 && !handCollider->enabled(); ++i) {
        scene_.runtime.Step(1.0f / 60.0f);
        EXPECT_LE(eye.fieldOfView, fov);
        fov = eye.fieldOfView;
    }
    EXPECT_LT(eye.fieldOfView, 27.5f);
    EXPECT_TRUE(handCollider->enabled());
}

// The scene holds both models; the component of the one not in use removes the other's extra
// objects and does nothing else.
TEST(SakaBaseModels, TheUnusedModelRemovesItsObjects) {
    LogCapture log;
    ResetHandState();
    // Set before the component is added, because inUse is asked for right after AddComponent.
    GlobalVariables::isModelNail = false; // the foot is in use
    Runtime runtime;
    runtime.CreateScene("FARBANJE scena", 1);
    GameObject* handRoot = GameObject::Create("3DHand");
    GameObject* rig = GameObject::Create("GlavnaKamera holder");
    GameObject* handCamera = GameObject::Create("Main Camera", &rig->transform());
    GameObject::Create("NextNail");
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* ombre = GameObject::Create("OmbreMenu", &canvas->transform());
    // Both objects share a parent, so the test can tell that only the nail one is removed and its
    // foot counterpart stays.
    GameObject::Create("BackNail", &ombre->transform());
    GameObject::Create("BackFoot", &ombre->transform());
    GameObject* hand = GameObject::Create("femaleHand", &handRoot->transform());
    SakaBase& handComponent = hand->AddComponent<SakaBase>();
    EXPECT_FALSE(handComponent.inUse());
    // The component is destroyed during the step below, after which handComponent must not be
    // used. The ObjectRef turns false instead of dangling.
    const ObjectRef<SakaBase> handModel(&handComponent);
    runtime.Step();
    EXPECT_FALSE(handModel); // gone with the hand model it sat on
    EXPECT_EQ(GameObject::Find("3DHand"), nullptr);
    EXPECT_EQ(GameObject::Find("NextNail"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/OmbreMenu/BackNail"), nullptr);
    EXPECT_NE(GameObject::Find("Canvas/OmbreMenu/BackFoot"), nullptr);
    // This camera is only deactivated, not destroyed, so its pointer is still valid after the
    // step.
    EXPECT_FALSE(handCamera->activeSelf());
    ResetHandState();
}

// Target 0 is the whole-hand view. A finger is chosen only when press and release hit the same
// one, no interface control has claimed the click and the mode allows it; each part breaks one of
// these conditions.
TEST_F(HandSceneTest, TapsOnInterfaceOrAcrossFingersSelectNothing) {
    GlobalVariables::clickedOnGUI = true;
    scene_.Tap(scene_.ScreenPointOfFinger(3));
    EXPECT_EQ(scene_.camera->Target(), 0);
    GlobalVariables::clickedOnGUI = false;
    scene_.Press(scene_.ScreenPointOfFinger(1));
    scene_.Release(scene_.ScreenPointOfFinger(2));
    EXPECT_EQ(scene_.camera->Target(), 0);
    GlobalVariables::nailMode = GlobalEnum::NailMode::SkinColor;
    scene_.Tap(scene_.ScreenPointOfFinger(3));
    EXPECT_EQ(scene_.camera->Target(), 0);
}

// A click shorter than a frame arrives as a press and a release in the same frame.
TEST_F(HandSceneTest, AClickWithinOneFrameSelectsTheFinger) {
    const Vector3 at = scene_.ScreenPointOfFinger(4);
    RawInput::SetPointerPosition({at.x, at.y});
    RawInput::PressButton(0);
    RawInput::ReleaseButton(0);
    scene_.runtime.Step();
    EXPECT_EQ(scene_.camera->Target(), 4);
}

// A finger's close-up keeps its nail shape's view on a wide screen and opens up on a tall one,
// so the nail does not run off the screen's sides.
TEST_F(HandSceneTest, AFingerCloseUpOpensUpOnATallScreen) {
    AnimationSaka& camera = *scene_.camera;
    Camera& eye = *camera.GetComponent<Camera>();
    const float shapeView = ParserPlacement::getFieldOfView(SakaBase::sakaItem->noktiShape);
    for (const float aspect : {16.0f / 9.0f, 9.0f / 16.0f}) {
        SCOPED_TRACE(aspect);
        eye.SetAspect(aspect);
        // A repeated target is ignored, so without this detour through 0 the second aspect would
        // keep the view computed for the first.
        camera.SetTarget(0);
        camera.SetTarget(1);
        const float fov = camera.targetFieldOfView();
        // Converts the vertical view angle into the horizontal one. For example, 27 degrees at an
        // aspect of 0.5625 gives 2 * atan(0.240 * 0.5625), about 15.4 degrees across.
        const float across =
            2.0f * std::atan(std::tan(fov * 0.5f * Mathf::Deg2Rad) * aspect) * Mathf::Rad2Deg;
        EXPECT_GE(fov, shapeView);
        EXPECT_GE(across, WholeModelView::kFingerWidthDegrees - 0.01f);
        // On the wide screen the shape's own view must come through unchanged, not merely be wide
        // enough.
        if (aspect > 1.0f) {
            EXPECT_FLOAT_EQ(fov, shapeView);
        }
    }
    eye.ResetAspect();
}

TEST_F(HandSceneTest, ZoomInLastFingerFallsBackToTheIndexFinger) {
    // Here -1 stands for no finger pressed so far, and the menu then zooms to finger 2. The field
    // is static, so it is set to 1 again at the end.
    ParserPlacement::lastPrstPresed = -1;
    scene_.menu->ZoomInLastPrst();
    EXPECT_EQ(scene_.camera->Target(), 2);
    EXPECT_FALSE(scene_.menu->zoomedOut);
    ParserPlacement::lastPrstPresed = 1;
}

// The thumbnail drawn for real (headless GL): the thumbnail camera's view of the model, at a
// quarter of the screen size, upright.
TEST(SaveDesignGl, ThumbnailShowsTheModel) {
    std::string error;
    const auto context = EglContext::Create(&error);
    // A machine without headless GL skips the test. Once a context exists, failing to create the
    // device is a real failure.
    if (!context) {
        GTEST_SKIP() << error;
    }
    Application::SetAssetsPath(NA_ASSET_DIR);
    const auto device = GlDevice::Create({}, &error);
    ASSERT_NE(device, nullptr) << error;
    {
        // The inner block destroys the scene while the device and the context it draws with still
        // exist.
        HandScene scene(*device);
        scene.RunSave();
        const auto bytes = File::ReadAllBytes(scene.hand->ThumbnailPath(2));
        ASSERT_TRUE(bytes);
        const auto thumb = DecodePng(*bytes);
        ASSERT_TRUE(thumb);
        ASSERT_EQ(thumb->width, kWidth / 4);
        ASSERT_EQ(thumb->height, kHeight / 4);
        const auto at = [&](int x, int y) {
            return thumb->pixels[static_cast<std::size_t>(x + y * thumb->width)];
        };
        // The skin square in the tint of skin colour 0, which the first run applied.
        const Color32 tint = ParserPlacement::getSakaColor(0);
        // An eighth of the screen size is the middle of a picture that is a quarter of it. The
        // tolerance of 1 allows for rounding in the colour arithmetic.
        const Color32 centre = at(kWidth / 8, kHeight / 8);
        EXPECT_NEAR(centre.r, tint.r, 1);
        EXPECT_NEAR(centre.g, tint.g, 1);
        EXPECT_NEAR(centre.b, tint.b, 1);
        EXPECT_NE(centre, kThumbBackground);
        // Two opposite corners, one pixel in from the edges, must show the background, so the
        // model does not simply fill the whole picture.
        EXPECT_EQ(at(1, 1), kThumbBackground);
        EXPECT_EQ(at(kWidth / 4 - 2, kHeight / 4 - 2), kThumbBackground);
    }
    Application::SetAssetsPath("");
}

// The foot camera with its rig and a toe; its move is timed, not driven by distance.
TEST(AnimationSakaFoot, MoveToAToeLastsTwoSecondsAndToTheWholeFootOne) {
    LogCapture log;
    ResetHandState();
    GlobalVariables::isModelNail = false;
    Runtime runtime;
    runtime.CreateScene("FARBANJE scena", 1);
    GameObject* foot = GameObject::Create("Foot02");
    GameObject::Create("LookAt", &foot->transform());
    // The ring toe is number 4, which is why the loop below uses 4 as its close-up target.
    GameObject* toe = GameObject::Create("Leg_Toe_Ring02_R");
    toe->transform().SetPosition({1, 0, 0});
    GameObject::Create("Mesh", &toe->transform());
    GameObject* rig = GameObject::Create("HolderCamera");
    GameObject* cameraObject = GameObject::Create("SceneCamera", &rig->transform());
    cameraObject->AddComponent<Camera>();
    AnimationSaka& camera = cameraObject->AddComponent<AnimationSaka>();
    EXPECT_EQ(GlobalVariables::GetAnimationSaka(), &camera);
    // Frames of 1/8 s add up exactly, so the steps can be counted: the rig moves in every step
    // but the first (curve(0)) and in none after the end.
    constexpr float kFrame = 0.125f;
    for (const std::int32_t target : {4, 0}) {
        camera.SetTarget(target);
        int moved = 0;
        // 40 frames of 0.125 s make 5 seconds, well past the longer move, so any movement after
        // its end would be counted too.
        for (int i = 0; i < 40; ++i) {
            const Vector3 before = rig->transform().localPosition();
            runtime.Step(kFrame);
            if (Vector3::Distance(before, rig->transform().localPosition()) > 0.0f) {
                ++moved;
            }
        }
        const float seconds = target == 4 ? 2.0f : 1.0f;
        EXPECT_FLOAT_EQ(camera.endTime, seconds);
        // For the toe 2 / 0.125 is 16 steps, less the first one that stands still, so 15 moves;
        // for the whole foot 8 less 1 is 7.
        EXPECT_EQ(moved, static_cast<int>(seconds / kFrame) - 1) << target;
    }
    ResetHandState();
}

} // namespace
