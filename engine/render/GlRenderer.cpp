/*
 * Draws camera passes, full-screen copies and the ImGui interface with OpenGL 3.3.
 * CreateGlRenderer loads the function pointers and builds the shaders; after that BeginFrame picks
 * the window or the capture target, DrawCamera, Blit and DrawGui draw, and EndFrame shows an
 * offscreen frame in the window. Meshes, textures and render targets get GPU copies on first use,
 * kept in maps by asset address, refreshed when a version or size changes and dropped after long
 * disuse. The calls need the GL context current, and much of the code depends on GL state left by
 * the step before it.
 */
#include "eng/render/GlRenderer.h"

#include <cstring>
#include <map>
#include <unordered_map>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "GlFunctions.h"
#include "eng/core/Log.h"
#include "eng/render/Gui.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/Texture.h"

namespace eng::render {

namespace gl {
#define ENG_GL_DEFINE(type, name) type name = nullptr;
ENG_GL_FUNCTIONS(ENG_GL_DEFINE)
#undef ENG_GL_DEFINE

bool Load(void* (*getProc)(const char*), const char** missing) {
  bool ok = true;
// Every entry is tried even after a failure, but ok lets only the first missing name through. The
// #name text is both the string looked up and the string reported.
#define ENG_GL_LOAD(type, name)                                  \
  name = reinterpret_cast<type>(getProc(#name));                 \
  if (!name && ok) {                                             \
    ok = false;                                                  \
    if (missing) *missing = #name;                               \
  }
  ENG_GL_FUNCTIONS(ENG_GL_LOAD)
#undef ENG_GL_LOAD
  return ok;
}
}  // namespace gl

using namespace gl;

namespace {

// The sources carry no #version line because Init puts it in front, where GLSL demands it.
// _MainTex_ST holds scale in xy and offset in zw: with (2, 2, 0.5, 0), uv (0.25, 0.5) becomes (1,
// 1).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 eng_Model;
uniform mat4 eng_VP;
uniform mat4 eng_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 w = eng_Model * vec4(a_pos, 1.0);
  v_world = w.xyz;
  v_normal = mat3(eng_NormalMatrix) * a_normal;
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  v_color = a_color;
  gl_Position = eng_VP * w;
}
)";

// Lights with w = 1 in eng_LightPos are directional; others fade with the square of 1 - distance /
// range, so at distance 5 of range 10 a quarter remains. A lit surface with no lights gets one
// fixed light so that it keeps some shape. Shininess s gives the exponent 2^(10s + 1), from about
// 2 up to 2048. Fog keeps the full colour up to its start and none from its end: with 10 and 50, a
// point at 20 keeps 0.75.
const char* kMeshFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform int eng_Lit;
uniform int eng_VertexColor;
uniform int eng_Error;
uniform int eng_LightCount;
uniform vec4 eng_LightPos[4];
uniform vec4 eng_LightDir[4];
uniform vec4 eng_LightColor[4];
uniform vec4 eng_Ambient;
uniform vec4 eng_FogColor;
uniform vec4 eng_FogParams;
uniform vec3 eng_CameraPos;
uniform vec4 eng_Emission;
uniform vec4 _SpecColor;
uniform float _Shininess;
out vec4 o_color;
void main() {
  if (eng_Error == 1) { o_color = vec4(1.0, 0.0, 1.0, 1.0); return; }
  vec4 c = texture(_MainTex, v_uv) * _Color;
  if (eng_VertexColor == 1) c *= v_color;
  if (eng_Lit == 1) {
    vec3 n = normalize(v_normal);
    vec3 toEye = normalize(eng_CameraPos - v_world);
    float gloss = exp2(10.0 * clamp(_Shininess, 0.01, 1.0) + 1.0);
    vec3 light = eng_Ambient.rgb;
    vec3 spec = vec3(0.0);
    if (eng_LightCount == 0) {
      vec3 l = normalize(vec3(0.3, 1.0, -0.5));
      light += vec3(0.8) * max(dot(n, l), 0.0);
      spec += vec3(0.8) * pow(max(dot(n, normalize(l + toEye)), 0.0), gloss);
    }
    for (int i = 0; i < eng_LightCount; ++i) {
      vec3 l;
      vec3 e;
      if (eng_LightPos[i].w == 1.0) {
        l = -normalize(eng_LightDir[i].xyz);
        e = eng_LightColor[i].rgb;
      } else {
        vec3 d = eng_LightPos[i].xyz - v_world;
        float dist = max(length(d), 1e-4);
        float k = clamp(1.0 - dist / max(eng_LightColor[i].w, 1e-4), 0.0, 1.0);
        l = d / dist;
        e = eng_LightColor[i].rgb * k * k;
      }
      float nl = max(dot(n, l), 0.0);
      light += e * nl;
      if (nl > 0.0) spec += e * pow(max(dot(n, normalize(l + toEye)), 0.0), gloss);
    }
    c.rgb = c.rgb * light + spec * _SpecColor.rgb * _SpecColor.a;
  }
  // Self-lit part: seen the same in the dark, before fog.
  c.rgb += eng_Emission.rgb;
  if (eng_FogParams.z > 0.5) {
    float dist = length(v_world - eng_CameraPos);
    float f = clamp((eng_FogParams.y - dist) / max(eng_FogParams.y - eng_FogParams.x, 1e-4), 0.0, 1.0);
    c.rgb = mix(eng_FogColor.rgb, c.rgb, f);
  }
  o_color = c;
}
)";

// v_proj is passed on undivided, since dividing by w per vertex would distort the picture across a
// triangle.
const char* kProjectorVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
uniform mat4 eng_Model;
uniform mat4 eng_VP;
uniform mat4 eng_NormalMatrix;
uniform mat4 eng_Projector;
out vec4 v_proj;
out vec3 v_normal;
void main() {
  vec4 w = eng_Model * vec4(a_pos, 1.0);
  v_proj = eng_Projector * w;
  v_normal = mat3(eng_NormalMatrix) * a_normal;
  gl_Position = eng_VP * w;
}
)";

