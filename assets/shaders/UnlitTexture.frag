#version 330 core
// "_MainTex" times "_Color" (and the vertex colour), opaque.
#include "Common.glsl"
#include "UnlitFragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);

void main() {
    vec4 c = Picture(_MainTex, TransformUV(v_UV, _MainTex_ST)) * _Color * v_Color;
    na_FragColor = vec4(c.rgb, 1.0);
}
