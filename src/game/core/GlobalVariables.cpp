/*
 * Holds shared game settings and the lookups that depend on them, such as the skin texture and
 * camera chosen by isModelNail.
 */
#include "game/core/GlobalVariables.h"

#include "game/hand/AnimationSaka.h"
#include "platform/log/Debug.h"
#include "platform/render/ResourceTextures.h"

const std::array<std::string, 20> GlobalVariables::allLanguages = {
    "ar", "el", "fr", "de", "ita", "pt", "es", "eng", "usa", "ar",
    "rs", "pl", "tr", "ru", "id",  "jp", "ko", "ms",  "se",  "zh",
};

void GlobalVariables::SetNailMode(std::string_view s) {
    // An unknown name is still stored, as the value 9 that no NailMode member has, after Find has
    // logged it.
    nailMode = static_cast<GlobalEnum::NailMode>(GlobalEnum::GetEnumType<GlobalEnum::NailMode>(s));
}

std::shared_ptr<Texture2D> GlobalVariables::GetResourceTexture(const std::string& texName) {
    return Resources::Load<Texture2D>("Texture/" + texName);
}

std::shared_ptr<Texture2D> GlobalVariables::GetTextureSkin() {
    return GetResourceTexture(isModelNail ? "Model/FemaleHand_diffuse" : "Model/Foot01DiffuseMap");
}

std::optional<Sprite>
GlobalVariables::GetSpriteByNameFromResources(const std::string& name,
                                              const std::string& pathTexture) {
    // The literal name "null" skips the search and ends in the same error and empty result as a
    // missing sprite.
    if (name != "null") {
        for (Sprite& sprite : Resources::LoadAll<Sprite>(pathTexture)) {
            if (sprite.name == name) {
                return std::move(sprite);
            }
        }
    }
    // The message says that no sprite with this name exists in the given texture.
    Debug::LogError("Ne postoji Sprite sa imenom: " + name + " , u tex : " + pathTexture);
    return std::nullopt;
}

AnimationSaka* GlobalVariables::GetAnimationSaka() {
    // The two modes keep the component on different camera objects; the result is null when that
    // object is not found, so callers must check.
    GameObject* object =
        GameObject::Find(GlobalVariables::isModelNail ? "Main Camera" : "HolderCamera/SceneCamera");
    return object != nullptr ? object->GetComponent<AnimationSaka>() : nullptr;
}
