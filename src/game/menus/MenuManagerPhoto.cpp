// The menu manager's photo screen: poses, backgrounds, the flash and the capture of a square
// photo without the interface but with the watermark, and handing it to the host.
#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/hand/AnimationSaka.h"
#include "game/menus/ApplicationManager.h"
#include "game/menus/Blic.h"
#include "game/menus/DesignPanels.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/SoundManager.h"
#include "game/services/AndroidExtension.h"
#include "platform/anim/Animator.h"
#include "platform/host/Host.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ResourceTextures.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace {

// Object name by which HideInterfaceForPhoto finds the watermark, so it must match the scene
// letter for letter.
constexpr std::string_view kWatermark = "WatherMark";
// The watermark spans this share of the photo's width, centred, this share above its bottom.
constexpr float kWatermarkWidth = 0.4f;
constexpr float kWatermarkBottom = 0.06f;
// PNG compression of the photo: quick rather than smallest, the photo is rewritten every time.
constexpr int kPhotoCompression = 1;

// The camera is expected on the same object as the AnimationSaka component; without either the
// result is null and the watermark is not placed.
Camera* ModelCamera() {
    AnimationSaka* rig = GlobalVariables::GetAnimationSaka();
    return rig != nullptr ? rig->GetComponent<Camera>() : nullptr;
}

// Lays the watermark in front of the model's camera, just past its near plane, over the lower
// middle of the photo's square, facing the camera.
void PlaceWatermark(GameObject& mark, const Camera& camera, PhotoScreen::Square square) {
    auto* sprite = mark.GetComponent<SpriteRenderer>();
    // The sprite's width is a divisor further down, for the height and for the scale, so a sprite
    // of zero width is turned away here.
    if (sprite == nullptr || !sprite->sprite || sprite->sprite->rect.width <= 0.0f) {
        Debug::LogWarning("CreatePhotoForShare: the watermark has no sprite");
        return;
    }
    const Sprite& picture = *sprite->sprite;
    // Twice the near distance keeps the mark inside the visible range yet close to the camera: a
    // near plane at 0.1 gives a depth of 0.2.
    const float depth = camera.nearClipPlane * 2.0f;
    const float side = static_cast<float>(square.size);
    // Half of the width left over goes to each side. In a square of 1000 pixels starting at x =
    // 200, left is 200 + 1000 * 0.6 / 2 = 500 and right is 900.
    const float left = static_cast<float>(square.x) + side * (1.0f - kWatermarkWidth) / 2.0f;
    const float right = left + side * kWatermarkWidth;
    const float height = side * kWatermarkWidth * picture.rect.height / picture.rect.width;
    // The bottom share is measured to the mark's lower edge, so half its height is added to reach
    // the centre. In the same square a 400 by 100 sprite is 100 high, and its centre lies 60 + 50
    // = 110 pixels above the square's bottom.
    const float middleY = static_cast<float>(square.y) + side * kWatermarkBottom + height / 2.0f;
    const Vector3 a = camera.ScreenToWorldPoint({left, middleY, depth});
    const Vector3 b = camera.ScreenToWorldPoint({right, middleY, depth});
    // Both points lie at the same depth and height on the screen, so their distance is the width
    // the mark must have in the world there.
    const float worldWidth = Vector3::Distance(a, b);
    const float spriteWidth = picture.rect.width / picture.pixelsPerUnit;
    Transform& t = mark.transform();
    t.SetPositionAndRotation((a + b) * 0.5f, camera.transform().rotation());
    // The sprite's own width in world units is its pixels divided by pixelsPerUnit. With 200
    // pixels at 100 per unit it is 2 units wide, so a wanted width of 0.1 gives a scale of 0.05.
    const float scale = worldWidth / spriteWidth;
    t.SetLocalScale({scale, scale, scale});
}

void SetRendererEnabled(GameObject* go, bool enabled) {
    if (auto* sprite = go != nullptr ? go->GetComponent<SpriteRenderer>() : nullptr) {
        sprite->SetEnabled(enabled);
    }
}

void SetCameraEnabled(std::string_view name, bool enabled) {
    GameObject* go = GameObject::Find(name);
    if (auto* camera = go != nullptr ? go->GetComponent<Camera>() : nullptr) {
        camera->SetEnabled(enabled);
    }
}

::Light* KeyLight() {
    // Looked up by name on every call rather than kept, since the light belongs to the scene and
    // may be gone by the next one.
    GameObject* go = GameObject::Find("Directional light");
    return go != nullptr ? go->GetComponent<::Light>() : nullptr;
}

