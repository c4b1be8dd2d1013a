#version 330 core
// "_MainTex" times "_Color" (and the vertex colour), blended over what is behind by its alpha.
#pragma blend alpha
#pragma zwrite off
#include "Common.glsl"
#include "UnlitFragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);

void main() { na_FragColor = Picture(_MainTex, TransformUV(v_UV, _MainTex_ST)) * _Color * v_Color; }
