/*
 * Holds one nail design on the hand or foot model and moves it between the scene, the shared item
 * and the save files. Awake decides whether this component serves the model in use, and Start then
 * loads the chosen save or applies a first skin tint. The static sakaItem is the common state:
 * shape and skin changes write to it at once, while its nail list is refilled from the nails by
 * RefreshListNokti just before a copy or a save. SaveDesign is a coroutine that commits the design
 * first and renders the thumbnail over later frames.
 */
#include "game/hand/SakaBase.h"

#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/core/SaveEvents.h"
#include "game/hand/NokatBase.h"
#include "game/hand/WholeModelView.h"
#include "game/painting/Farbanje.h"
#include "game/painting/TattooCreator.h"
#include "game/storage/Parser.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <chrono>
#include <exception>

namespace {

// Nails are numbered from 1 to this value inclusive, so loops start at 1 and nail i uses list
// entry i - 1.
constexpr std::int32_t kNailCount = 5;

void DestroyIfPresent(std::string_view path) {
    if (GameObject* object = GameObject::Find(path)) {
        Object::Destroy(object);
    }
}

// The steady clock does not follow changes to the system time, so a step cannot come out negative.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// A null object, a missing filter and an empty filter all give null, which leaves ApplyShapeTo a
// single case to check.
std::shared_ptr<Mesh> MeshOf(const GameObject* object) {
    const MeshFilter* filter = object != nullptr ? object->GetComponent<MeshFilter>() : nullptr;
    return filter != nullptr ? filter->sharedMesh : nullptr;
}

} // namespace

// A reference left empty here is looked up by object name in Awake.
void SakaBase::Fields(FieldVisitor& visitor) {
    visitor.Field("holderNoktiMesh", holderNoktiMesh);
    visitor.Field("thumbCamera", thumbCamera);
    visitor.Field("mainCamera", mainCamera);
}

// SaveDesign is reached through StartSaveDesign, which runs it as a coroutine and has it tracked.
void SakaBase::RegisterMethods(MethodRegistry<SakaBase>& r) {
    r.Method("SetBojaKoze", &SakaBase::SetBojaKoze);
    r.Method("StartSaveDesign", &SakaBase::StartSaveDesign);
}

// Takes a nail number from 1, not a list index. The result is null when the number has no object
// or the object has no NokatBase, so callers test it for each nail.
NokatBase* SakaBase::Nail(std::int32_t i) {
    GameObject* object = ParserPlacement::getSakaObject(i);
    return object != nullptr ? object->GetComponent<NokatBase>() : nullptr;
}

// Needs the folder that Awake stores in the component in use. Save number 7 gives
// thumbScreenShoot7.png in that folder.
std::string SakaBase::ThumbnailPath(std::int32_t saveNumber) const {
    return dataPathScreenshoot + "/thumbScreenShoot" + std::to_string(saveNumber) + ".png";
}

// ---------------------------------------------------------------- creation and first run

void SakaBase::RemoveUnusedModel() const {
    // True means the hand is in use, so the foot's objects go; false removes the hand's. Awake
    // calls this on the component whose model is not in use.
    if (GlobalVariables::isModelNail) {
        DestroyIfPresent("RoomFoot");
        DestroyIfPresent("FootShadowCatcher");
        DestroyIfPresent("NextFootBtn");
        DestroyIfPresent("Canvas/OmbreMenu/BackFoot");
    } else {
        DestroyIfPresent("3DHand");
        DestroyIfPresent("HandShadowCatcher");
        if (GameObject* camera = GameObject::Find("GlavnaKamera holder/Main Camera")) {
            camera->SetActive(false);
        }
        DestroyIfPresent("NextNail");
        DestroyIfPresent("Canvas/OmbreMenu/BackNail");
    }
}