// The light the lit shaders read: the key light's colour and intensity and the renderer's
// ambient and rim.
PhotoScreen::Light CurrentLight() {
    // A missing key light or renderer leaves its part of the result at the defaults of
    // PhotoScreen::Light.
    PhotoScreen::Light light;
    if (const ::Light* key = KeyLight()) {
        light.key = key->color;
        light.keyIntensity = key->intensity;
    }
    if (const SceneRenderer* renderer = SceneRenderer::Current()) {
        light.ambientSky = renderer->ambientSky;
        light.ambientGround = renderer->ambientGround;
        light.rimTint = renderer->rimTint;
    }
    return light;
}

// Counterpart of CurrentLight: it writes back the same five values, so a value added to one must
// be added to the other or it would not be restored after the photo screen.
void ApplyLight(const PhotoScreen::Light& light) {
    if (::Light* key = KeyLight()) {
        key->color = light.key;
        key->intensity = light.keyIntensity;
    }
    if (SceneRenderer* renderer = SceneRenderer::Current()) {
        renderer->ambientSky = light.ambientSky;
        renderer->ambientGround = light.ambientGround;
        renderer->rimTint = light.rimTint;
    }
}

// Closes every panel the editing modes open; DesignPanels::OpenForMode brings them back.
void CloseModePanels() {
    ApplicationManager* app = SC::applicationManager.get();
    DesignPanels* panels = app != nullptr ? app->designPanels.get() : nullptr;
    if (panels == nullptr) {
        return;
    }
    // Panels are named one by one, so a new editing panel has to be added here too or it stays
    // open over the photo.
    for (const ObjectRef<Animator>& panel :
         {panels->skinColorMenu, panels->nailMenu, panels->coloringMenu, panels->coloringBottle,
          panels->stencilStrip, panels->ombreMenu, panels->ombreBottle, panels->tattooMenu}) {
        if (panel) {
            panel->SetBool("IsOpen", false);
        }
    }
}

// No record of the closed panels is needed, because OpenForMode picks the ones to open by itself.
void ReopenModePanels() {
    ApplicationManager* app = SC::applicationManager.get();
    if (DesignPanels* panels = app != nullptr ? app->designPanels.get() : nullptr) {
        panels->OpenForMode();
    }
}

} // namespace

// One fixed file holds the latest photo. Each capture replaces it, and saving and sharing both
// hand over this path.
std::string MenuManager::PhotoPath() {
    return Application::persistentDataPath() + "/SaveForShare.png";
}

// ---------------------------------------------------------------- the screen

bool MenuManager::PhotoScreenOpen() const {
    return photoMenu && photoMenu->IsOpen();
}

void MenuManager::ShowPhotoScreen() {
    // A second run while the screen is open would take the background's light for the editor's and
    // clear the list of hidden objects, so neither could be restored on closing.
    if (!photoMenu || PhotoScreenOpen()) {
        return;
    }
    // The photo shows the whole model, with no editor panel or list over it.
    if (AnimationSaka* camera = GlobalVariables::GetAnimationSaka();
        camera != nullptr && camera->Target() != 0) {
        ZoomOut();
    }
    CloseScroll();
    CloseModePanels();
    hiddenByPhoto_.clear();
    // Taken before any background can change the light. A held value also tells SetBackground that
    // the photo screen is in use.
    editorLight_ = CurrentLight();
    for (const ObjectRef<GameObject>& object : photoHiddenObjects) {
        // Only objects that were active are hidden and remembered, so closing the screen does not
        // reveal ones the editor had already switched off.
        if (object && object->activeSelf()) {
            object->SetActive(false);
            hiddenByPhoto_.push_back(object);
        }
    }
    // Opened directly and not through ShowMenu, so currentMenu and the history still describe the
    // editor beneath.
    photoMenu->gameObject().SetActive(true);
    photoMenu->SetIsOpen(true);
}

