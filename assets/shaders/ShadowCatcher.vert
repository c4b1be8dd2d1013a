#version 330 core
#include "Common.glsl"
#include "LitVertex.glsl"
