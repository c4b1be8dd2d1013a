// The vertex stage of the unlit surfaces: texture coordinates and vertex colour.

layout(location = 0) in vec3 na_Position;
layout(location = 2) in vec2 na_UV;
layout(location = 4) in vec4 na_Color;

out vec2 v_UV;
out vec4 v_Color;
out vec3 v_WorldPosition;

void main() {
    vec4 world = na_ObjectToWorld * vec4(na_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_UV = na_UV;
    v_Color = na_Color;
    gl_Position = na_MatrixVP * world;
}