// Points behind the projector have w <= 0 and must go before the division, which would otherwise
// mirror them into the picture. What falls outside the projector's clip cube is dropped too, so
// the texture doesn't repeat beyond its volume.
const char* kProjectorFragment = R"(
in vec4 v_proj;
in vec3 v_normal;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec3 eng_ProjectorDir;
out vec4 o_color;
void main() {
  if (v_proj.w <= 0.0) discard;
  vec3 p = v_proj.xyz / v_proj.w;
  if (any(greaterThan(abs(p), vec3(1.0)))) discard;
  // Only the faces turned towards the projector receive it.
  if (dot(normalize(v_normal), eng_ProjectorDir) >= 0.0) discard;
  vec2 uv = (p.xy * 0.5 + 0.5) * _MainTex_ST.xy + _MainTex_ST.zw;
  o_color = texture(_MainTex, uv) * _Color;
}
)";

// Positions are taken as clip coordinates already, so no matrix is needed. The locations 0 and 2
// match those that Upload sets for position and uv.
const char* kScreenVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec2 a_uv;
out vec2 v_uv;
out vec2 v_ndc;
void main() {
  v_uv = a_uv;
  v_ndc = a_pos.xy;
  gl_Position = vec4(a_pos.xy, 0.0, 1.0);
}
)";

// Each pixel is carried back to the near and far planes, and the difference gives its view
// direction, so the camera's position cancels out. At d.y = 0 both branches yield the horizon
// colour, which leaves no seam.
const char* kSkyFragment = R"(
in vec2 v_uv;
in vec2 v_ndc;
uniform mat4 eng_InvVP;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform vec4 _Tint;
uniform float _Rotation;
out vec4 o_color;
void main() {
  vec4 a = eng_InvVP * vec4(v_ndc, -1.0, 1.0);
  vec4 b = eng_InvVP * vec4(v_ndc, 1.0, 1.0);
  vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
  float r = radians(_Rotation);
  d = vec3(cos(r) * d.x - sin(r) * d.z, d.y, sin(r) * d.x + cos(r) * d.z);
  vec3 c = d.y >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, smoothstep(0.0, 0.45, d.y))
                      : mix(_HorizonColor.rgb, _GroundColor.rgb, smoothstep(0.0, 0.1, -d.y));
  o_color = vec4(c * _Tint.rgb, 1.0);
}
)";

// Also what Blit falls back to when a material has no usable shader of its own.
const char* kCopyFragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() { o_color = texture(_MainTex, v_uv); }
)";

// Interleaved layout of the vertex buffer, 36 bytes with offsets 0, 12, 24 and 32. Upload
// describes it to GL with offsetof, so a changed field needs its attribute call changed as well.
struct Vertex {
  float pos[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;
  // The mesh version last seen by Upload; DrawMesh compares it to decide whether to send the data
  // again.
  uint64_t version = 0;
  long lastUsed = 0;
};

struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  long lastUsed = 0;
};

// A framebuffer with a colour texture that can be sampled and a depth-stencil renderbuffer that
// can't. The size is remembered so that EnsureTarget can spot a change.
struct GpuTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  long lastUsed = 0;
};

struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> uniforms;
  // The pass whose uniforms this program holds. It starts at -1, which no pass uses because the
  // counter only grows from 0.
  long passStamp = -1;
  GLint Loc(const std::string& name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    // Names the program doesn't use give -1, which is cached as well. The glUniform calls ignore
    // location -1, so callers may set values without knowing whether a shader has them.
    GLint l = glGetUniformLocation(id, name.c_str());
    uniforms[name] = l;
    return l;
  }
};

// Returns 0 on failure with the driver's message in log, cut to fit the buffer; the failed shader
// is deleted here, so the caller has nothing to release.
GLuint Compile(GLenum kind, const std::string& src, std::string& log) {
  GLuint s = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    GLsizei n = 0;
    glGetShaderInfoLog(s, sizeof buf, &n, buf);
    log.assign(buf, static_cast<size_t>(n));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const std::string& vs, const std::string& fs, std::string& log) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, log);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, log);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  // Attribute locations take effect at link time, so they must be set before glLinkProgram. They
  // let custom shaders without layout qualifiers read the same vertex buffers as the built-in
  // ones.
  glBindAttribLocation(p, 0, "a_pos");
  glBindAttribLocation(p, 1, "a_normal");
  glBindAttribLocation(p, 2, "a_uv");
  glBindAttribLocation(p, 3, "a_color");
  glLinkProgram(p);
  // The shaders are still attached, so GL only marks them and frees them along with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    GLsizei n = 0;
    glGetProgramInfoLog(p, sizeof buf, &n, buf);
    log.assign(buf, static_cast<size_t>(n));
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2 halves a
// normal's x part, where the model matrix itself would double it and tilt the normal the wrong
// way. The shaders normalize the result.
Matrix4x4 NormalMatrix(const Matrix4x4& model) {
  Matrix4x4 inv = model.inverse();
  return inv.transpose();
}

