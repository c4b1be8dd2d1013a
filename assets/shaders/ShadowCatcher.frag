#version 330 core
// A surface that shows nothing but the key light's shadow: behind or under the model, it
// darkens the backdrop where the model blocks the light, so the model stands in the studio
// instead of floating in front of a picture. "_Color" is the shadow's colour, its alpha the
// darkest the shadow gets.
#pragma blend alpha
#pragma zwrite off
#include "Common.glsl"
#include "Lighting.glsl"
#include "LitFragment.glsl"

uniform vec4 _Color = vec4(0.16, 0.1, 0.12, 0.5);
// The penumbra's radius in shadow-map texels: the surface lies well behind the casters, where
// a real shadow is soft, so it takes much wider taps than the model's own shadow.
uniform float _Softness = 18.0;

// One of 16 taps on a turned disc.
float Tap(vec3 p, mat2 turn, float radius, int i) {
    float r = sqrt((float(i) + 0.5) / 16.0);
    float a = float(i) * 2.39996;
    return texture(na_ShadowMap, vec3(p.xy + turn * vec2(cos(a), sin(a)) * r * radius, p.z));
}

// The share of the taps that the casters block; 0 outside the map. Points beyond the map's far
// side count as lying on it, so a surface behind the fitted light box still receives the
// shadow. Where the middle and eight fixed taps on a ring wider than the disc agree, the point
// is wholly in or out of the shadow, which is most of the surface, and the sixteen turned taps
// are skipped; the ring is fixed, so the choice does not flicker from pixel to pixel.
float Blocked(vec3 worldPosition) {
    vec4 p = na_WorldToShadow * vec4(worldPosition, 1.0);
    if (any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) {
        return 0.0;
    }
    p.z = min(p.z, 1.0) - 0.002;
    float radius = _Softness / 1024.0;
    float ring = texture(na_ShadowMap, p.xyz);
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.7853982;
        ring += texture(na_ShadowMap, vec3(p.xy + vec2(cos(a), sin(a)) * 1.5 * radius, p.z));
    }
    if (ring == 0.0 || ring == 9.0) {
        return 1.0 - ring / 9.0;
    }
    float angle = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5) * 6.2831853;
    mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
    float lit = 0.0;
    for (int i = 0; i < 16; ++i) {
        lit += Tap(p.xyz, turn, radius, i);
    }
    return 1.0 - lit / 16.0;
}

void main() {
    if (na_ShadowStrength <= 0.0) {
        discard;
    }
    // Fades out towards the surface's own edges, so its outline never shows.
    vec2 edge = min(v_UV, 1.0 - v_UV);
    float inside = smoothstep(0.0, 0.2, min(edge.x, edge.y));
    float shadow = Blocked(v_WorldPosition) * inside * na_ShadowStrength;
    if (shadow <= 0.002) {
        discard;
    }
    na_FragColor = vec4(_Color.rgb, _Color.a * shadow);
}
