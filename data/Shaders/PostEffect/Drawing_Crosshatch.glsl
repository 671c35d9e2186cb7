// Redraws the picture as ink hatching: darker areas get more crossing line sets. _Distortion is the line
// width in pixels, _TimeX shifts the lines a little so they shimmer like hand drawing.
#pragma blend opaque
#ifdef VERTEX
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec2 a_uv;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = vec4(a_pos.xy, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _TimeX;
uniform float _Distortion;
uniform vec4 _ScreenResolution;
out vec4 o_color;
void main() {
  vec3 c = texture(_MainTex, v_uv).rgb;
  float lum = dot(c, vec3(0.299, 0.587, 0.114));
  vec2 res = _ScreenResolution.x > 0.0 ? _ScreenResolution.xy : vec2(1280.0, 720.0);
  vec2 p = v_uv * res;
  float w = max(_Distortion, 1.0);
  float shift = sin(_TimeX * 3.0) * 0.75;
  const float spacing = 10.0;
  float ink = 1.0;
  if (lum < 0.80 && mod(p.x + p.y + shift, spacing) < w) ink = 0.0;
  if (lum < 0.60 && mod(p.x - p.y + shift, spacing) < w) ink = 0.0;
  if (lum < 0.40 && mod(p.x + p.y - 5.0 + shift, spacing) < w) ink = 0.0;
  if (lum < 0.20 && mod(p.x - p.y - 5.0 + shift, spacing) < w) ink = 0.0;
  o_color = vec4(mix(vec3(0.12), c * 0.5 + 0.5, ink), 1.0);
}
#endif
