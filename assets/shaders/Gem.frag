#version 330 core
// A cut stone in "_BaseColor": every facet is flat (its normal comes from the screen-space slope
// of the surface), each facet lights up by its own angle to the key light and two studio lights
// fixed to the view, so stones flash as they turn; facets also carry a touch of rainbow fire.
#include "Common.glsl"
#include "Lighting.glsl"
#include "LitFragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);
uniform vec4 _BaseColor = vec4(0.85, 0.9, 1.0, 1.0);
uniform float _Sparkle = 1.0;

vec3 FacetNormal(vec3 v) {
    vec3 n = normalize(cross(dFdx(v_WorldPosition), dFdy(v_WorldPosition)));
    return dot(n, v) < 0.0 ? -n : n;
}

// The pavilion facet seen through the crown at an object-space point of the stone (axis +z,
// table towards -z): sixteen facets round the axis, the inner ring turned half a facet, so the
// table shows a star of facets instead of one flat face. Returns the facet's inward normal in
// world space; id is a number of its own per facet.
vec3 PavilionNormal(vec3 p, out float id) {
    const float sectors = 16.0;
    float inner = length(p.xy) < 0.3 ? 1.0 : 0.0;
    float turn = atan(p.y, p.x) / 6.2831853 * sectors + inner * 0.5;
    float sector = floor(turn);
    float a = (sector + 0.5 - inner * 0.5) / sectors * 6.2831853;
    id = sector + inner * sectors;
    // The pavilion slopes 0.48 deep over the girdle's radius 1; the inner ring is steeper.
    float slope = mix(0.48, 0.9, inner);
    return normalize(na_NormalToWorld * -vec3(cos(a) * slope, sin(a) * slope, 1.0));
}

vec3 Rainbow(float t) { return 0.5 + 0.5 * cos(6.2831853 * (t + vec3(0.0, 0.33, 0.67))); }

// Light seen through the stone: how well the reflected ray lines up with a bright direction.
float Glint(vec3 r, vec3 towards, float sharpness) {
    return pow(max(dot(r, towards), 0.0), sharpness);
}

void main() {
    vec3 base = LinearColor(_BaseColor).rgb * LinearColor(_Color).rgb *
                texture(_MainTex, TransformUV(v_UV, _MainTex_ST)).rgb;
    vec3 v = ViewDirection();
    vec3 n = FacetNormal(v);
    vec3 r = reflect(-v, n);
    float nv = clamp(dot(n, v), 0.0, 1.0);

    mat3 viewToWorld = transpose(mat3(na_MatrixV));
    vec3 studioA = normalize(viewToWorld * vec3(-0.6, 0.7, 0.4));
    vec3 studioB = normalize(viewToWorld * vec3(0.7, 0.5, 0.5));
    vec3 key = normalize(na_LightDirection);

    // Inside the stone light bounces back out, brightest through facets facing the eye, with a
    // pattern that changes facet by facet.
    // The light bounces once off the pavilion facet under this point and leaves towards the
    // viewer; how well that ray lines up with a light decides the facet's brightness, so the
    // facets under the table flash one by one as the stone turns.
    vec3 refracted = refract(-v, n, 0.65);
    float pavilionId;
    vec3 bounce = reflect(refracted, PavilionNormal(v_ObjectPosition, pavilionId));
    float facet = fract(sin(pavilionId * 12.9898 + dot(floor(n * 6.0), vec3(78.233, 37.719, 4.1))) *
                        43758.5453);
    float inner = (0.2 + 1.6 * Glint(-bounce, key, 4.0) + 1.2 * Glint(-bounce, studioA, 5.0) +
                   1.0 * Glint(-bounce, studioB, 5.0)) *
                  (0.35 + 1.3 * facet);
    vec3 body = base * (Hemisphere(n) * 0.5 + inner * (na_LightColor + 0.35)) * (0.55 + 0.45 * nv);

    float flash = Glint(r, key, 60.0) * 4.0 + Glint(r, studioA, 80.0) * 2.5 +
                  Glint(r, studioB, 80.0) * 2.5;
    vec3 fire = Rainbow(dot(n, vec3(0.37, 0.61, 0.7)) * 3.0);
    vec3 fresnel = FresnelSchlick(vec3(0.17), nv);
    vec3 reflection = Hemisphere(r) * fresnel * mix(vec3(1.0), fire, 0.35);
    vec3 sparkle = (na_LightColor + 0.5) * flash * _Sparkle * mix(vec3(1.0), fire, 0.3);
    na_FragColor = FinishColor(body + reflection + sparkle, 1.0);
}