// The result says whether the back key has been used up: true stops ShowPreviousMenu, false lets
// it go on to the history.
bool MenuManager::ClosePhotoScreen() {
    if (!PhotoScreenOpen()) {
        return false;
    }
    // The capture restores the interface itself; the screen stays until it has.
    if (PhotoCaptureRunning()) {
        // The press counts as handled although nothing closes, so the panels beneath do not react
        // to it during a capture.
        return true;
    }
    photoMenu->SetIsOpen(false);
    CloseMenu(shareImageMenu.get());
    // An object may have been destroyed since it was hidden, so each reference is checked before
    // it is shown again.
    for (const ObjectRef<GameObject>& object : hiddenByPhoto_) {
        if (object) {
            object->SetActive(true);
        }
    }
    hiddenByPhoto_.clear();
    RestoreEditorLight();
    // The editor goes on at the whole view; the pose went with it, so any pose may be chosen
    // again next time.
    if (AnimationSaka* camera = GlobalVariables::GetAnimationSaka();
        camera != nullptr && camera->Target() != 0) {
        ZoomOut();
    }
    lastPoza.clear();
    ReopenModePanels();
    return true;
}

// ---------------------------------------------------------------- picker

void MenuManager::ShowPosesBtns() {
    // posesClicked remembers whether the poses are showing. The first press fires "Poses", the
    // second fires "Open" and puts the strip back.
    if (posesAnim) {
        posesAnim->SetTrigger(posesClicked ? "Open" : "Poses");
    }
    posesClicked = !posesClicked;
    // Only one of the two pickers can be showing. Clearing the other flag makes its next press
    // open it instead of taking it for already open.
    backgorundClicked = false;
}

void MenuManager::ShowBackgroundsBtns() {
    if (posesAnim) {
        posesAnim->SetTrigger(backgorundClicked ? "Open" : "Background");
    }
    backgorundClicked = !backgorundClicked;
    posesClicked = false;
}

void MenuManager::SetPose(GameObject* pose) {
    if (pose == nullptr) {
        return;
    }
    // Pressing the same pose twice has no effect until ClosePhotoScreen clears lastPoza.
    if (lastPoza == pose->name) {
        Debug::Log("Ista Poza");
        return;
    }
    // Recorded before the pose is looked up, so a name that has no pose still replaces the last
    // one.
    lastPoza = pose->name;
    const std::optional<PhotoScreen::Pose> chosen = PhotoScreen::PoseFor(pose->name);
    if (!chosen) {
        return;
    }
    // The hand takes a pose by an animation trigger, whereas the foot stays still and the camera
    // moves to another target. That is why closing the screen may have to zoom out.
    if (GlobalVariables::isModelNail) {
        GameObject* hand = GameObject::Find("3DHand");
        if (auto* animator = hand != nullptr ? hand->GetComponent<Animator>() : nullptr) {
            animator->SetTrigger(chosen->handTrigger);
        }
    } else if (AnimationSaka* camera = GlobalVariables::GetAnimationSaka()) {
        camera->SetTarget(chosen->footTarget);
    }
}

// A null object is looked up under an empty name, so BackgroundFor decides what it stands for.
void MenuManager::SetBackground(GameObject* back) {
    const PhotoScreen::Background chosen =
        PhotoScreen::BackgroundFor(back != nullptr ? back->name : std::string());
    GameObject* sphere = GameObject::Find("WorldSphere");
    auto* renderer = sphere != nullptr ? sphere->GetComponent<MeshRenderer>() : nullptr;
    std::shared_ptr<Material> material = renderer != nullptr ? renderer->material() : nullptr;
    if (!material) {
        Debug::LogWarning("SetBackground: no \"WorldSphere\" material");
        return;
    }
    // A background without a texture name keeps the present texture and changes only the colour. A
    // texture that fails to load is logged, and the colour and light are still applied.
    if (!chosen.texture.empty()) {
        if (auto texture = Resources::Load<Texture2D>(chosen.texture)) {
            material->SetTexture("_node_2", std::move(texture));
        } else {
            Debug::LogWarning("SetBackground: no texture " + chosen.texture);
        }
    }
    material->SetColor("_node_41", Color(chosen.colour));
    // On the photo screen the model takes the background's light; closing the screen gives the
    // editor's back.
    if (editorLight_) {
        // With no editor light held the photo screen is closed, and a background then leaves the
        // lighting alone because nothing would restore it.
        ApplyLight(chosen.light);
    }
}

// The renderer outlives the scene, so the editor's light goes back whenever the screen ends,
// also when the scene goes while it is open.
void MenuManager::RestoreEditorLight() {
    // Resetting the held light makes a repeated call harmless, so ClosePhotoScreen and OnDisable
    // can both call this.
    if (editorLight_) {
        ApplyLight(*editorLight_);
        editorLight_.reset();
    }
}

// ---------------------------------------------------------------- the photo

