#include "game/hand/NokatBase.h"

#include "game/core/JewelItem.h"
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

constexpr std::array<NailName, 5> kNailNames = {{{"1ThumbEdgeNAIL_OBJ", "Leg_Toe_Thumb02_R"},
                                                 {"2IndexEdgeNAIL_OBJ", "Leg_Toe_Index02_R"},
                                                 {"3MiddleEdgeNAIL_OBJ", "Leg_Toe_Middle02_R"},
                                                 {"4RingEdgeNAIL_OBJ", "Leg_Toe_Ring02_R"},
                                                 {"5PinkyEdgeNAIL_OBJ", "Leg_Toe_Pinky02_R"}}};
constexpr std::int32_t kUnknownNail = 6;

std::string ParentName(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent != nullptr ? parent->gameObject().name : std::string();
}

std::shared_ptr<Texture2D> Duplicate(const std::shared_ptr<Texture2D>& tex) {
    return std::make_shared<Texture2D>(tex->Duplicate());
}

} // namespace

std::int32_t NokatBase::NailNumberFor(std::string_view name, std::string_view parentName) {
    for (std::size_t i = 0; i < kNailNames.size(); ++i) {
        if (name == kNailNames[i].hand || parentName == kNailNames[i].footParent) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return kUnknownNail;
}

std::string NokatBase::PaintingFile(std::int32_t k, const std::string& name) {
    return "Save/Textures/TexCrtanje" + std::to_string(k) + "_" + name + ".png";
}

std::string NokatBase::GlitterFile(std::int32_t k, const std::string& name) {
    return "Save/Textures/TexMaskaSljokice" + std::to_string(k) + "_" + name + ".png";
}

void NokatBase::Fields(FieldVisitor& /*visitor*/) {}

void NokatBase::Awake() {
    nokatItem_ =
        std::make_shared<NokatItem>(NailNumberFor(gameObject().name, ParentName(gameObject())));
}

bool NokatBase::IsThumb() const {
    return gameObject().name == kNailNames[0].hand ||
           ParentName(gameObject()) == kNailNames[0].footParent;
}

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
    if (isCopy && nokat->texFarbanje && nokat->texMaskaSljokice) {
        oldNokatItemTexFarbanje = GetTexCrtanje();
        oldNokatItemTexMaskaSljokice = GetTexMaskaSljokice();
        StartCoroutine(ClearOldTexture());
        nokatItem_->texFarbanje = Duplicate(nokat->texFarbanje);
        nokatItem_->texMaskaSljokice = Duplicate(nokat->texMaskaSljokice);
    } else {
        nokatItem_->texFarbanje = nokat->texFarbanje;
        nokatItem_->texMaskaSljokice = nokat->texMaskaSljokice;
    }
    // removes the placed stickers and rhinestones (SC::stikerManager->Clear(gameObject())) once
    // the sticker manager exists
    if (nokat.get() != nokatItem_.get()) {
        nokatItem_->listCirkoni = nokat->listCirkoni;
        nokatItem_->listStikeri = nokat->listStikeri;
        nokatItem_->jewel = nokat->jewel;
    }
    SetTexCrtanje(nokatItem_->texFarbanje);
    SetTexMaskaSljokice(nokatItem_->texMaskaSljokice);
    SetStikerList();
    SetCirkonList();
    SetJewel();
}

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
        File::WriteAllBytesAtomic(Path::Combine(folder, file), tex->EncodeToPNG(kPngCompression));
    }
}

void NokatBase::LoadTexture(const std::string& name) {
    if (name == "0" || name == "1") {
        startTextureLoad_ = StartCoroutine(LoadStartTexture(name));
        Debug::Log("Vec smo pozvali korutinu zabog mrtvog androida!!!");
        return;
    }
    const std::string folder = Application::persistentDataPath();
    SetTexCrtanje(GetTextureFormPath(Path::Combine(folder, PaintingFile(indexNokat(), name))));
    SetTexMaskaSljokice(GetTextureFormPath(Path::Combine(folder, GlitterFile(indexNokat(), name))));
}

