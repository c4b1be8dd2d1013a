#include "game/decorations/Stikerovanje.h"

#include "platform/render/Camera.h"
#include "platform/scene/FieldVisitor.h"

// Filled in with the sticker manipulation.
int Stikerovanje::AddStickerChanged(StickerChanged) {
    return 0;
}
void Stikerovanje::RemoveStickerChanged(int) {}
GameObject* Stikerovanje::activeStiker() const {
    return nullptr;
}
void Stikerovanje::ShowStikerCommandHolder(GameObject*) {}
void Stikerovanje::CheckStikerCommandHolderPosition() {}
void Stikerovanje::RemoveStiker() {}
void Stikerovanje::CopyStiker() {}
void Stikerovanje::GetNextItem() {}
void Stikerovanje::GePrevItem() {}
void Stikerovanje::GetNextItem(std::string_view, std::string_view) {}
void Stikerovanje::GetPrevItem(std::string_view, std::string_view) {}
void Stikerovanje::ZoomStiker(float) {}
void Stikerovanje::RotateStiker(float) {}
void Stikerovanje::ZoomStikerWithSlider(float) {}
void Stikerovanje::RotateStikerWithSlider(float) {}
void Stikerovanje::OnDragStart() {}
void Stikerovanje::OnDrag(Vector2) {}
void Stikerovanje::OnDragEnd() {}
void Stikerovanje::ResetActiveSticker() {}
void Stikerovanje::Fields(FieldVisitor& visitor) {
    visitor.Field("kameraNail", kameraNail);
    visitor.Field("kameraFoot", kameraFoot);
}
void Stikerovanje::RegisterMethods(MethodRegistry<Stikerovanje>&) {}
void Stikerovanje::Awake() {}
void Stikerovanje::Start() {}
void Stikerovanje::Update() {}
void Stikerovanje::OnDestroy() {}
