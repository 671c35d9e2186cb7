// The rope's strip, shown from the hand (u = 0) up to _Progress along its length; the rest is cut away.
// The colour is the material's times the line's vertex colours.
#pragma blend opaque
#ifdef VERTEX
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 eng_Model;
uniform mat4 eng_VP;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = eng_VP * eng_Model * vec4(a_pos, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform float _Progress;
out vec4 o_color;
void main() {
  if (v_uv.x > _Progress) discard;
  o_color = vec4(_Color.rgb * v_color.rgb, 1.0);
}
#endif