void SakaBase::Awake() {
    // The object's name tells which model this component sits on: "Mesh" is the foot, "femaleHand"
    // the hand. With isModelNail true, the one on "Mesh" cleans up and stops. A component on an
    // object with another name counts as in use for either model.
    const bool footComponent = gameObject().name == "Mesh";
    const bool handComponent = gameObject().name == "femaleHand";
    if ((GlobalVariables::isModelNail && footComponent) ||
        (!GlobalVariables::isModelNail && handComponent)) {
        // Returning here leaves inUse_ false, which makes Start do nothing, and keeps this
        // component from replacing the shared item below.
        RemoveUnusedModel();
        return;
    }
    inUse_ = true;
    dataPathScreenshoot = Application::persistentDataPath();
    if (!holderNoktiMesh) {
        holderNoktiMesh = GameObject::Find("HolderNoktiMesh");
    }
    // Start from an empty item, so nothing of a design edited earlier in the static sakaItem
    // carries over.
    sakaItem = std::make_shared<SakaItem>();
    if (!thumbCamera) {
        GameObject* thumb =
            GameObject::Find(GlobalVariables::isModelNail ? "ThumbCamera" : "ThumbCameraFoot");
        thumbCamera = thumb != nullptr ? thumb->GetComponent<Camera>() : nullptr;
    }
    if (!mainCamera) {
        GameObject* canvasCamera = GameObject::Find("CanvasCamera");
        mainCamera = canvasCamera != nullptr ? canvasCamera->GetComponent<Camera>() : nullptr;
    }
    thumbRenderTex = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 24);
    if (thumbCamera) {
        // The camera stays off except for the frame in which SaveDesign needs its picture.
        thumbCamera->SetEnabled(false);
        thumbCamera->targetTexture = thumbRenderTex;
        // The whole model fills the thumbnail's shorter side, so a save on a tall screen frames
        // it as one on a wide screen does.
        thumbCamera->fieldOfView = WholeModelView::FieldOfViewOnShorterSide(
            WholeModelView::WidthDegrees(GlobalVariables::isModelNail), thumbCamera->aspect());
    } else {
        Debug::LogError("SakaBase: no thumbnail camera");
    }
}

void SakaBase::Start() {
    if (!inUse_) {
        return;
    }
    // A pressed save replaces the defaults below, so the two paths never both run.
    if (Parser::saveItemPressed) {
        LoadDesign(Parser::saveItemPressed);
        return;
    }
    if (GlobalVariables::isModelNail) {
        SetShape("New1");
    }
    SetBojaKoze(0);
}

// ---------------------------------------------------------------- shape and skin

void SakaBase::ApplyShapeTo(GameObject& nail, const std::string& shape) const {
    // This tests the shared item, not the parameter. SetShape stores the name before it calls
    // here, so the branch is taken when the requested name itself is empty.
    if (sakaItem->noktiShape.empty()) {
        Debug::LogError("ERROR: sakaItem.noktiShape = null !!!!!!!");
    } else {
        const Transform* source =
            holderNoktiMesh ? holderNoktiMesh->transform().Find(shape) : nullptr;
        const std::shared_ptr<Mesh> mesh = MeshOf(source ? &source->gameObject() : nullptr);
        if (!mesh) {
            Debug::LogError("SetShape: no nail mesh '" + shape + "' under HolderNoktiMesh");
        } else {
            // The drawn nail, its collider and its pattern layer share one mesh, so touches and
            // patterns follow the visible outline. A nail may lack some of these parts.
            if (auto* filter = nail.GetComponent<MeshFilter>()) {
                filter->sharedMesh = mesh;
            }
            if (auto* collider = nail.GetComponent<MeshCollider>()) {
                collider->sharedMesh = mesh;
            }
            const Transform* pattern = nail.transform().Find("MeshPattern");
            if (auto* filter =
                    pattern ? pattern->gameObject().GetComponent<MeshFilter>() : nullptr) {
                filter->sharedMesh = mesh;
            }
        }
    }
    // The first child groups one object per shape. This part runs even when no mesh was found
    // above.
    if (nail.transform().childCount() == 0) {
        return;
    }
    const Transform& shapes = *nail.transform().GetChild(0);
    // Switch all of them off first, so the previous shape cannot stay visible beside the new one.
    // If none has the requested name, all remain off.
    for (int c = 0; c < shapes.childCount(); ++c) {
        GameObject& child = shapes.GetChild(c)->gameObject();
        child.SetActive(false);
    }
    if (const Transform* chosen = shapes.Find(shape)) {
        chosen->gameObject().SetActive(true);
    }
}

// Skips the work only when the name matches and a shape has been applied before. The flag matters
// when Start loads a design: SetSaka has already installed the item, so the names are equal
// although the nails have not been touched yet. In that call the argument refers to noktiShape
// itself, and assigning a string to itself is harmless.
bool SakaBase::SetShape(const std::string& shape) {
    if (sakaItem->noktiShape == shape && isSetFirstTime) {
        Debug::Log("Isti oblik nokta");
        return false;
    }
    isSetFirstTime = true;
    sakaItem->noktiShape = shape;
    for (std::int32_t i = 1; i <= kNailCount; ++i) {
        if (GameObject* nail = ParserPlacement::getSakaObject(i)) {
            ApplyShapeTo(*nail, shape);
        }
    }
    return true;
}

// The index is stored before the renderer is looked up, so a save records the choice even if there
// is nothing to tint.
void SakaBase::SetBojaKoze(std::int32_t kozaIndex) {
    sakaItem->bojaKozeIndex = kozaIndex;
    if (Renderer* renderer = GetComponent<Renderer>()) {
        renderer->material()->SetColor(Material::kColor, ParserPlacement::getSakaColor(kozaIndex));
    }
}