std::shared_ptr<Texture2D> NokatBase::GetTextureFormPath(const std::string& filePath) {
    if (!File::Exists(filePath)) {
        Debug::Log("Ne postoji fajl na putanji : " + filePath);
        return nullptr;
    }
    std::string error;
    const auto bytes = File::ReadAllBytes(filePath, &error);
    if (!bytes) {
        Debug::LogError("Cannot read texture file " + filePath + ": " + error);
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(kTextureSize, kTextureSize);
    // A file that is no PNG must not blank the nail: keep what it shows.
    if (!tex->LoadImage(*bytes)) {
        Debug::LogError("Texture file is not a readable PNG: " + filePath);
        return nullptr;
    }
    return tex;
}

Task NokatBase::LoadStartTexture(std::string name) {
    const std::string folder = Application::streamingAssetsPath();
    co_await LoadFromAssets(Path::Combine(folder, PaintingFile(indexNokat(), name)));
    SetTexCrtanje(std::exchange(tex_, nullptr));
    co_await LoadFromAssets(Path::Combine(folder, GlitterFile(indexNokat(), name)));
    SetTexMaskaSljokice(std::exchange(tex_, nullptr));
}

Task NokatBase::LoadFromAssets(std::string url) {
    if (url.find("://") == std::string::npos) {
        url = "file://" + url;
    }
    tex_.reset();
    LocalFileRequest www(url);
    co_await www.SendWebRequest();
    if (!www.error().empty()) {
        Debug::Log("--------------------------- " + www.error());
        Debug::Log("url = " + url);
        co_return;
    }
    auto fetched = std::make_shared<Texture2D>(kTextureSize, kTextureSize);
    if (!fetched->LoadImage(www.data())) {
        Debug::Log("--------------------------- not a readable PNG");
        Debug::Log("url = " + url);
        co_return;
    }
    tex_ = std::move(fetched);
}

Task NokatBase::ClearOldTexture() {
    co_await WaitForEndOfFrame();
    oldNokatItemTexFarbanje.reset();
    oldNokatItemTexMaskaSljokice.reset();
}

// ---------------------------------------------------------------- decorations

void NokatBase::SetStikerList() {
    // adds every sticker record on this nail (SC::stikerManager->AddSticker(item, transform()))
    // once the sticker manager exists
}

void NokatBase::SetCirkonList() {
    // adds every rhinestone record on this nail (SC::stikerManager->AddCirkon(item,
    // transform())) once the sticker manager exists
}

void NokatBase::SetJewel() {
    if (!nokatItem_->jewel || IsThumb()) {
        return;
    }
    // puts the record's ring on "RingInstanca_" + (k - 2) (the ring component's SetJewel) once
    // the ring component exists
}

void NokatBase::GetStikerList() {
    // rebuilds listStikeri from the sticker components under "StikerHolder" once they exist;
    // until then the records applied last stay, so saving keeps them
}

void NokatBase::GetCirkonList() {
    // rebuilds listCirkoni from the rhinestone components under "CirkonHolder" once they
    // exist; until then the records applied last stay
}

void NokatBase::GetJewel(bool copy) {
    if (IsThumb() || copy) {
        nokatItem_->jewel.reset();
        return;
    }
    Debug::Log("Child to find: RingInstanca_" + std::to_string(indexNokat() - 2));
    // takes the ring component's GetJewel() of that ring object once the ring component
    // exists; until then the ring applied last stays
    if (nokatItem_->jewel) {
        Debug::Log("nokatItem.jewel" + nokatItem_->jewel->mesh.value_or(""));
    } else {
        Debug::Log("nokatItem.jewel je nularica");
    }
}

void NokatBase::ClearJewel() {
    if (IsThumb()) {
        return;
    }
    // removes the ring from this nail's finger (the ring component's RemoveJewel()) once the
    // ring component exists
}