void MenuManager::CreatePhoto() {
    if (PhotoCaptureRunning()) {
        Debug::Log("CreatePhoto: a photo is being taken");
        return;
    }
    GameObject* flash = GameObject::Find("Blic");
    // When the scene has a Blic, the shot is handed over to it and no capture is started here.
    // Without one the shutter sound is played and the capture starts directly.
    if (Blic* blic = flash != nullptr ? flash->GetComponent<Blic>() : nullptr) {
        blic->opaliBlic();
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayShutter();
    }
    StartPhotoCapture();
}

// Returns false when a capture is already running. Two at once would share canvasesHiddenByPhoto_,
// and the second would clear the list the first still needs to bring the interface back.
bool MenuManager::StartPhotoCapture() {
    if (PhotoCaptureRunning()) {
        return false;
    }
    photoTask_ = StartCoroutine("CreatePhotoForShare", CreatePhotoForShare());
    return true;
}

// Called in pairs: true before the photographed frame, false after it. The canvases switched off
// by the first call are listed so that the second switches on exactly those that still exist.
void MenuManager::HideInterfaceForPhoto(bool hide) {
    SetCameraEnabled("CanvasCamera", !hide);
    GameObject* mark = GameObject::Find(kWatermark);
    if (hide) {
        canvasesHiddenByPhoto_.clear();
        for (Canvas* canvas : Canvas::rootCanvases()) {
            canvas->SetEnabled(false);
            canvasesHiddenByPhoto_.emplace_back(canvas);
        }
        // The mark is placed anew for each photo, because the camera and the screen size may have
        // changed since the last one.
        const Camera* camera = ModelCamera();
        if (mark != nullptr && camera != nullptr) {
            PlaceWatermark(*mark, *camera,
                           PhotoScreen::PhotoSquare(Screen::width(), Screen::height()));
        }
    } else {
        for (const ObjectRef<Behaviour>& canvas : canvasesHiddenByPhoto_) {
            if (canvas) {
                canvas->SetEnabled(true);
            }
        }
        canvasesHiddenByPhoto_.clear();
    }
    // The watermark is shown exactly while the interface is hidden, so it appears in the photo but
    // not in the editor.
    SetRendererEnabled(mark, hide);
}

// Takes over the pixels and keeps them in textureForShare, which the preview sprite shares and
// CreatePhotoForShare encodes afterwards. A new photo replaces the reference.
void MenuManager::ShowPhoto(Texture2D shot) {
    textureForShare = std::make_shared<Texture2D>(std::move(shot));
    if (imageForShare) {
        Sprite sprite;
        sprite.name = "SaveForShare";
        sprite.texture = textureForShare;
        // The rectangle covers the whole texture, so the preview shows the full photo.
        sprite.rect = Rect(0.0f, 0.0f, static_cast<float>(textureForShare->width()),
                           static_cast<float>(textureForShare->height()));
        sprite.pivot = {0.0f, 0.0f};
        imageForShare->sprite = sprite;
        imageForShare->preserveAspect = true;
    }
    if (shareImageMenu) {
        shareImageMenu->gameObject().SetActive(true);
        shareImageMenu->SetIsOpen(true);
    }
}