// Changes the material only; sakaItem is not told, so the texture is not part of what this class
// records.
void SakaBase::SetBaseTexture(const std::shared_ptr<Texture2D>& tex) {
    if (Renderer* renderer = GetComponent<Renderer>()) {
        renderer->material()->SetTexture(Material::kMainTex, tex);
    }
}

// ---------------------------------------------------------------- designs

void SakaBase::SetSaka(const std::shared_ptr<SakaItem>& saka) {
    // The item is shared, not copied: later edits through sakaItem change the caller's object too.
    // It must not be null.
    sakaItem = saka;
    if (GlobalVariables::isModelNail) {
        SetShape(saka->noktiShape);
    }
    SetBojaKoze(saka->bojaKozeIndex);
    for (std::int32_t i = 1; i <= kNailCount; ++i) {
        NokatBase* nail = Nail(i);
        const auto entry = static_cast<std::size_t>(i - 1);
        // A short list leaves the remaining nails as they are: with three entries, nails 1 to 3
        // are set from entries 0 to 2.
        if (nail != nullptr && entry < saka->listNokti.size()) {
            nail->SetNokat(saka->listNokti[entry], false);
        }
    }
    if (SC::tattooCreator) {
        SC::tattooCreator->SetTattooItemLoad(*saka->tattooItem);
    }
}

// Reads the file named by the save's number, so indexName 12 opens SakaSave12.xml. A missing,
// unreadable or unparsable file marks the entry and returns before SetSaka, leaving the current
// design alone.
void SakaBase::LoadDesign(const std::shared_ptr<SaveItem>& save) {
    Debug::Log("LoadDesign : " + std::to_string(save->indexName));
    const std::string path =
        Path::Combine(Application::persistentDataPath(),
                      "Save/XML/SakaSave" + std::to_string(save->indexName) + ".xml");
    // Preset because ReadAllText, which can fill in a reason, is not called when the file does not
    // exist.
    std::string error = "no regular file is there";
    const std::optional<std::string> text =
        File::Exists(path) ? File::ReadAllText(path, &error) : std::nullopt;
    if (!text) {
        Debug::LogError("LoadDesign: cannot read " + path + ": " + error);
        save->unreadable = true;
        return;
    }
    Debug::Log("result: " + *text);
    Debug::Log("path: " + path);
    const std::shared_ptr<SakaItem> saka = Parser::ReadXMLsakaDesign(*text);
    if (!saka) {
        // The gallery shows the entry as damaged from now on; its files stay.
        save->unreadable = true;
        return;
    }
    // Order matters: the nails get their items, then their textures, and the painter reads the
    // nails last.
    SetSaka(saka);
    LoadTextureNokti(save->indexName);
    if (SC::farbanje) {
        SC::farbanje->LoadTextureFromHand();
    }
}

void SakaBase::LoadTextureNokti(std::int32_t loadIndex) {
    for (std::int32_t i = 1; i <= kNailCount; ++i) {
        if (NokatBase* nail = Nail(i)) {
            nail->LoadTexture(std::to_string(loadIndex));
        }
    }
    // These two numbers are the built-in designs, which need the painter to read the nails a
    // second time.
    if (loadIndex == 0 || loadIndex == 1) {
        StartCoroutine("RefreshPainterAfterStartTextures", RefreshPainterAfterStartTextures());
    }
}

// The built-in designs' textures arrive frames after the painter read the nails; read them again
// so painting a nail paints the texture it shows.
Task SakaBase::RefreshPainterAfterStartTextures() {
    // Waits for the nails one after another, so the painter reads them once, after the last load
    // has ended.
    for (std::int32_t i = 1; i <= kNailCount; ++i) {
        if (NokatBase* nail = Nail(i)) {
            const Coroutine load = nail->startTextureLoad();
            co_await load;
        }
    }
    if (SC::farbanje) {
        SC::farbanje->LoadTextureFromHand();
    }
}

// Refreshing the list first makes the copy take what the source nail holds now. Nail 3 is read
// from entry 2; a from of 0 would wrap to a huge unsigned index, and the range check turns it
// away.
void SakaBase::CopyFromTo(std::int32_t from, std::int32_t to) {
    RefreshListNokti(true);
    NokatBase* target = Nail(to);
    const auto entry = static_cast<std::size_t>(from - 1);
    if (target == nullptr || from < 1 || entry >= sakaItem->listNokti.size()) {
        Debug::LogError("CopyFromTo: no nail " + std::to_string(from) + " or " +
                        std::to_string(to));
        return;
    }
    target->SetNokat(sakaItem->listNokti[entry], true);
    if (SC::farbanje) {
        SC::farbanje->LoadTextureFromHand();
    }
}

