/*
 * Hands the light's type, colour and intensity to a visitor by name.
 */
#include "platform/render/Light.h"

#include "platform/scene/FieldVisitor.h"

void Light::Fields(FieldVisitor& visitor) {
    visitor.Field("type", type);
    visitor.Field("color", color);
    visitor.Field("intensity", intensity);
}
