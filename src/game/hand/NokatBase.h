#pragma once

#include "game/core/NokatItem.h"
#include "platform/math/Color32.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Coroutine.h"
#include "platform/scene/Task.h"

#include <cstdint>
#include <memory>
#include <string>

class Texture2D;
class Jewel;
class Material;

// The nail component on each of the five nail objects. It owns the nail's design record, shows
// the painting texture (512 x 512) and the glitter mask (half that) through the nail material's
// slots "_zacrtanje" and "_Maskazasljokice", and reads and writes them as the design's PNG files.
class NokatBase : public Behaviour {
public:
    static constexpr std::string_view kSlotCrtanje = "_zacrtanje";
    static constexpr std::string_view kSlotMaskaSljokice = "_Maskazasljokice";
    // zlib level of the design's PNG files (nail textures and thumbnail). A save writes eleven
    // pictures between two frames; level 1 encodes in about half the time of zlib's default
    // for somewhat larger files.
    static constexpr int kPngCompression = 1;

    // Textures a copy replaced, released at the end of that frame.
    std::shared_ptr<Texture2D> oldNokatItemTexFarbanje;
    std::shared_ptr<Texture2D> oldNokatItemTexMaskaSljokice;

    // Nail number from a hand nail object's name or a foot nail's parent name; 6 for others.
    static std::int32_t NailNumberFor(std::string_view name, std::string_view parentName);
    // "Save/Textures/TexCrtanje" + k + "_" + name + ".png" and the glitter mask's name.
    static std::string PaintingFile(std::int32_t k, const std::string& name);
    static std::string GlitterFile(std::int32_t k, const std::string& name);

    std::int32_t indexNokat() const { return nokatItem_->indexNokat; }

    // Applies a design record; a copy gets duplicates of the source's textures.
    void SetNokat(const std::shared_ptr<NokatItem>& nokat, bool isCopy);
    // The nail's own record with its decorations captured (a copy carries no ring).
    std::shared_ptr<NokatItem> GetNokatItem(bool copy);

    // None leaves the slot as it is.
    void SetTexCrtanje(const std::shared_ptr<Texture2D>& tex);
    void SetTexMaskaSljokice(const std::shared_ptr<Texture2D>& tex);
    std::shared_ptr<Texture2D> GetTexCrtanje() const;
    std::shared_ptr<Texture2D> GetTexMaskaSljokice() const;

    // Writes both textures of design name into the data folder; a failing write throws IoError.
    void SaveTexture(const std::string& name);
    // Reads both textures of design name; "0" and "1" come from the asset folder over several
    // frames (see startTextureLoad). A missing file leaves the nail's texture as it is; one that
    // is no PNG or not of its size leaves the nail blank at the right size, with one log line.
    void LoadTexture(const std::string& name);
    // A PNG file of side x side pixels decoded into a texture, or none (one log line naming the
    // file and the reason) when it is missing, no PNG or of another size.
    static std::shared_ptr<Texture2D> GetTextureFormPath(const std::string& filePath, int side);

    void SetStikerList();
    void SetCirkonList();
    void SetJewel();
    void GetStikerList();
    void GetCirkonList();
    void GetJewel(bool copy);
    void ClearJewel();

    // The running (or last) load of a built-in design's textures; done when there is none.
    const Coroutine& startTextureLoad() const { return startTextureLoad_; }

    void Fields(FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    bool IsThumb() const;
    // "RingInstanca_" (hand) or "RingInstancaFoot_" (foot) + (nail number - 2).
    std::string RingSlotName() const;
    // This finger's ring slot, or null (logged) when the model has none for it.
    Jewel* RingSlot() const;
    std::shared_ptr<Material> NailMaterial();
    Task ClearOldTexture();
    Task LoadStartTexture(std::string name);
    static std::shared_ptr<Texture2D> ReadOrBlank(const std::string& filePath, int side,
                                                  Color32 blank);
    Task LoadFromAssets(std::string url, int side, Color32 blank);

    std::shared_ptr<NokatItem> nokatItem_ = std::make_shared<NokatItem>(6);
    // The texture last fetched from the asset folder.
    std::shared_ptr<Texture2D> tex_;
    Coroutine startTextureLoad_;
};