class GlRenderer : public IRenderer {
 public:
  bool Init(std::string* error) {
    const char* missing = nullptr;
    (void)missing;
    std::string log;
    meshProgram_.id = Link(std::string("#version 330 core\n") + kMeshVertex, std::string("#version 330 core\n") + kMeshFragment, log);
    skyProgram_.id = Link(std::string("#version 330 core\n") + kScreenVertex, std::string("#version 330 core\n") + kSkyFragment, log);
    copyProgram_.id = Link(std::string("#version 330 core\n") + kScreenVertex, std::string("#version 330 core\n") + kCopyFragment, log);
    projectorProgram_.id =
        Link(std::string("#version 330 core\n") + kProjectorVertex, std::string("#version 330 core\n") + kProjectorFragment, log);
    // Each failing Link overwrites log, so the message is that of the last failure. Programs that
    // did link are released by the destructor.
    if (!meshProgram_.id || !skyProgram_.id || !copyProgram_.id || !projectorProgram_.id) {
      if (error) *error = "built-in shaders failed: " + log;
      return false;
    }
    // One oversized triangle covers the whole screen without a diagonal seam. Its corners reach 3
    // and its uv reaches 2, so at the visible edge, position 1, the uv is exactly 1.
    screenQuad_.vertices = {{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}};
    screenQuad_.uv = {{0, 0}, {0, 2}, {2, 0}};
    screenQuad_.triangles = {0, 1, 2};
    screenQuad_.RecalculateBounds();
    // The ImGui backend needs an existing context, so this comes before its Init. A failed backend
    // costs only the interface: guiReady_ stays false and the rest still draws.
    gui::EnsureContext(true);
    guiReady_ = ImGui_ImplOpenGL3_Init("#version 330");
    if (!guiReady_) Log::Error("the immediate-mode layer could not start its GL backend; no interface is drawn");
    const char* ver = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* ren = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("renderer: OpenGL ") + (ver ? ver : "?") + " on " + (ren ? ren : "?"));
    return true;
  }

  // The context must still be current here. Names of 0, left by a failed Init, are ignored by
  // glDeleteProgram.
  ~GlRenderer() override {
    if (guiReady_) ImGui_ImplOpenGL3_Shutdown();
    for (auto& [k, m] : meshes_) FreeMesh(m);
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [k, t] : targets_) FreeTarget(t);
    FreeTarget(capture_);
    for (auto& [k, p] : custom_) glDeleteProgram(p.id);
    glDeleteProgram(meshProgram_.id);
    glDeleteProgram(skyProgram_.id);
    glDeleteProgram(copyProgram_.id);
    glDeleteProgram(projectorProgram_.id);
  }

  const char* name() const override { return "opengl"; }
  bool isNull() const override { return false; }

  void SetWindowSize(int w, int h) {
    windowW_ = w;
    windowH_ = h;
  }

  void BeginFrame(int width, int height, bool offscreen) override {
    ++frame_;
    frameW_ = width;
    frameH_ = height;
    offscreen_ = offscreen;
    if (offscreen) {
      // The capture target is rebuilt only if the size differs from the previous offscreen frame.
      EnsureTarget(capture_, width, height);
      frameFbo_ = capture_.fbo;
    } else {
      frameFbo_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the write masks, so all of them are opened before it;
    // otherwise parts of the earlier frame could remain.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame_ % 300 == 0) Collect();
  }

  void DrawCamera(const CameraPass& pass) override {
    // A new stamp makes each program load this pass's uniforms at its first use. The last program
    // and material are forgotten because GL calls between passes may have changed what is bound.
    ++passStamp_;
    pass_ = &pass;
    lastProgram_ = nullptr;
    lastMaterial_ = nullptr;
    int tw = frameW_, th = frameH_;
    if (pass.target) {
      GpuTarget& t = targets_[pass.target];
      EnsureTarget(t, pass.target->width(), pass.target->height());
      t.lastUsed = frame_;
      glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
      tw = t.width;
      th = t.height;
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    }
    (void)tw;
    (void)th;
    glViewport(pass.x, pass.y, pass.width, pass.height);
    // The viewport alone doesn't limit glClear. The scissor box does, and so keeps a split-screen
    // camera from wiping its neighbours.
    glScissor(pass.x, pass.y, pass.width, pass.height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // With culling off, triangles are drawn from both sides.
    glDisable(GL_CULL_FACE);
    switch (pass.clear) {
      case CameraClearFlags::SolidColor:
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Skybox:
        // The sky covers the whole viewport, so colour needs no clearing, only depth.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawSky(pass);
        break;
      case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
      case CameraClearFlags::Nothing: break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Opaque items come first to fill the depth buffer. Projectors then blend over those surfaces,
    // and transparent items go last so that they mix with the finished picture behind them.
    for (const DrawItem& d : pass.opaque) DrawItemNow(d, pass);
    glEnable(GL_BLEND);
    for (const ProjectorPass& p : pass.projectors) DrawProjector(p, pass);
    for (const DrawItem& d : pass.transparent) DrawItemNow(d, pass);
    glDisable(GL_BLEND);
    // The last item may have left depth writing off, and a later depth clear would then do
    // nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    pass_ = nullptr;
  }

  void Blit(Texture* src, RenderTexture* dst, const Material* material) override {
    // A null source becomes the white texture. For a render texture this may create its target,
    // and EnsureTarget puts the framebuffer binding back.
    GLuint srcTex = TextureId(src);
    int w = frameW_, h = frameH_;
    if (dst) {
      GpuTarget& t = targets_[dst];
      EnsureTarget(t, dst->width(), dst->height());
      t.lastUsed = frame_;
      glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
      w = t.width;
      h = t.height;
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    }
    glViewport(0, 0, w, h);
    // Switching the depth test off also stops depth writes, so the copy leaves the target's depth
    // untouched.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    Program* p = &copyProgram_;
    if (material && material->shader() && !material->shader()->source.empty()) {
      if (Program* c = Custom(*material->shader())) p = c;
    }
    glUseProgram(p->id);
    // Must come before the source is bound: SetMaterial puts the material's own main texture on
    // unit 0, and the source then takes its place.
    if (p != &copyProgram_) SetMaterial(*p, *material);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, srcTex);
    glUniform1i(p->Loc("_MainTex"), 0);
    if (src) glUniform4f(p->Loc("eng_ScreenParams"), static_cast<float>(src->width()), static_cast<float>(src->height()),
                         1.0f / static_cast<float>(src->width()), 1.0f / static_cast<float>(src->height()));
    // time_ is the time of the most recent camera pass that set uniforms, since a blit has no pass
    // of its own.
    glUniform1f(p->Loc("eng_Time"), time_);
    DrawMesh(screenQuad_);
    glUseProgram(0);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
  }

  void GuiNewFrame() override {
    if (guiReady_) ImGui_ImplOpenGL3_NewFrame();
  }

  uintptr_t GuiTexture(Texture* t) override { return t ? TextureId(t) : 0; }

  void DrawGui(ImDrawData* data, float scale) override {
    // A camera or blit may have left a render texture bound, and the interface belongs on the
    // frame itself. The binding happens even when there is nothing to draw.
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    if (!data || !guiReady_) return;
    data->FramebufferScale = ImVec2(scale, scale);
    ImGui_ImplOpenGL3_RenderDrawData(data);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
  }

  bool ReadFrame(std::vector<Color32>& pixels, int& width, int& height) override {
    width = frameW_;
    height = frameH_;
    if (width <= 0 || height <= 0) return false;
    // GL returns the bottom row first, while the result has the top row first, so rows are copied
    // in reverse. With height 3, row 0 goes to row 2. Alpha is forced to 255 because blending
    // leaves arbitrary values in it.
    std::vector<Color32> raw(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    pixels.resize(raw.size());
    for (int y = 0; y < height; ++y)
      std::memcpy(&pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width)],
                  &raw[static_cast<size_t>(y) * static_cast<size_t>(width)], static_cast<size_t>(width) * sizeof(Color32));
    for (Color32& c : pixels) c.a = 255;
    return true;
  }

  void EndFrame() override {
    if (offscreen_) {
      // Show the offscreen frame in the window too, scaled to it.
      int ww = windowW_ > 0 ? windowW_ : frameW_, wh = windowH_ > 0 ? windowH_ : frameH_;
      glBindFramebuffer(GL_READ_FRAMEBUFFER, capture_.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      // The whole capture is stretched to the window without keeping its proportions. Linear
      // filtering is allowed here because only colour is copied.
      glBlitFramebuffer(0, 0, frameW_, frameH_, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    offscreen_ = false;
  }

 private:
  void DrawSky(const CameraPass& pass) {
    // This binds another program, so DrawItemNow must not believe its last one is still in use.
    lastProgram_ = nullptr;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Depth stays at its cleared value, so everything drawn afterwards passes in front of the sky.
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_.id);
    Matrix4x4 invVP = (pass.proj * pass.view).inverse();
    glUniformMatrix4fv(skyProgram_.Loc("eng_InvVP"), 1, GL_FALSE, invVP.m);
    const Material* m = pass.skybox;
    auto col = [&](const char* n, Color def) {
      Color c = def;
      // A colour the skybox material lacks, or a pass without a skybox material, falls back to the
      // given default.
      if (m && m->colors().count(n)) c = m->GetColor(n);
      glUniform4f(skyProgram_.Loc(n), c.r, c.g, c.b, c.a);
    };
    col("_SkyColor", {0.32f, 0.52f, 0.84f, 1});
    col("_HorizonColor", {0.80f, 0.85f, 0.90f, 1});
    col("_GroundColor", {0.62f, 0.63f, 0.64f, 1});
    col("_Tint", {1, 1, 1, 1});
    glUniform1f(skyProgram_.Loc("_Rotation"), m ? m->GetFloat("_Rotation") : 0.0f);
    DrawMesh(screenQuad_);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
  }

  // Compiles a shader's source on first use, the same text twice with VERTEX or FRAGMENT defined
  // to pick the part. A failure is stored too, with id 0, so it is logged once and not compiled
  // again for every draw; callers get null and use a built-in program.
  Program* Custom(const Shader& s) {
    auto it = custom_.find(&s);
    if (it != custom_.end()) return it->second.id ? &it->second : nullptr;
    Program p;
    std::string log;
    p.id = Link("#version 330 core\n#define VERTEX\n" + s.source, "#version 330 core\n#define FRAGMENT\n" + s.source, log);
    if (!p.id) Log::Error("shader '" + s.name + "' does not compile: " + log + "; drawing with the built-in one");
    auto& slot = custom_[&s];
    slot = p;
    return slot.id ? &slot : nullptr;
  }

  // Uniforms belong to a program, so each program needs them once per pass and further calls
  // return at the stamp check. The program must be in use already, because glUniform writes to the
  // current one.
  void SetPassUniforms(Program& p, const CameraPass& pass) {
    if (p.passStamp == passStamp_) return;
    p.passStamp = passStamp_;
    Matrix4x4 vp = pass.proj * pass.view;
    glUniformMatrix4fv(p.Loc("eng_VP"), 1, GL_FALSE, vp.m);
    glUniform3f(p.Loc("eng_CameraPos"), pass.position.x, pass.position.y, pass.position.z);
    glUniform4f(p.Loc("eng_Ambient"), pass.ambient.r, pass.ambient.g, pass.ambient.b, 1);
    glUniform4f(p.Loc("eng_FogColor"), pass.fogColor.r, pass.fogColor.g, pass.fogColor.b, 1);
    glUniform4f(p.Loc("eng_FogParams"), pass.fogStart, pass.fogEnd, pass.fog ? 1.0f : 0.0f, 0);
    float pos[16] = {}, dir[16] = {}, col[16] = {};
    // The shader arrays hold four lights, so only the first four of the list count. Unused slots
    // are sent as zeros.
    int n = static_cast<int>(pass.lights.size() > 4 ? 4 : pass.lights.size());
    for (int i = 0; i < n; ++i) {
      const LightInfo& l = pass.lights[static_cast<size_t>(i)];
      pos[i * 4 + 0] = l.position.x;
      pos[i * 4 + 1] = l.position.y;
      pos[i * 4 + 2] = l.position.z;
      // The shader reads 1 here as directional. Range travels in the colour's fourth component,
      // and intensity is multiplied into the other three, so a value of 0.5 at intensity 2 arrives
      // as 1.
      pos[i * 4 + 3] = l.type == LightType::Directional ? 1.0f : 0.0f;
      dir[i * 4 + 0] = l.direction.x;
      dir[i * 4 + 1] = l.direction.y;
      dir[i * 4 + 2] = l.direction.z;
      col[i * 4 + 0] = l.color.r * l.intensity;
      col[i * 4 + 1] = l.color.g * l.intensity;
      col[i * 4 + 2] = l.color.b * l.intensity;
      col[i * 4 + 3] = l.range;
    }
    glUniform1i(p.Loc("eng_LightCount"), n);
    glUniform4fv(p.Loc("eng_LightPos"), 4, pos);
    glUniform4fv(p.Loc("eng_LightDir"), 4, dir);
    glUniform4fv(p.Loc("eng_LightColor"), 4, col);
    glUniform1f(p.Loc("eng_Time"), pass.time);
    time_ = pass.time;
  }

  // Writes a material's values into program p, which must be in use. Properties the shader doesn't
  // have are dropped through location -1.
  void SetMaterial(Program& p, const Material& m) {
    for (auto& [n, v] : m.floats()) glUniform1f(p.Loc(n), v);
    for (auto& [n, c] : m.colors()) glUniform4f(p.Loc(n), c.r, c.g, c.b, c.a);
    for (auto& [n, v] : m.vectors()) glUniform4f(p.Loc(n), v.x, v.y, v.z, v.w);
    // Written after the colour list so that m.color() decides what _Color holds.
    Color c = m.color();
    glUniform4f(p.Loc("_Color"), c.r, c.g, c.b, c.a);
    // Unit 0 is reserved for the main texture, so extra ones take units 1 to 7 and any beyond that
    // are left out.
    int unit = 1;
    for (auto& [n, t] : m.textures()) {
      if (n == "_MainTex" || !t) continue;
      // The unit is chosen before TextureId runs, because an upload there binds its texture to the
      // active unit and would otherwise replace another unit's texture.
      glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
      glBindTexture(GL_TEXTURE_2D, TextureId(t.get()));
      glUniform1i(p.Loc(n), unit);
      if (++unit >= 8) break;
    }
    glActiveTexture(GL_TEXTURE0);
    auto main = m.mainTexture();
    glBindTexture(GL_TEXTURE_2D, TextureId(main ? main.get() : Texture2D::white().get()));
    glUniform1i(p.Loc("_MainTex"), 0);
    // Program uniforms outlive a draw: write the defaults of what this material leaves unset.
    auto& st = m.textureTransforms();
    for (auto& [n, v] : st) glUniform4f(p.Loc(n + "_ST"), v.x, v.y, v.z, v.w);
    if (!st.count("_MainTex")) glUniform4f(p.Loc("_MainTex_ST"), 1, 1, 0, 0);
    // Only the built-in mesh shader has these; a custom shader gets its colours and floats from
    // the loops above.
    if (&p == &meshProgram_) {
      // Both the legacy "_Emission" and "_EmissionColor" light the surface by themselves.
      Color e = m.GetColor("_Emission") + m.GetColor("_EmissionColor");
      glUniform4f(p.Loc("eng_Emission"), e.r, e.g, e.b, 1);
      Color sc = m.GetColor("_SpecColor");
      glUniform4f(p.Loc("_SpecColor"), sc.r, sc.g, sc.b, sc.a);
      glUniform1f(p.Loc("_Shininess"), m.HasProperty("_Shininess") ? m.GetFloat("_Shininess") : 0.078125f);
    }
  }

  void DrawItemNow(const DrawItem& d, const CameraPass& pass) {
    // Items without a mesh, a material or triangles are skipped before any state changes.
    if (!d.mesh || !d.material || d.mesh->triangles.empty()) return;
    const Shader* sh = d.material->shader().get();
    Program* p = &meshProgram_;
    if (sh && !sh->source.empty()) {
      if (Program* c = Custom(*sh)) p = c;
    }
    if (p != lastProgram_) {
      glUseProgram(p->id);
      lastProgram_ = p;
      // The new program hasn't received this material's values, even if the material was the last
      // one drawn.
      lastMaterial_ = nullptr;
    }
    SetPassUniforms(*p, pass);
    // Consecutive items of one material (the opaque list is grouped by material) keep its uniforms.
    if (d.material != lastMaterial_ || d.material->textures().size() > 1) {
      SetMaterial(*p, *d.material);
      if (p == &meshProgram_) {
        glUniform1i(p->Loc("eng_Lit"), sh && sh->lit ? 1 : 0);
        glUniform1i(p->Loc("eng_VertexColor"), sh && sh->vertexColor ? 1 : 0);
        glUniform1i(p->Loc("eng_Error"), sh && sh->isError ? 1 : 0);
      }
      lastMaterial_ = d.material;
    }
    glUniformMatrix4fv(p->Loc("eng_Model"), 1, GL_FALSE, d.model.m);
    Matrix4x4 nm = NormalMatrix(d.model);
    glUniformMatrix4fv(p->Loc("eng_NormalMatrix"), 1, GL_FALSE, nm.m);
    BlendMode blend = sh ? sh->blend : BlendMode::Opaque;
    // Additive adds the source times its alpha to what is there; the other mode mixes the two by
    // alpha. In the opaque part of a pass blending is off, so the choice has no effect there.
    if (blend == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bool transparent = blend != BlendMode::Opaque || d.material->renderQueue() >= 2500;
    // Blended shaders never write depth, or they would hide things drawn after them. A material
    // with Opaque blend but queue 3000 counts as transparent and writes depth only if its shader
    // has zWrite.
    glDepthMask(!transparent || (sh && sh->zWrite && blend == BlendMode::Opaque) ? GL_TRUE : GL_FALSE);
    DrawMesh(*d.mesh);
  }

  // The projector's texture blended over each receiver, on the receiver's own depth.
  void DrawProjector(const ProjectorPass& pr, const CameraPass& pass) {
    Program& p = projectorProgram_;
    glUseProgram(p.id);
    // Recorded so that the next item sees a different program and binds its own.
    lastProgram_ = &p;
    lastMaterial_ = nullptr;
    Matrix4x4 vp = pass.proj * pass.view;
    glUniformMatrix4fv(p.Loc("eng_VP"), 1, GL_FALSE, vp.m);
    glUniformMatrix4fv(p.Loc("eng_Projector"), 1, GL_FALSE, pr.worldToClip.m);
    glUniform3f(p.Loc("eng_ProjectorDir"), pr.direction.x, pr.direction.y, pr.direction.z);
    // pr.material is dereferenced, so a projector pass must come with one.
    SetMaterial(p, *pr.material);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the fragments slightly nearer, so that redrawing the same surface passes the depth
    // test instead of flickering against itself. Depth writing is off to keep the receiver's own
    // depth.
    glPolygonOffset(-1.0f, -1.0f);
    // The receivers are indices into pass.opaque, so that list must not be reordered or shortened
    // after they were collected.
    for (int i : pr.receivers) {
      const DrawItem& d = pass.opaque[static_cast<size_t>(i)];
      if (!d.mesh || d.mesh->triangles.empty()) continue;
      glUniformMatrix4fv(p.Loc("eng_Model"), 1, GL_FALSE, d.model.m);
      Matrix4x4 nm = NormalMatrix(d.model);
      glUniformMatrix4fv(p.Loc("eng_NormalMatrix"), 1, GL_FALSE, nm.m);
      DrawMesh(*d.mesh);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
  }

  // Uploads on a version change, then draws. A count of 0, left by an invalid mesh, draws nothing.
  // The null pointer is offset 0 in the index buffer that the vertex array remembers.
  void DrawMesh(const Mesh& mesh) {
    GpuMesh& g = meshes_[&mesh];
    g.lastUsed = frame_;
    if (g.version != mesh.version()) Upload(g, mesh);
    if (!g.count) return;
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
  }

  void Upload(GpuMesh& g, const Mesh& mesh) {
    // Stored before the validity check, so an invalid mesh isn't examined again until its version
    // changes.
    g.version = mesh.version();
    if (!mesh.IsValid()) {
      g.count = 0;
      return;
    }
    std::vector<Vertex> verts(mesh.vertices.size());
    for (size_t i = 0; i < verts.size(); ++i) {
      Vertex& v = verts[i];
      const Vector3& p = mesh.vertices[i];
      v.pos[0] = p.x;
      v.pos[1] = p.y;
      v.pos[2] = p.z;
      // Short or missing arrays are filled per vertex: normal up, uv zero, colour white. White
      // leaves the material colour unchanged when it is multiplied in.
      Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
      v.normal[0] = n.x;
      v.normal[1] = n.y;
      v.normal[2] = n.z;
      Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2();
      v.uv[0] = t.x;
      v.uv[1] = t.y;
      Color32 c = i < mesh.colors.size() ? mesh.colors[i] : Color32(255, 255, 255, 255);
      v.color[0] = c.r;
      v.color[1] = c.g;
      v.color[2] = c.b;
      v.color[3] = c.a;
    }
    std::vector<GLuint> idx(mesh.triangles.begin(), mesh.triangles.end());
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ebo);
      // The vertex array must be bound first, because it records the index buffer and the
      // attribute settings. Each attribute also takes the array buffer bound at that moment, so
      // the vbo must be bound before the pointer calls.
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
      glEnableVertexAttribArray(3);
      // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
      glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    } else {
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    }
    // The buffer names stay the same on a later upload, so the attribute settings remain valid
    // while size and content are replaced.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(), GL_DYNAMIC_DRAW);
    g.count = static_cast<GLsizei>(idx.size());
  }

  // Finds or makes the GL texture for an asset: white for null, the colour attachment for a render
  // texture, an uploaded copy for a Texture2D, and 0 for other kinds. An upload leaves its texture
  // bound to the active unit.
  GLuint TextureId(Texture* t) {
    if (!t) t = Texture2D::white().get();
    if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
      GpuTarget& g = targets_[rt];
      EnsureTarget(g, rt->width(), rt->height());
      g.lastUsed = frame_;
      return g.color;
    }
    auto* t2 = dynamic_cast<Texture2D*>(t);
    if (!t2) return 0;
    GpuTexture& g = textures_[t2];
    g.lastUsed = frame_;
    // The id check forces the first upload even if the asset's version equals the entry's starting
    // value of 0.
    if (g.version != t2->version() || !g.id) {
      if (!g.id) glGenTextures(1, &g.id);
      glBindTexture(GL_TEXTURE_2D, g.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t2->pixels().data());
      GLint filter = t2->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
      // No mipmaps are made here, and GL's default minifying filter needs them; without this
      // setting the texture would be incomplete.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      GLint wrap = t2->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
      g.version = t2->version();
      t2->nativeHandle = g.id;
    }
    return g.id;
  }

  // Does nothing if the target exists at the right size; otherwise it rebuilds it and the old
  // picture is lost. The new colour storage is undefined until something clears or draws it.
  void EnsureTarget(GpuTarget& t, int w, int h) {
    if (t.fbo && t.width == w && t.height == h) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);  // made mid-pass: drawing goes on where it was
    FreeTarget(t);
    t.width = w;
    t.height = h;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // An incomplete target is only reported; the pass carries on with it.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  }

  void FreeTarget(GpuTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // The zeros make a second call delete nothing and tell EnsureTarget to build anew.
    t.fbo = t.color = t.depth = 0;
  }

  void FreeMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    m = {};
  }

  // Drops GPU copies nothing drew for a while (their assets may be gone).
  void Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      // Checked every 300 frames, so an unused copy lives 301 to 600 frames. Last drawn in frame
      // 299, it goes at 600; last drawn in frame 300, it has an age of exactly 300 at 600 and
      // stays until 900. An asset drawn again later is simply uploaded afresh.
      if (frame_ - it->second.lastUsed > 300) {
        FreeMesh(it->second);
        it = meshes_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (frame_ - it->second.lastUsed > 300) {
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
      if (frame_ - it->second.lastUsed > 300) {
        FreeTarget(it->second);
        it = targets_.erase(it);
      } else {
        ++it;
      }
    }
  }

  Program meshProgram_, skyProgram_, copyProgram_;
  // Map entries don't move when others are added, so lastProgram_ can point at one while new
  // shaders are compiled.
  std::map<const Shader*, Program> custom_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture2D*, GpuTexture> textures_;
  std::unordered_map<const RenderTexture*, GpuTarget> targets_;
  // Kept outside targets_, so Collect never frees it.
  GpuTarget capture_;
  Mesh screenQuad_;
  const CameraPass* pass_ = nullptr;
  Program* lastProgram_ = nullptr;
  const Material* lastMaterial_ = nullptr;
  Program projectorProgram_;
  GLuint frameFbo_ = 0;
  int frameW_ = 0, frameH_ = 0, windowW_ = 0, windowH_ = 0;
  bool offscreen_ = false, guiReady_ = false;
  long frame_ = 0, passStamp_ = 0;
  float time_ = 0;
};

}  // namespace

// Returns null, with the reason in error if given, when a function is missing or a built-in shader
// fails. Loading must come first because Init already calls through the pointers.
std::unique_ptr<IRenderer> CreateGlRenderer(void* (*getProc)(const char*), std::string* error) {
  const char* missing = nullptr;
  if (!gl::Load(getProc, &missing)) {
    if (error) *error = std::string("GL entry point missing: ") + (missing ? missing : "?");
    return nullptr;
  }
  auto r = std::make_unique<GlRenderer>();
  if (!r->Init(error)) return nullptr;
  return r;
}

// Has no effect on other kinds of renderer. The size matters only for the stretch in EndFrame,
// which uses the frame size while none is set.
void SetGlWindowSize(IRenderer& renderer, int width, int height) {
  if (auto* g = dynamic_cast<GlRenderer*>(&renderer)) g->SetWindowSize(width, height);
}

}  // namespace eng::render
