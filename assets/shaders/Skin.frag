#version 330 core
// Skin: "_Color" tint times "_MainTex" (the skin or tattoo sheet). The tint keeps its
// lightness but only some of its hue, and deep tones turn richer and redder, as real skin
// does. Light wraps round the forms, scatters red under the skin where the light turns away
// and shines through thin edges (finger sides, between the fingers); the baked occlusion in
// the vertex colour darkens the creases; pores show as a faint relief only close up.
#include "Common.glsl"
#include "Lighting.glsl"
#include "LitFragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);
uniform float _Glossiness = 0.38;

vec3 NaturalTone(vec3 tint) {
    float lightness = dot(tint, vec3(0.2126, 0.7152, 0.0722));
    vec3 hue = mix(vec3(1.0), tint / max(lightness, 1e-3), 0.3);
    float deep = 1.0 - smoothstep(0.04, 0.45, lightness);
    return lightness * hue * mix(vec3(1.0), vec3(1.1, 0.9, 0.8), deep);
}

// Four lattice points' pseudo-random values in 0 ... 1 (a hash by fractions, no sines: the
// software rasteriser evaluates every sine as a long polynomial).
vec4 LatticeHash(vec4 x, vec4 y, vec4 z) {
    x = fract(x * 0.1031);
    y = fract(y * 0.1030);
    z = fract(z * 0.0973);
    vec4 d = x * (y + 33.33) + y * (z + 33.33) + z * (x + 33.33);
    return fract((x + y + 2.0 * d) * (z + d));
}

// Smooth value noise on the unit lattice: the eight corners' values blended.
float PoreNoise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    vec4 x = i.x + vec4(0.0, 1.0, 0.0, 1.0);
    vec4 y = i.y + vec4(0.0, 0.0, 1.0, 1.0);
    vec4 a = LatticeHash(x, y, vec4(i.z));
    vec4 b = LatticeHash(x, y, vec4(i.z + 1.0));
    vec4 z = mix(a, b, f.z);
    vec2 row = mix(z.xy, z.zw, f.y);
    return mix(row.x, row.y, f.x);
}

// Bumps the normal by a height field through its screen derivatives; the relief fades out
// once a pore is smaller than a couple of pixels, so it never shimmers in the far views.
vec3 PoreNormal(vec3 n) {
    vec3 p = v_ObjectPosition * 55.0;
    float footprint = length(fwidth(p));
    float amount = 0.0008 * (1.0 - smoothstep(0.2, 0.5, footprint));
    if (amount <= 0.0) {
        return n;
    }
    float h = PoreNoise(p) * amount;
    vec3 dpdx = dFdx(v_WorldPosition);
    vec3 dpdy = dFdy(v_WorldPosition);
    vec3 r1 = cross(dpdy, n);
    vec3 r2 = cross(n, dpdx);
    float det = dot(dpdx, r1);
    vec3 grad = sign(det) * (dFdx(h) * r1 + dFdy(h) * r2);
    return normalize(abs(det) * n - grad);
}

void main() {
    vec3 albedo = NaturalTone(LinearColor(_Color).rgb) *
                  texture(_MainTex, TransformUV(v_UV, _MainTex_ST)).rgb;
    Surface s;
    s.albedo = albedo;
    s.normal = PoreNormal(SurfaceNormal());
    s.viewDir = ViewDirection();
    s.smoothness = _Glossiness;
    s.f0 = vec3(0.028);
    s.wrap = 0.5;
    g_Occlusion = v_Color.r;
    float shadow = ShadowHere(s.normal);
    g_KeyVisibility = mix(0.75, 1.0, v_Color.r) * shadow;
    Lit lit = Shade(s);

    vec3 l = normalize(na_LightDirection);
    vec3 key = na_LightColor * g_KeyVisibility;
    float terminator = WrappedDiffuse(s.normal, l, 0.5) - max(dot(s.normal, l), 0.0);
    vec3 scatter = albedo * key * vec3(0.6, 0.14, 0.08) * max(terminator, 0.0);
    // Thin edges glow red against the light behind them and the room around them.
    float edge = pow(1.0 - abs(dot(s.normal, s.viewDir)), 2.0);
    float behind = 0.3 + 0.7 * pow(max(dot(s.viewDir, -l), 0.0), 2.0);
    vec3 through = albedo * vec3(0.85, 0.28, 0.18) * edge *
                   (key * behind * 0.45 + Hemisphere(-s.normal) * 0.35 + RimColor() * 0.6);
    // Light a shadow keeps out still arrives in part, scattered through the skin from the lit
    // skin around it: weak and red, so a shadow on skin reads warm, not as a grey smudge.
    vec3 bleed = albedo * na_LightColor * vec3(0.3, 0.1, 0.06) * (1.0 - shadow) *
                 WrappedDiffuse(s.normal, l, 0.5);
    na_FragColor = FinishColor(lit.diffuse + scatter + through + bleed + lit.specular, 1.0);
}
