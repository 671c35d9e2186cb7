#pragma once
// Runs the interface each frame: layout, pointer events (before the physics steps), and drawing through
// the immediate-mode layer's draw lists (the GUI pass of the frame).
#include <map>
#include <vector>

#include "eng/core/Engine.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Events.h"
#include "eng/ui/Graphics.h"
#include "eng/ui/PointerInput.h"

struct ImDrawList;

namespace eng {
class TextMesh;
}

namespace eng::ui {

class UISystem : public Subsystem {
 public:
  static UISystem& Of(Engine& engine);
  static UISystem* Current();

  int Order() const override { return 50; }
  void OnFrameBegin() override;
  void OnRenderBegin() override;
  void OnRenderEnd() override;

  void Add(Canvas* c);
  void Remove(Canvas* c);
  void Add(TextMesh* t);
  void Remove(TextMesh* t);
  void Add(EventSystem* e);
  void Remove(EventSystem* e);
  EventSystem* eventSystem() const;
  // Root canvases, lowest sorting order first.
  std::vector<Canvas*> RootCanvases() const;

  // Fits root canvases, runs layout groups and writes every rectangle's transform.
  void Layout();
  // Hits at a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(const Vector2& screen);
  // Delivers one pointer sample now (tests drive the interface through this).
  void Process(const PointerSample& s);
  void Down(int id, const Vector2& p) { Process({id, PointerPhase::Down, p}); }
  void Move(int id, const Vector2& p) { Process({id, PointerPhase::Move, p}); }
  void Up(int id, const Vector2& p) { Process({id, PointerPhase::Up, p}); }
  bool IsPointerOver(int id) const;
  bool IsAnyPointerOver() const;
  const PointerEventData* pointer(int id) const;

  // The immediate-mode frame is open (between the render begin and end of the frame).
  bool frameOpen() const { return frameOpen_; }
  // Graphics drawn last frame.
  int drawnGraphics() const { return drawn_; }
  // Draws canvases even with the null renderer (benchmarks measure the drawing work).
  bool drawWithoutRenderer = false;

 private:
  struct Walk;
  void WalkCanvas(Canvas* canvas, Walk& w);
  void Draw(ImDrawList* list);
  void EnterExit(PointerEventData& d, GameObject* now);
  std::vector<Canvas*> canvases_;
  std::vector<EventSystem*> eventSystems_;
  std::vector<TextMesh*> textMeshes_;
  std::map<int, PointerEventData> pointers_;
  uint64_t canvasCounter_ = 0;
  bool frameOpen_ = false;
  int drawn_ = 0;
};

}  // namespace eng::ui
