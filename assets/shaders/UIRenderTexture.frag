#version 330 core
// What a camera drew into a render texture, shown by an interface element. The target holds
// premultiplied sRGB values (cameras blend glass and polish that way over a clear background),
// so it is read back as stored and blended premultiplied; the tint's alpha fades all four
// channels so the picture fades with its panel.
#pragma blend premultiplied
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
    vec4 tint = _Color * v_Color;
    vec4 c = texture(_MainTex, TransformUV(v_UV, _MainTex_ST));
    na_FragColor = vec4(c.rgb * tint.rgb, c.a) * tint.a;
}
