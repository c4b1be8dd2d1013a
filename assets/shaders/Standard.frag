#version 330 core
// The default lit surface: "_Color" tint times "_MainTex".
#include "Common.glsl"
#include "Lighting.glsl"
#include "LitFragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);
uniform float _Glossiness = 0.5;
uniform float _Metallic = 0.0;

void main() {
    vec3 base = LinearColor(_Color).rgb * texture(_MainTex, TransformUV(v_UV, _MainTex_ST)).rgb;
    Surface s;
    s.albedo = base * (1.0 - _Metallic);
    s.normal = SurfaceNormal();
    s.viewDir = ViewDirection();
    s.smoothness = _Glossiness;
    s.f0 = mix(vec3(0.04), base, _Metallic);
    s.wrap = 0.15;
    g_KeyVisibility = ShadowHere(s.normal);
    Lit lit = Shade(s);
    na_FragColor = FinishColor(lit.diffuse + lit.specular, 1.0);
}
