/*
 * Exposes the stored roll to field visitors under its own name.
 */
#include "game/decorations/LastRotation.h"

#include "platform/scene/FieldVisitor.h"

void LastRotation::Fields(FieldVisitor& visitor) {
    visitor.Field("lastRotationPosZ", lastRotationPosZ);
}
