#version 330 core
// Skin: "_Color" tint times "_MainTex" (the skin or tattoo sheet), softly wrapped light with a
// warm glow where the light turns away, as light scattered under the skin looks.
#include "Common.glsl"
#include "Lighting.glsl"
#include "LitFragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);
uniform float _Glossiness = 0.38;

void main() {
    vec3 albedo = LinearColor(_Color).rgb * texture(_MainTex, TransformUV(v_UV, _MainTex_ST)).rgb;
    Surface s;
    s.albedo = albedo;
    s.normal = SurfaceNormal();
    s.viewDir = ViewDirection();
    s.smoothness = _Glossiness;
    s.f0 = vec3(0.028);
    s.wrap = 0.45;
    Lit lit = Shade(s);

    vec3 l = normalize(na_LightDirection);
    float terminator = WrappedDiffuse(s.normal, l, 0.45) - max(dot(s.normal, l), 0.0);
    vec3 scatter = albedo * na_LightColor * vec3(0.55, 0.12, 0.08) * max(terminator, 0.0);
    // A soft sheen at the silhouette, as skin shows against a bright room.
    float rim = pow(1.0 - clamp(dot(s.normal, s.viewDir), 0.0, 1.0), 3.0);
    vec3 sheen = Hemisphere(s.normal) * albedo * rim * 0.35;
    na_FragColor = FinishColor(lit.diffuse + scatter + sheen + lit.specular, 1.0);
}