// Runs over several frames: hide the interface, read the next finished frame, restore the
// interface, show the preview, write the file and hand it to the host. Each wait marks a point
// where a drawn frame is needed, so the order of the steps matters.
Task MenuManager::CreatePhotoForShare() {
    co_await WaitForEndOfFrame();
    // The next frame is drawn without the interface and with the watermark.
    HideInterfaceForPhoto(true);
    // What was switched above shows only in a newly drawn frame. Reading the pixels without this
    // wait would still catch the interface.
    co_await WaitForEndOfFrame();

    // Computed by the same function as the watermark's placement, so the mark falls inside the
    // part that is read back.
    const PhotoScreen::Square square = PhotoScreen::PhotoSquare(Screen::width(), Screen::height());
    SceneRenderer* renderer = SceneRenderer::Current();
    std::optional<Texture2D> shot;
    // A square of size zero or a missing renderer leaves shot empty and leads to the same message
    // as a failed read.
    if (square.size > 0 && renderer != nullptr) {
        shot.emplace(square.size, square.size, TextureFormat::RGB24);
        if (!renderer->ReadPixels(nullptr, {square.x, square.y, square.size, square.size}, *shot, 0,
                                  0)) {
            shot.reset();
        }
    }
    // Restored before the result is checked, so a failed read brings the interface back as well.
    HideInterfaceForPhoto(false);
    if (!shot) {
        Debug::LogError("CreatePhotoForShare: the frame could not be read back");
        ShowAlertWithMessageAndComment(kPhotoSavedAlert,
                                       std::string(PhotoScreen::kPhotoNotWritten));
        co_return;
    }
    shot->Apply(false);
    ShowPhoto(std::move(*shot));
    // Lets the preview appear before the encoding and writing, which run without a pause and hold
    // up the next frame.
    co_await WaitForEndOfFrame();

    // Until the new file is there, the old one is not this photo.
    photoWritten_ = false;
    try {
        File::WriteAllBytesAtomic(PhotoPath(), textureForShare->EncodeToPNG(kPhotoCompression));
    } catch (const IoError& e) {
        Debug::LogError(std::string("CreatePhotoForShare: ") + e.what());
        ShowAlertWithMessageAndComment(kPhotoSavedAlert,
                                       std::string(PhotoScreen::kPhotoNotWritten));
        // The preview stays on the screen, but photoWritten_ is still false, so saving and sharing
        // answer that there is no photo yet.
        co_return;
    }
    // Set only once the write has returned without an error, since SaveImageToPhone and ShareToAll
    // rely on it to hand over the path.
    photoWritten_ = true;
    co_await WaitForEndOfFrame();

    SetCameraEnabled("CanvasCamera", true);
    // Every successful capture is saved to the gallery straight away, without another press.
    SaveImageToPhone();
}

// ---------------------------------------------------------------- the host

void MenuManager::ReportHostCall(PhotoScreen::HostCall call, bool succeeded) {
    // A host shows the outcome itself (the text it is given, where the picture went, or why
    // not), so only a call that found no host is reported here.
    if (Host::current() != nullptr) {
        return;
    }
    // The kind of call selects the alert, while the wording comes from ResultMessage together with
    // the outcome.
    const bool share = call == PhotoScreen::HostCall::Share;
    ShowAlertWithMessageAndComment(share ? kPhotoSharedAlert : kPhotoSavedAlert,
                                   PhotoScreen::ResultMessage(call, succeeded));
}

void MenuManager::SaveImageToPhone() {
    // The flag decides, not the presence of the file: a photo left from an earlier capture may
    // still lie at that path.
    if (!photoWritten_) {
        ShowAlertWithMessageAndComment(kNoPhotoAlert, std::string(PhotoScreen::kNoPhotoYet));
        return;
    }
    // The call is made first and its result passed on; ReportHostCall turns it into an alert only
    // when there is no host.
    ReportHostCall(PhotoScreen::HostCall::SaveToGallery,
                   AndroidExtension::CallMethod("SaveToSD", PhotoPath(), "Image saved"));
}

void MenuManager::ShareToAll() {
    // The same condition as for saving, so a photo whose file could not be written is not shared
    // either.
    if (!photoWritten_) {
        ShowAlertWithMessageAndComment(kNoPhotoAlert, std::string(PhotoScreen::kNoPhotoYet));
        return;
    }
    ReportHostCall(
        PhotoScreen::HostCall::Share,
        AndroidExtension::CallMethod("ShareToAll", PhotoPath(), GlobalVariables::rateUrlANDROID));
}

// ---------------------------------------------------------------- scene wiring

void MenuManager::PhotoFields(FieldVisitor& visitor) {
    visitor.Field("photoMenu", photoMenu);
    visitor.Field("photoHiddenObjects", photoHiddenObjects);
    visitor.Field("posesAnim", posesAnim);
    visitor.Field("imageForShare", imageForShare);
    visitor.Field("shareImageMenu", shareImageMenu);
}

// ClosePhotoScreen is not in this list; the back key reaches it through ShowPreviousMenu.
void MenuManager::RegisterPhotoMethods(MethodRegistry<MenuManager>& r) {
    r.Method("ShowPhotoScreen", &MenuManager::ShowPhotoScreen);
    r.Method("CreatePhoto", &MenuManager::CreatePhoto);
    r.Method("ShowPosesBtns", &MenuManager::ShowPosesBtns);
    r.Method("ShowBackgroundsBtns", &MenuManager::ShowBackgroundsBtns);
    r.Method("SetPose", &MenuManager::SetPose);
    r.Method("SetBackground", &MenuManager::SetBackground);
    r.Method("SaveImageToPhone", &MenuManager::SaveImageToPhone);
    r.Method("ShareToAll", &MenuManager::ShareToAll);
}
