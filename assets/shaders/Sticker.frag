#version 330 core
// A sticker: one cell of the atlas "_node_2" (the cell is chosen with that slot's scale and
// offset), cut out where the picture is transparent, glossy as if sealed under the top coat.
#pragma cull off
#include "Common.glsl"
#include "Lighting.glsl"
#include "LitFragment.glsl"

uniform sampler2D _node_2;
uniform vec4 _node_2_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);
uniform float _Cutoff = 0.5;
uniform float _Glossiness = 0.85;

void main() {
    vec4 picture = texture(_node_2, TransformUV(v_UV, _node_2_ST)) * LinearColor(_Color);
    if (picture.a < _Cutoff) {
        discard;
    }
    Surface s;
    s.albedo = picture.rgb;
    s.normal = SurfaceNormal();
    s.viewDir = ViewDirection();
    s.smoothness = _Glossiness;
    s.f0 = vec3(0.04);
    s.wrap = 0.2;
    Lit lit = Shade(s);
    na_FragColor = FinishColor(lit.diffuse + lit.specular, 1.0);
}
