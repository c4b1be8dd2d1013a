#version 330 core
// Depth only: the colour is masked off while casters draw.
out vec4 na_FragColor;

void main() { na_FragColor = vec4(1.0); }
