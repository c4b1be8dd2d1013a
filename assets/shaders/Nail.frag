#version 330 core
// A nail: the painting "_zacrtanje" lies over the nail base ("_Color" times "_MainTex") by its
// alpha, the glitter mask "_Maskazasljokice" scatters sparkling flakes where its alpha is high,
// and a clear gel coat gives the glossy highlight and mirrors the studio. The bare plate is
// translucent: the pink bed shows through it, the free edge past the fingertip is paler. The
// generator bakes into the vertex colour how open the plate is (r), where the bed lies (g) and
// how far past the bed's end (b, 0.5 on the smile line).
#include "Common.glsl"
#include "Lighting.glsl"
#include "LitFragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);
#pragma texture _zacrtanje clear
uniform sampler2D _zacrtanje;
uniform vec4 _zacrtanje_ST = vec4(1.0, 1.0, 0.0, 0.0);
#pragma texture _Maskazasljokice clear
uniform sampler2D _Maskazasljokice;
uniform vec4 _Maskazasljokice_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform float _Glossiness = 0.93;
// Flakes across the texture's width, and how brightly they flash.
uniform float _GlitterDensity = 64.0;
uniform float _GlitterStrength = 1.0;

uint Hash(uvec2 p) {
    uint h = p.x * 1664525u + p.y * 1013904223u + 374761393u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

vec4 Random4(uvec2 cell) {
    uint a = Hash(cell);
    uint b = Hash(uvec2(a, cell.y ^ 0x9e3779b9u));
    return vec4(a & 0xffffu, a >> 16, b & 0xffffu, b >> 16) / 65535.0;
}

// About half the cells hold a flake, at a random spot, size and tilt; returns the flake's
// coverage of this point (0 off the flake), its normal and how reflective it is.
float Flake(vec2 uv, vec3 n, out vec3 flakeNormal, out float shine) {
    vec2 grid = uv * _GlitterDensity;
    vec4 r = Random4(uvec2(ivec2(floor(grid)) + ivec2(65536)));
    vec4 q = Random4(uvec2(ivec2(floor(grid)) + ivec2(131071, 7)));
    vec2 centre = vec2(0.2) + r.xy * 0.6;
    float radius = 0.12 + 0.22 * q.x;
    float d = length(fract(grid) - centre);
    float present = step(0.45, q.y);
    float coverage = present * (1.0 - smoothstep(radius * 0.6, radius, d));

    vec3 t = normalize(cross(n, abs(n.y) < 0.95 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 b = cross(n, t);
    float angle = r.w * 6.2831853;
    float tilt = 0.9 * sqrt(r.z);
    flakeNormal = normalize(n + (t * cos(angle) + b * sin(angle)) * tilt);
    shine = 0.3 + 0.7 * q.z;
    return coverage;
}

vec3 Glitter(vec2 uv, vec3 n, vec3 v, vec3 tint) {
    vec3 flakeNormal;
    float shine;
    float coverage = Flake(uv, n, flakeNormal, shine);
    vec3 l = normalize(na_LightDirection);
    vec3 r = reflect(-v, flakeNormal);
    float flash = pow(max(dot(r, l), 0.0), 16.0) * 12.0;
    vec3 colour = mix(tint, vec3(1.0), 0.55);
    // Each flake mirrors its own bit of the studio, so turning the hand lights other flakes.
    vec3 sparkle = (na_LightColor * flash + Softbox(r, 1.0) * 0.8 + Hemisphere(r) * 0.45 +
                    StudioReflection(r) * 0.4) *
                   colour * shine;
    // Flakes smaller than a pixel blend into an even shimmer instead of flickering.
    float footprint = length(fwidth(uv * _GlitterDensity));
    float resolved = clamp(1.6 - footprint, 0.0, 1.0);
    vec3 shimmer = Hemisphere(n) * colour * 0.2;
    return mix(shimmer, sparkle * coverage, resolved);
}

// How much of the free edge shows: 0 over the bed, 1 past the smile line, from the vertex
// colour's distance past the bed's end (0.5 on the line).
float FreeEdge(float past) {
    return smoothstep(0.45, 0.6, past);
}

// The bare plate: pink over its bed; past the smile line a free edge only a little paler than
// the plate, not white, and dimmer towards the thin tip, which lets light through rather than
// sending it back.
vec3 BareNail(vec3 base, float freeEdge, float past) {
    vec3 overBed = base * vec3(1.0, 0.74, 0.76);
    float thin = smoothstep(0.55, 1.0, past);
    vec3 edge = mix(base, vec3(0.86, 0.82, 0.76), 0.22) * mix(0.84, 0.68, thin);
    return mix(overBed, edge, freeEdge);
}

// Light scattered in the plate and the bed under it, seen through the bare nail: soft, pink
// over the bed, warm ivory through the free edge, strongest where the light grazes.
vec3 Translucency(vec3 n, vec3 base, float freeEdge) {
    vec3 l = normalize(na_LightDirection);
    float through = WrappedDiffuse(n, l, 0.9) - max(dot(n, l), 0.0);
    vec3 tint = mix(vec3(0.5, 0.2, 0.2), vec3(0.45, 0.36, 0.3), freeEdge);
    return na_LightColor * base * tint * (0.25 + through) * mix(1.0, 0.7, freeEdge);
}

void main() {
    vec4 base = LinearColor(_Color) * texture(_MainTex, TransformUV(v_UV, _MainTex_ST));
    vec4 paint = texture(_zacrtanje, TransformUV(v_UV, _zacrtanje_ST));
    float open = v_Color.r;
    float past = v_Color.b;
    float freeEdge = FreeEdge(past);
    vec3 bare = BareNail(base.rgb, freeEdge, past);
    vec3 albedo = mix(bare, paint.rgb, paint.a);
    vec2 glitterUV = TransformUV(v_UV, _Maskazasljokice_ST);
    float glitter = texture(_Maskazasljokice, glitterUV).a;

    Surface s;
    s.normal = SurfaceNormal();
    s.viewDir = ViewDirection();
    // Polish under a gel coat is glossier than the bare nail.
    s.smoothness = mix(0.72, _Glossiness, paint.a);
    s.f0 = vec3(0.04);
    s.wrap = 0.2;
    // Glitter polish is a little darker between the flakes, which makes them stand out.
    s.albedo = albedo * (1.0 - 0.3 * glitter);
    g_Occlusion = open;
    g_KeyVisibility = mix(0.6, 1.0, open) * ShadowHere(s.normal);
    Lit lit = Shade(s);
    vec3 colour = lit.diffuse + lit.specular;
    colour += Translucency(s.normal, bare, freeEdge) * (1.0 - paint.a) * open;
    // The coat: a sharp highlight of the key light and a mirror image of the studio, strongest
    // at grazing angles; on polish only, the bare plate keeps its softer sheen.
    float nv = max(dot(s.normal, s.viewDir), 0.0);
    float coat = paint.a * (0.04 + 0.96 * Pow5(1.0 - nv));
    vec3 r = reflect(-s.viewDir, s.normal);
    vec3 l = normalize(na_LightDirection);
    vec3 sharp = na_LightColor * g_KeyVisibility * GgxSpecular(s.normal, s.viewDir, l, 0.97);
    colour += (StudioReflection(r) * coat + sharp * 0.06 * paint.a) * open;
    colour += Glitter(glitterUV, s.normal, s.viewDir, albedo) * glitter * _GlitterStrength;
    na_FragColor = FinishColor(colour, 1.0);
}
