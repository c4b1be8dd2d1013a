#version 330 core
// Interface images and text: "_MainTex" times the vertex colour and "_Color", blended by alpha.
// "_ClipRect" (x min, y min, x max, y max in world units) hides what lies outside a scroll view;
// its default clips nothing.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Common.glsl"
#include "UnlitFragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);
uniform vec4 _ClipRect = vec4(-1e30, -1e30, 1e30, 1e30);

void main() {
    vec2 p = v_WorldPosition.xy;
    if (any(lessThan(p, _ClipRect.xy)) || any(greaterThanEqual(p, _ClipRect.zw))) {
        discard;
    }
    na_FragColor = Picture(_MainTex, TransformUV(v_UV, _MainTex_ST)) * _Color * v_Color;
}
