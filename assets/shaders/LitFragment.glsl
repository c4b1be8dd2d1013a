// Fragment inputs of the lit surfaces (see LitVertex.glsl).

in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_ObjectPosition;

out vec4 na_FragColor;

// Double-sided surfaces face the eye from either side.
vec3 SurfaceNormal() {
    vec3 n = normalize(v_Normal);
    return gl_FrontFacing ? n : -n;
}

vec3 ViewDirection() { return normalize(na_CameraPosition - v_WorldPosition); }

// The key light's shadow at this fragment.
float ShadowHere(vec3 n) { return KeyShadow(v_WorldPosition, n); }
