/*
 * Moves a nail's design between its record, the scene and PNG files. SetNokat pushes a record out
 * to the nail material's two texture slots, the StikerManager and the ring slot; GetNokatItem goes
 * the other way and reads the decorations back into the record before handing it out. SaveTexture
 * and LoadTexture deal with the two textures only, not with decorations. Awake has to number the
 * nail first, because file names and the ring slot's name are built from that number. Built-in
 * designs load in a coroutine that passes each texture along in tex_.
 */
#include "game/hand/NokatBase.h"

#include "game/core/GlobalVariables.h"
#include "game/core/JewelItem.h"
#include "game/core/SC.h"
#include "game/decorations/Cirkon.h"
#include "game/decorations/Jewel.h"
#include "game/decorations/Stiker.h"
#include "game/decorations/StikerManager.h"
#include "game/storage/NailTextureFile.h"
#include "game/storage/SaveFiles.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LocalFileRequest.h"
#include "platform/scene/Transform.h"

#include <array>

namespace {

struct NailName {
    std::string_view hand;
    std::string_view footParent;
};

// The order matters: a nail's number is its position here plus one, and entry 0 is the one IsThumb
// compares with.
constexpr std::array<NailName, 5> kNailNames = {{{"1ThumbEdgeNAIL_OBJ", "Leg_Toe_Thumb02_R"},
                                                 {"2IndexEdgeNAIL_OBJ", "Leg_Toe_Index02_R"},
                                                 {"3MiddleEdgeNAIL_OBJ", "Leg_Toe_Middle02_R"},
                                                 {"4RingEdgeNAIL_OBJ", "Leg_Toe_Ring02_R"},
                                                 {"5PinkyEdgeNAIL_OBJ", "Leg_Toe_Pinky02_R"}}};
// Lies outside the 1 to 5 that the table yields, so it cannot be mistaken for a listed nail.
constexpr std::int32_t kUnknownNail = 6;

// An object without a parent gives an empty string, which equals no footParent in the table, so it
// can only be recognised by its own name.
std::string ParentName(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent != nullptr ? parent->gameObject().name : std::string();
}

// The first object named name at or below root, depth first in child order.
const Transform* FindDescendant(const Transform& root, std::string_view name) {
    if (root.gameObject().name == name) {
        return &root;
    }
    for (int i = 0; i < root.childCount(); ++i) {
        if (const Transform* found = FindDescendant(*root.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

// Dereferences tex without a test, so the caller must rule out null first, as SetNokat does for
// both textures.
std::shared_ptr<Texture2D> Duplicate(const std::shared_ptr<Texture2D>& tex) {
    return std::make_shared<Texture2D>(tex->Duplicate());
}

// What a nail shows when its saved texture cannot be used: nothing painted, no glitter.
constexpr Color32 kBlankPainting{255, 255, 255, 0};
constexpr Color32 kBlankGlitter{0, 0, 0, 0};

std::shared_ptr<Texture2D> ToTexture(const PngImage& image) {
    auto tex = std::make_shared<Texture2D>(image.width, image.height);
    tex->SetPixels32(image.pixels);
    tex->Apply(false);
    return tex;
}

// Both factors are widened to size_t before they are multiplied, so the pixel count is not
// computed in int. A side of 512 gives 262,144 pixels of the one colour.
std::shared_ptr<Texture2D> Blank(int side, Color32 blank) {
    return ToTexture(
        {side, side, std::vector<Color32>(std::size_t(side) * std::size_t(side), blank)});
}

} // namespace

// Either name is enough, and the first matching entry wins. A nail under "Leg_Toe_Middle02_R"
// matches at i = 2 and gets number 3; if neither name is listed the result is 6.
std::int32_t NokatBase::NailNumberFor(std::string_view name, std::string_view parentName) {
    for (std::size_t i = 0; i < kNailNames.size(); ++i) {
        if (name == kNailNames[i].hand || parentName == kNailNames[i].footParent) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return kUnknownNail;
}

std::string NokatBase::PaintingFile(std::int32_t k, const std::string& name) {
    return SaveFiles::PaintingName(k, name);
}

std::string NokatBase::GlitterFile(std::int32_t k, const std::string& name) {
    return SaveFiles::GlitterName(k, name);
}

void NokatBase::Fields(FieldVisitor& /*visitor*/) {}

// Replaces the placeholder record the member starts with, so anything put into that record earlier
// is dropped. The number is worked out once here and does not follow a later change of name or
// parent.
void NokatBase::Awake() {
    nokatItem_ =
        std::make_shared<NokatItem>(NailNumberFor(gameObject().name, ParentName(gameObject())));
}

// Compares the names afresh on each call instead of using the stored number, so the answer does
// not depend on Awake having run.
bool NokatBase::IsThumb() const {
    return gameObject().name == kNailNames[0].hand ||
           ParentName(gameObject()) == kNailNames[0].footParent;
}

// Used by the two setters. Null means the nail has no renderer, and they then change the record
// alone.
std::shared_ptr<Material> NokatBase::NailMaterial() {
    Renderer* renderer = GetComponent<Renderer>();
    if (renderer == nullptr) {
        Debug::LogError("NokatBase: nail '" + gameObject().name + "' has no renderer");
        return nullptr;
    }
    return renderer->material();
}

// ---------------------------------------------------------------- design record

void NokatBase::SetNokat(const std::shared_ptr<NokatItem>& nokat, bool isCopy) {
    if (!nokat) {
        Debug::LogError("SetNokat: no nail record for nail " + std::to_string(indexNokat()));
        return;
    }
    // Duplicates are made only when the source has both textures. Otherwise the else branch takes
    // over the source's pointers, and both records refer to the same texture objects.
    if (isCopy && nokat->texFarbanje && nokat->texMaskaSljokice) {
        // Must run before the setters further down, because the getters read whatever the material
        // shows at this moment.
        oldNokatItemTexFarbanje = GetTexCrtanje();
        oldNokatItemTexMaskaSljokice = GetTexMaskaSljokice();
        StartCoroutine(ClearOldTexture());
        nokatItem_->texFarbanje = Duplicate(nokat->texFarbanje);
        nokatItem_->texMaskaSljokice = Duplicate(nokat->texMaskaSljokice);
    } else {
        nokatItem_->texFarbanje = nokat->texFarbanje;
        nokatItem_->texMaskaSljokice = nokat->texMaskaSljokice;
    }
    // SetStikerList and SetCirkonList below only add items, so the clearing has to come before
    // them.
    if (StikerManager* manager = SC::stikerManager.get()) {
        manager->Clear(gameObject());
    }
    // GetNokatItem hands out this nail's own record, so a caller may pass that same record back
    // in; its lists and ring are then already in place.
    if (nokat.get() != nokatItem_.get()) {
        nokatItem_->listCirkoni = nokat->listCirkoni;
        nokatItem_->listStikeri = nokat->listStikeri;
        nokatItem_->jewel = nokat->jewel;
    }
    // The record already holds these textures; the setters are called for their second effect,
    // which is writing the material slots.
    SetTexCrtanje(nokatItem_->texFarbanje);
    SetTexMaskaSljokice(nokatItem_->texMaskaSljokice);
    SetStikerList();
    SetCirkonList();
    SetJewel();
}

// The result is the live record, not a snapshot: a later call refreshes the same object. Textures
// need no capturing here because the setters store them in the record as they change.
std::shared_ptr<NokatItem> NokatBase::GetNokatItem(bool copy) {
    GetStikerList();
    GetCirkonList();
    GetJewel(copy);
    return nokatItem_;
}

// ---------------------------------------------------------------- texture slots

void NokatBase::SetTexCrtanje(const std::shared_ptr<Texture2D>& tex) {
    if (!tex) {
        return;
    }
    // The record changes even if no material is found, so the two can differ on a nail without a
    // renderer.
    nokatItem_->texFarbanje = tex;
    if (auto material = NailMaterial()) {
        material->SetTexture(kSlotCrtanje, tex);
    }
}

void NokatBase::SetTexMaskaSljokice(const std::shared_ptr<Texture2D>& tex) {
    if (!tex) {
        return;
    }
    nokatItem_->texMaskaSljokice = tex;
    if (auto material = NailMaterial()) {
        material->SetTexture(kSlotMaskaSljokice, tex);
    }
}

// Answers from the material, not from nokatItem_, so a missing renderer or material gives null
// even when the record holds a texture. SaveTexture tests for that null.
std::shared_ptr<Texture2D> NokatBase::GetTexCrtanje() const {
    const Renderer* renderer = GetComponent<Renderer>();
    const auto material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    return material ? material->GetTexture(kSlotCrtanje) : nullptr;
}

std::shared_ptr<Texture2D> NokatBase::GetTexMaskaSljokice() const {
    const Renderer* renderer = GetComponent<Renderer>();
    const auto material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    return material ? material->GetTexture(kSlotMaskaSljokice) : nullptr;
}

// ---------------------------------------------------------------- files

void NokatBase::SaveTexture(const std::string& name) {
    const std::string folder = Application::persistentDataPath();
    const std::array<std::pair<std::shared_ptr<Texture2D>, std::string>, 2> files = {
        {{GetTexCrtanje(), PaintingFile(indexNokat(), name)},
         {GetTexMaskaSljokice(), GlitterFile(indexNokat(), name)}}};
    for (const auto& [tex, file] : files) {
        if (!tex) {
            // Nothing to write: an empty file would only fail to load later.
            Debug::LogError("SaveTexture: nail " + std::to_string(indexNokat()) +
                            " has no texture for " + file);
            continue;
        }
        // Each file is replaced atomically by itself, but the pair is not: if the glitter write
        // throws, the painting has already been written.
        File::WriteAllBytesAtomic(Path::Combine(folder, file), tex->EncodeToPNG(kPngCompression));
    }
}

void NokatBase::LoadTexture(const std::string& name) {
    // These two names return while the load is still running, so a caller that needs the new
    // textures must wait on startTextureLoad() first.
    if (name == "0" || name == "1") {
        startTextureLoad_ = StartCoroutine(LoadStartTexture(name));
        Debug::Log("Vec smo pozvali korutinu zabog mrtvog androida!!!");
        return;
    }
    const std::string folder = Application::persistentDataPath();
    const std::string painting = Path::Combine(folder, PaintingFile(indexNokat(), name));
    const std::string glitter = Path::Combine(folder, GlitterFile(indexNokat(), name));
    // A missing file comes back as null, and the setters ignore null; that is how the nail keeps
    // its present texture.
    SetTexCrtanje(ReadOrBlank(painting, NailTextureFile::kPaintingSide, kBlankPainting));
    SetTexMaskaSljokice(ReadOrBlank(glitter, NailTextureFile::kGlitterSide, kBlankGlitter));
}

// A missing file leaves the nail as it is; a file that is there but unusable leaves it blank, at
// the size the painter expects.
std::shared_ptr<Texture2D> NokatBase::ReadOrBlank(const std::string& filePath, int side,
                                                  Color32 blank) {
    // Tested apart from decoding because GetTextureFormPath also gives null for an unusable file,
    // and only that case may turn into a blank.
    if (!File::Exists(filePath)) {
        Debug::Log("Ne postoji fajl na putanji : " + filePath);
        return nullptr;
    }
    std::shared_ptr<Texture2D> tex = GetTextureFormPath(filePath, side);
    return tex ? tex : Blank(side, blank);
}

std::shared_ptr<Texture2D> NokatBase::GetTextureFormPath(const std::string& filePath, int side) {
    std::string reason;
    const std::optional<PngImage> image = NailTextureFile::Read(filePath, side, &reason);
    if (!image) {
        Debug::LogError("Nail texture " + filePath + " is left blank: " + reason);
        return nullptr;
    }
    return ToTexture(*image);
}

// The name is taken by value because the coroutine goes on after LoadTexture has returned, when a
// reference to the caller's string could dangle. The two loads run one after the other since both
// deliver their result in tex_.
Task NokatBase::LoadStartTexture(std::string name) {
    const std::string folder = Application::streamingAssetsPath();
    co_await LoadFromAssets(Path::Combine(folder, PaintingFile(indexNokat(), name)),
                            NailTextureFile::kPaintingSide, kBlankPainting);
    // Taking the texture out leaves tex_ empty, so the member does not keep a second reference to
    // it.
    SetTexCrtanje(std::exchange(tex_, nullptr));
    co_await LoadFromAssets(Path::Combine(folder, GlitterFile(indexNokat(), name)),
                            NailTextureFile::kGlitterSide, kBlankGlitter);
    SetTexMaskaSljokice(std::exchange(tex_, nullptr));
}

Task NokatBase::LoadFromAssets(std::string url, int side, Color32 blank) {
    if (url.find("://") == std::string::npos) {
        url = "file://" + url;
    }
    // Emptied before the request so that the error return below delivers null, not a texture from
    // an earlier load.
    tex_.reset();
    LocalFileRequest www(url);
    co_await www.SendWebRequest();
    if (!www.error().empty()) {
        Debug::Log("--------------------------- " + www.error());
        Debug::Log("url = " + url);
        co_return;
    }
    std::string reason;
    const std::optional<PngImage> image = NailTextureFile::Decode(www.data(), side, &reason);
    // Data that arrived but cannot be decoded ends as a blank texture, unlike a failed request,
    // which leaves the nail unchanged.
    if (!image) {
        Debug::LogError("Nail texture " + url + " is left blank: " + reason);
    }
    tex_ = image ? ToTexture(*image) : Blank(side, blank);
}

// The members hold a single pair: a second copy in the same frame overwrites the first pair before
// this wait is over.
Task NokatBase::ClearOldTexture() {
    co_await WaitForEndOfFrame();
    oldNokatItemTexFarbanje.reset();
    oldNokatItemTexMaskaSljokice.reset();
}

// ---------------------------------------------------------------- decorations

void NokatBase::SetStikerList() {
    StikerManager* manager = SC::stikerManager.get();
    // Without a manager nothing is placed, but the record keeps its list.
    if (manager == nullptr) {
        return;
    }
    for (const auto& item : nokatItem_->listStikeri) {
        if (item) {
            manager->AddSticker(*item, transform());
        }
    }
}

void NokatBase::SetCirkonList() {
    StikerManager* manager = SC::stikerManager.get();
    if (manager == nullptr) {
        return;
    }
    for (const auto& item : nokatItem_->listCirkoni) {
        if (item) {
            manager->AddCirkon(*item, transform());
        }
    }
}

void NokatBase::SetJewel() {
    // A record without a ring returns here, so this method does not take off a ring the nail
    // already wears; ClearJewel does that.
    if (!nokatItem_->jewel || IsThumb()) {
        return;
    }
    if (Jewel* ring = RingSlot()) {
        ring->SetJewel(nokatItem_->jewel);
    }
}

// Rebuilds the list from the holder's children in child order, passing over children that have no
// Stiker. If the holder is absent the method returns before the clear, and the list keeps its
// earlier content.
void NokatBase::GetStikerList() {
    const Transform* holder = transform().Find("StikerHolder");
    if (holder == nullptr) {
        return;
    }
    nokatItem_->listStikeri.clear();
    for (int i = 0; i < holder->childCount(); ++i) {
        if (auto* stiker = holder->GetChild(i)->gameObject().GetComponent<Stiker>()) {
            nokatItem_->listStikeri.push_back(stiker->GetDataItem());
        }
    }
}

// Follows the same scheme as GetStikerList, including the early return that keeps the old list
// when there is no holder.
void NokatBase::GetCirkonList() {
    const Transform* holder = transform().Find("CirkonHolder");
    if (holder == nullptr) {
        return;
    }
    nokatItem_->listCirkoni.clear();
    for (int i = 0; i < holder->childCount(); ++i) {
        if (auto* cirkon = holder->GetChild(i)->gameObject().GetComponent<Cirkon>()) {
            nokatItem_->listCirkoni.push_back(cirkon->GetDataItem());
        }
    }
}

void NokatBase::GetJewel(bool copy) {
    // This empties the ring in the nail's own record, while the ring object in the scene stays. A
    // later call with copy false reads it back.
    if (IsThumb() || copy) {
        nokatItem_->jewel.reset();
        return;
    }
    Debug::Log("Child to find: " + RingSlotName());
    const Jewel* ring = RingSlot();
    nokatItem_->jewel = ring != nullptr ? ring->GetJewel() : nullptr;
    if (nokatItem_->jewel) {
        Debug::Log("nokatItem.jewel" + nokatItem_->jewel->mesh.value_or(""));
    } else {
        Debug::Log("nokatItem.jewel je nularica");
    }
}

// Works on the ring object only; the record still names the old ring until GetJewel runs again.
void NokatBase::ClearJewel() {
    if (IsThumb()) {
        return;
    }
    if (Jewel* ring = RingSlot()) {
        ring->RemoveJewel();
    }
}

// Slots count from 0 at the index finger: nail 2 gives "RingInstanca_0" on the hand and nail 5
// gives "RingInstanca_3". The thumb would give -1, so callers test IsThumb first.
std::string NokatBase::RingSlotName() const {
    return std::string(GlobalVariables::isModelNail ? "RingInstanca_" : "RingInstancaFoot_") +
           std::to_string(indexNokat() - 2);
}

Jewel* NokatBase::RingSlot() const {
    // The finger's slot hangs under its first phalanx: three levels above a hand nail, two
    // above a toenail.
    const Transform* model = &transform();
    // The climb ends early at an object without a parent, and the search then starts from there.
    // The same flag picks the slot's name, so it has to agree with the model this nail belongs to.
    for (int level = GlobalVariables::isModelNail ? 3 : 2; level > 0 && model->parent(); --level) {
        model = model->parent();
    }
    const std::string name = RingSlotName();
    const Transform* slot = FindDescendant(*model, name);
    Jewel* ring = slot != nullptr ? slot->gameObject().GetComponent<Jewel>() : nullptr;
    if (ring == nullptr) {
        Debug::LogWarning("NokatBase: no ring slot " + name + " for nail " +
                          std::to_string(indexNokat()));
    }
    return ring;
}
