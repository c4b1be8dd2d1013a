#version 330 core
// Polish in its bottle: "_BaseColor" (times "_Color" and "_MainTex"), nearly opaque in the
// middle, clearer and more reflective towards the rim like a lacquer seen through glass.
#pragma blend premultiplied
#include "Common.glsl"
#include "Lighting.glsl"
#include "LitFragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);
uniform vec4 _BaseColor = vec4(0.85, 0.1, 0.3, 1.0);
uniform float _Glossiness = 0.9;

void main() {
    vec4 base = LinearColor(_BaseColor) * LinearColor(_Color) *
                texture(_MainTex, TransformUV(v_UV, _MainTex_ST));
    Surface s;
    s.albedo = base.rgb;
    s.normal = SurfaceNormal();
    s.viewDir = ViewDirection();
    s.smoothness = _Glossiness;
    s.f0 = vec3(0.05);
    s.wrap = 0.3;
    Lit lit = Shade(s);
    float facing = clamp(dot(s.normal, s.viewDir), 0.0, 1.0);
    float alpha = base.a * mix(0.82, 0.97, facing);
    vec3 colour = SoftClip(lit.diffuse * alpha + lit.specular);
    float highlight = clamp(max(max(lit.specular.r, lit.specular.g), lit.specular.b), 0.0, 1.0);
    na_FragColor = vec4(LinearToSrgb(colour), alpha + (1.0 - alpha) * highlight);
}
