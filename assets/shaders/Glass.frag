#version 330 core
// Clear glass: a faint "_Color" tint, "_Opacity" of it showing face-on; reflections grow towards
// the rim (fresnel) and highlights stay bright however clear the glass is.
#pragma blend premultiplied
#pragma zwrite off
#include "Common.glsl"
#include "Lighting.glsl"
#include "LitFragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(0.92, 0.95, 1.0, 1.0);
uniform float _Opacity = 0.1;
uniform float _Glossiness = 0.96;

void main() {
    vec4 tint = LinearColor(_Color) * texture(_MainTex, TransformUV(v_UV, _MainTex_ST));
    Surface s;
    s.albedo = tint.rgb;
    s.normal = SurfaceNormal();
    s.viewDir = ViewDirection();
    s.smoothness = _Glossiness;
    s.f0 = vec3(0.04);
    s.wrap = 0.0;
    Lit lit = Shade(s);
    // Towards the rim glass mirrors the room instead of showing what is behind it.
    float rim = pow(1.0 - clamp(dot(s.normal, s.viewDir), 0.0, 1.0), 3.0);
    float alpha = clamp(tint.a * _Opacity + rim * 0.3, 0.0, 1.0);
    vec3 mirrored = Hemisphere(reflect(-s.viewDir, s.normal)) * rim * 0.3;
    vec3 colour = SoftClip(lit.diffuse * tint.a * _Opacity + mirrored + lit.specular * 1.4);
    float highlight = clamp(max(max(colour.r, colour.g), colour.b) - alpha, 0.0, 1.0);
    na_FragColor = vec4(LinearToSrgb(colour), clamp(alpha + highlight, 0.0, 1.0));
}