// Rebuilds the list in nail order. Entry i - 1 belongs to nail i as long as every nail before it
// exists, because a missing nail adds no entry.
void SakaBase::RefreshListNokti(bool copy) {
    sakaItem->listNokti.clear();
    for (std::int32_t i = 1; i <= kNailCount; ++i) {
        if (NokatBase* nail = Nail(i)) {
            sakaItem->listNokti.push_back(nail->GetNokatItem(copy));
        }
    }
}

// Files are named by Parser::saveIndex, so Parser::SetSaveIndex has to run first, as it does in
// SaveDesign.
void SakaBase::SaveTextureNokti() {
    for (std::int32_t i = 1; i <= kNailCount; ++i) {
        if (NokatBase* nail = Nail(i)) {
            nail->SaveTexture(std::to_string(Parser::saveIndex));
        }
    }
}

void SakaBase::StartSaveDesign() {
    SaveEvents::TrackSave(StartCoroutine("SaveDesign", SaveDesign()));
}

Task SakaBase::SaveDesign() {
    // Cleared at the start, so a save that ends early shows 0 for the steps it did not reach.
    timings_ = {};
    auto start = std::chrono::steady_clock::now();
    try {
        // The number comes first because the nail textures are written under it, and the nail list
        // is refreshed before the item is written out. The index entry goes last: an exception in
        // an earlier step skips it, so a half-written design is not listed.
        Parser::SetSaveIndex();
        RefreshListNokti(false);
        Parser::SaveXMLsakaDesign(sakaItem);
        timings_.xml = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        SaveTextureNokti();
        timings_.nailPngs = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        Parser::AddSaveItemXML();
        timings_.index = MillisecondsSince(start);
    } catch (const IoError& e) {
        // Leaving here keeps designChanged as it was, so a failed save does not mark the design as
        // stored.
        Debug::LogError(std::string("SaveDesign: the design was not saved: ") + e.what());
        SaveEvents::RaiseFailed(SaveEvents::ReasonFor(e.error()));
        co_return;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("SaveDesign: the design was not saved: ") + e.what());
        // Other exceptions carry no system error number, so 0 is passed in its place.
        SaveEvents::RaiseFailed(SaveEvents::ReasonFor(0));
        co_return;
    }
    // The index entry commits the save; the thumbnail that follows is optional.
    GlobalVariables::designChanged = false;
    // Copied because several frames pass before it is used, and the shared index could change in
    // between.
    const std::int32_t saveNumber = Parser::saveIndex;
    if (!thumbCamera || !thumbRenderTex) {
        Debug::LogError("SaveDesign: no thumbnail camera; the design is saved without one");
        co_return;
    }
    // The camera has to draw a frame into its texture before the pixels can be read, hence the
    // wait.
    thumbCamera->SetEnabled(true);
    co_await WaitForEndOfFrame();

    start = std::chrono::steady_clock::now();
    // The size comes from the texture, not the screen, which may have been resized since Awake
    // created it.
    const int width = thumbRenderTex->width();
    const int height = thumbRenderTex->height();
    Texture2D shot(width, height);
    SceneRenderer* renderer = SceneRenderer::Current();
    const bool read = renderer != nullptr &&
                      renderer->ReadPixels(thumbRenderTex.get(), {0, 0, width, height}, shot, 0, 0);
    // Switched off before the result is checked, so a failed read does not leave it rendering.
    thumbCamera->SetEnabled(false);
    if (!read) {
        Debug::LogError("SaveDesign: the thumbnail could not be read back; the design is saved "
                        "without one");
        co_return;
    }
    shot.Apply(false);
    timings_.capture = MillisecondsSince(start);
    // Waiting between steps spreads reading, scaling and encoding over separate frames. The clock
    // restarts after each wait, so the waits are not counted.
    co_await WaitForEndOfFrame();

    start = std::chrono::steady_clock::now();
    // A quarter of each side, rounded down: 1366 by 768 becomes 341 by 192.
    const Texture2D thumb = shot.ResizeBilinear(width / 4, height / 4);
    timings_.resize = MillisecondsSince(start);
    co_await WaitForEndOfFrame();

    start = std::chrono::steady_clock::now();
    const std::string path = ThumbnailPath(saveNumber);
    try {
        File::WriteAllBytesAtomic(path, thumb.EncodeToPNG(NokatBase::kPngCompression));
    } catch (const IoError& e) {
        // The design is already committed, so no failure event is raised. SaveFinished is skipped
        // and the number stays marked, as after the earlier thumbnail failures.
        Debug::LogError(std::string("SaveDesign: the thumbnail could not be written; the design "
                                    "is saved without one: ") +
                        e.what());
        co_return;
    }
    timings_.thumbnail = MillisecondsSince(start);
    Debug::Log("CaptureScreenshot : " + path);
    // Every file of the save is written; until here a crash leaves the number marked for the
    // next start to check (and give a thumbnail).
    Parser::SaveFinished(saveNumber);
    // Reached only when the thumbnail was written as well.
    Parser::ShowAd("Save");
}
