// Fragment inputs of the unlit surfaces. Tints multiply the stored (sRGB) values, so a white
// tint shows a picture exactly as it was drawn.

in vec2 v_UV;
in vec4 v_Color;
in vec3 v_WorldPosition;

out vec4 na_FragColor;

vec4 Picture(sampler2D tex, vec2 uv) {
    vec4 c = texture(tex, uv);
    return vec4(LinearToSrgb(c.rgb), c.a);
}
