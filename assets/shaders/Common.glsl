// Inputs every shader may use, and the colour helpers. The device sets the na_ values; names
// starting with '_' are material properties.

uniform mat4 na_ObjectToWorld;
uniform mat3 na_NormalToWorld;
uniform mat4 na_MatrixV;
uniform mat4 na_MatrixP;
uniform mat4 na_MatrixVP;
uniform vec3 na_CameraPosition;

// Textures are sampled as linear light (the GPU decodes their sRGB pixels); material colours
// arrive as authored, in sRGB, and targets store sRGB. Shading happens in linear light.
vec3 SrgbToLinear(vec3 c) {
    vec3 low = c / 12.92;
    vec3 high = pow((c + 0.055) / 1.055, vec3(2.4));
    return mix(high, low, vec3(lessThanEqual(c, vec3(0.04045))));
}

vec3 LinearToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 low = c * 12.92;
    vec3 high = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
    return mix(high, low, vec3(lessThanEqual(c, vec3(0.0031308))));
}

vec4 LinearColor(vec4 srgb) { return vec4(SrgbToLinear(srgb.rgb), srgb.a); }

// Texture coordinates through a slot's scale (xy) and offset (zw).
vec2 TransformUV(vec2 uv, vec4 scaleOffset) { return uv * scaleOffset.xy + scaleOffset.zw; }
