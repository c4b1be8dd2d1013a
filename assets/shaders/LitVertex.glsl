// The vertex stage of the lit surfaces: world position, normal and tangent for the fragment
// stage, which applies each texture slot's own scale and offset.

layout(location = 0) in vec3 na_Position;
layout(location = 1) in vec3 na_Normal;
layout(location = 2) in vec2 na_UV;
layout(location = 3) in vec4 na_Tangent;
layout(location = 4) in vec4 na_Color;

out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_ObjectPosition;

void main() {
    vec4 world = na_ObjectToWorld * vec4(na_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_ObjectPosition = na_Position;
    v_Normal = normalize(na_NormalToWorld * na_Normal);
    v_UV = na_UV;
    v_Color = na_Color;
    gl_Position = na_MatrixVP * world;
}
