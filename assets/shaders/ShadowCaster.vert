#version 330 core
// The key light's depth map: positions only, through the light's view and projection (set in
// na_MatrixVP by the device).
#include "Common.glsl"

layout(location = 0) in vec3 na_Position;

void main() { gl_Position = na_MatrixVP * (na_ObjectToWorld * vec4(na_Position, 1.0)); }
