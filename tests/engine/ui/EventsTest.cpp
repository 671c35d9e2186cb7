// Pointer events: topmost target, canvas groups, click rules, drags, enter and exit, widgets switched off
// mid-gesture, event lists from scene data, and values set from code.
#include "UiFixture.h"

#include <string>
#include <vector>

namespace uitest {
namespace {

// Records every pointer event it gets as "name:event".
class Probe : public Behaviour,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
  ENG_TYPE(Probe, Behaviour)
 public:
  // May stay null, in which case events still update last but are not listed. The vector is
  // borrowed and has to outlive the probe.
  std::vector<std::string>* log = nullptr;
  PointerEventData last;
  // The event is copied, so a test can read its fields after dispatch has finished. Each event
  // overwrites the copy: after a gesture it holds the latest one.
  void Note(const char* what, PointerEventData& e) {
    last = e;
    if (log) log->push_back(gameObject()->name() + ":" + what);
  }
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begindrag", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("enddrag", e); }
};

struct EventsTest : UiFixture {
  // One list is shared by every probe made with P, so the order of events across different widgets
  // can be compared directly.
  std::vector<std::string> log;
  Probe& P(const std::string& name, eng::Rect r, GameObject* parent = nullptr) {
    GameObject& go = Rect(name, r, parent);
    // Pointers hit graphics, not bare rectangles, so the probe needs an Image beside it to receive
    // anything.
    go.AddComponent<Image>();
    auto* p = go.AddComponent<Probe>();
    p->log = &log;
    return *p;
  }
  // Both calls dispatch at once, with no frame in between. Samples sent through PointerInput::Push
  // wait for the next frame instead.
  void Tap(int id, Vector2 at) {
    ui().Down(id, at);
    ui().Up(id, at);
  }
  bool Has(const std::string& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }
};

TEST_F(EventsTest, TheTopmostTargetGetsTheEvents) {
  P("Back", {0, 0, 400, 400});
  P("Front", {100, 100, 100, 100});  // drawn later: on top
  Tap(1, {150, 150});
  // Comparing the whole list also proves that Back heard nothing, although its rectangle contains
  // the point too. The exit at the end comes from the finger lifting, since the pointer never
  // moved.
  EXPECT_EQ(log, (std::vector<std::string>{"Front:enter", "Front:down", "Front:up", "Front:click", "Front:exit"}));
  // Has searches the entire log, so the Front:click of the first tap would break the check below
  // if it stayed.
  log.clear();
  Tap(1, {300, 300});
  EXPECT_TRUE(Has("Back:click"));
  EXPECT_FALSE(Has("Front:click"));
}

TEST_F(EventsTest, EventsBubbleToTheNearestHandlerAbove) {
  P("Button", {0, 0, 200, 100});
  // Button is the first child under the canvas, hence index 0. The label covers it fully and takes
  // the hit, but has no pointer handler, so the events go to its parent.
  GameObject& label = Rect("Label", {0, 0, 200, 100}, canvasGo->transform()->GetChild(0)->gameObject());
  label.AddComponent<Text>()->text = "OK";
  Tap(1, {50, 50});
  EXPECT_TRUE(Has("Button:click"));
}

TEST_F(EventsTest, CanvasGroupsBlockOrPassRaycastsAndInteraction) {
  auto& back = Widget<Button>("Back", {0, 0, 400, 400});
  int backClicks = 0;
  back.onClick.AddListener([&] { ++backClicks; });
  GameObject& panel = Rect("Panel", {0, 0, 400, 400});
  auto* group = panel.AddComponent<CanvasGroup>();
  auto& front = Widget<Button>("Front", {0, 0, 200, 200}, &panel);
  int frontClicks = 0;
  front.onClick.AddListener([&] { ++frontClicks; });

  struct Case {
    bool blocks, interactable;
    int front, back;
  };
  // A group that blocks but is not interactable swallows the tap: neither button clicks. A group
  // that does not block lets the tap through to Back, even though Front is still interactable.
  const Case cases[] = {{true, true, 1, 0}, {true, false, 0, 0}, {false, true, 0, 1}};
  for (const Case& c : cases) {
    frontClicks = backClicks = 0;
    group->blocksRaycasts = c.blocks;
    group->interactable = c.interactable;
    Tap(1, {50, 50});
    EXPECT_EQ(frontClicks, c.front) << c.blocks << c.interactable;
    EXPECT_EQ(backClicks, c.back) << c.blocks << c.interactable;
  }
  EXPECT_TRUE(front.IsInteractable());  // the last case left it interactable but not blocking
  // Nothing on the button itself changes here; IsInteractable takes the state of the group above
  // it into account at the time it is asked.
  group->interactable = false;
  EXPECT_FALSE(front.IsInteractable());
}

TEST_F(EventsTest, NonTargetGraphicsLetPointersThrough) {
  P("Under", {0, 0, 400, 400});
  GameObject& over = Rect("Glass", {0, 0, 400, 400});
  over.AddComponent<Image>()->raycastTarget = false;
  Tap(1, {10, 10});
  EXPECT_TRUE(Has("Under:click"));
  EXPECT_TRUE(EventSystem::RaycastAll({10, 10}).size() == 1);
}

TEST_F(EventsTest, ClickNeedsTheReleaseOverThePressedTarget) {
  P("A", {0, 0, 100, 100});
  P("B", {200, 0, 100, 100});
  ui().Down(0, {50, 50});
  ui().Move(0, {55, 50});  // under the drag threshold
  ui().Move(0, {250, 50});
  // The release goes to A, which took the press, even though the pointer is now over B. B gets an
  // enter, but a click needs press and release on the same target.
  ui().Up(0, {250, 50});
  EXPECT_TRUE(Has("A:down"));
  EXPECT_TRUE(Has("A:up"));
  EXPECT_FALSE(Has("A:click"));
  EXPECT_FALSE(Has("B:click"));
  EXPECT_TRUE(Has("A:exit"));
  EXPECT_TRUE(Has("B:enter"));
}

TEST_F(EventsTest, DragSequenceCarriesIdPositionAndDelta) {
  Probe& pad = P("Pad", {0, 0, 600, 600});
  ui().Down(3, {100, 100});
  ui().Move(3, {104, 100});  // below 10 px: no drag yet
  EXPECT_FALSE(Has("Pad:begindrag"));
  // Now 30 px from the press, past the threshold, so this single move yields both begindrag and
  // the first drag.
  ui().Move(3, {130, 100});
  ui().Move(3, {150, 120});
  EXPECT_EQ(pad.last.pointerId, 3);
  EXPECT_EQ(pad.last.position, Vector2(150, 120));
  // The delta is measured from the previous move, (150,120) minus (130,100), while pressPosition
  // stays where the pointer went down.
  EXPECT_EQ(pad.last.delta, Vector2(20, 20));
  EXPECT_EQ(pad.last.pressPosition, Vector2(100, 100));
  EXPECT_TRUE(pad.last.dragging);
  ui().Up(3, {150, 120});
  std::vector<std::string> want{"Pad:enter", "Pad:down", "Pad:begindrag", "Pad:drag", "Pad:drag", "Pad:up",
                                "Pad:click", "Pad:enddrag", "Pad:exit"};
  // The pressed object is the one dragged, so the release over it still clicks.
  EXPECT_EQ(log, want);
}

TEST_F(EventsTest, DraggingAScrollViewCancelsTheButtonPressedInIt) {
  GameObject& view = Rect("View", {0, 0, 300, 300});
  view.AddComponent<Image>();
  auto* drag = view.AddComponent<Probe>();
  drag->log = &log;
  // The item takes the press, while the drag goes to the Probe on the view around it. Compare the
  // Pad test, where one object is both pressed and dragged and still clicks.
  auto& button = Widget<Button>("Item", {0, 0, 300, 100}, &view);
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  ui().Down(0, {50, 50});
  ui().Move(0, {50, 90});
  // The release at y = 90 is still inside the item, which reaches up to 100. So the started drag,
  // and not a release elsewhere, is what cancels the click.
  ui().Up(0, {50, 90});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(Has("View:begindrag"));
  EXPECT_TRUE(Has("View:enddrag"));
  EXPECT_FALSE(button.isPressed());
}

TEST_F(EventsTest, WidgetSwitchedOffMidDragGetsNothingMore) {
  Probe& pad = P("Pad", {0, 0, 600, 600});
  ui().Down(1, {100, 100});
  ui().Move(1, {150, 100});
  ASSERT_TRUE(Has("Pad:drag"));
  pad.SetEnabled(false);
  // Clearing after the switch-off leaves the log to show just what arrives later: neither the
  // move, nor the release, nor an enddrag.
  log.clear();
  ui().Move(1, {200, 100});
  ui().Up(1, {200, 100});
  EXPECT_TRUE(log.empty());
  // The component is enabled again so that the inactive object is the one remaining reason for
  // silence.
  pad.SetEnabled(true);
  pad.gameObject()->SetActive(false);
  ui().Down(1, {100, 100});
  EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, PointerOverTheInterfaceFollowsTheHover) {
  P("Panel", {0, 0, 100, 100});
  ui().Move(0, {50, 50});  // the mouse hovers
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  ui().Move(0, {500, 500});
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
  ui().Down(2, {50, 50});
  // Without an id the question covers other pointers too: the mouse was left at (500,500), over
  // nothing, so finger 2 makes this true.
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  ui().Up(2, {50, 50});  // a lifted finger is over nothing
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
}

// Destroys its own object at once from the chosen pointer event, as a close button or a picked item does.
class SelfDestroyer : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
  ENG_TYPE(SelfDestroyer, Behaviour)
 public:
  std::string on;
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(PointerEventData&) override { Hear("down"); }
  void OnPointerUp(PointerEventData&) override { Hear("up"); }
  void OnPointerClick(PointerEventData&) override { Hear("click"); }

 private:
  // The event is recorded before the destruction, because DestroyImmediate takes this component
  // with it. No member may be touched after that call.
  void Hear(const std::string& what) {
    log->push_back(what);
    if (what == on) DestroyImmediate(gameObject());
  }
};

TEST_F(EventsTest, AHandlerMayDestroyItsOwnObjectAtOnce) {
  struct Case {
    const char* on;
    // Two recorders sit on the object, and the first one destroys it. For "up", both hear the
    // down, then the first hears the up and ends the object, giving down, down, up; the second
    // recorder never gets its up.
    std::vector<std::string> heard;
  } cases[] = {{"down", {"down"}}, {"up", {"down", "down", "up"}}, {"click", {"down", "down", "up", "up", "click"}}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.on);
    std::vector<std::string> heard;
    GameObject& go = Rect("Close", {0, 0, 100, 100});
    go.AddComponent<Image>();
    auto* d = go.AddComponent<SelfDestroyer>();
    d->on = c.on;
    d->log = &heard;
    // A second handler after it on the same object must not be reached through freed memory.
    go.AddComponent<SelfDestroyer>()->log = &heard;
    // The reference go dangles once the tap has destroyed the object. The Ref turns false instead,
    // so it is what the test asks afterwards.
    Ref<GameObject> ref(&go);
    Tap(0, {50, 50});
    // A further move makes the event system use its remembered hover and press state after the
    // object is gone. The point (60,50) would still be inside the rectangle had it survived.
    ui().Move(0, {60, 50});
    EXPECT_FALSE(ref);
    EXPECT_EQ(heard, c.heard);
    EXPECT_FALSE(ui().IsPointerOver(0));
  }
}

// A scene call that closes the button's own panel at once: the added listeners still run, from the copy
// the list took before its first call.
class Closer : public Behaviour {
  ENG_TYPE(Closer, Behaviour)
 public:
  // Event lists find a method by this registered name, so the string must match the one used in
  // the call entry.
  static void Reflect(TypeBuilder<Closer>& t) { t.Method("Close", &Closer::Close); }
  // The Button sits on the same object, so this destroys it while its own onClick is still
  // running.
  void Close() { DestroyImmediate(gameObject()); }
};

TEST_F(EventsTest, AButtonWhoseCallDestroysItRunsItsListSafely) {
  auto& button = Widget<Button>("Close", {0, 0, 100, 100});
  auto* closer = button.gameObject()->AddComponent<Closer>();
  button.onClick.calls.push_back({Ref<Object>(closer), "Close", {}, false});
  int listened = 0;
  button.onClick.AddListener([&] { ++listened; });
  Ref<Button> ref(&button);
  // After this tap both button and closer refer to destroyed objects; the checks below use just
  // the Ref and local state.
  Tap(0, {50, 50});
  EXPECT_FALSE(ref);
  EXPECT_EQ(listened, 1);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(EventsTest, QueuedSamplesAreDeliveredAtTheStartOfTheFrame) {
  P("Panel", {0, 0, 100, 100});
  // Down and up are queued in the same frame and both must be delivered in order. If samples were
  // merged to the latest state per pointer, no click would come out.
  PointerInput::Push({1, PointerPhase::Down, {10, 10}});
  PointerInput::Push({1, PointerPhase::Up, {10, 10}});
  EXPECT_TRUE(log.empty());
  h.Frame();
  EXPECT_TRUE(Has("Panel:click"));
}

// ---------------------------------------------------------------- event lists

class Receiver : public Behaviour {
  ENG_TYPE(Receiver, Behaviour)
 public:
  // Not checked before use by the methods below, so a test has to set it before any event can
  // reach the receiver.
  std::vector<std::string>* log = nullptr;
  // Scene data can reach a method of this class only by a name listed here.
  static void Reflect(TypeBuilder<Receiver>& t) {
    t.Method("Hit", &Receiver::Hit).Method("Say", &Receiver::Say).Method("Volume", &Receiver::Volume);
  }
  void Hit() { log->push_back("scene"); }
  void Say(std::string s) { log->push_back("say " + s); }
  void Volume(float v) { log->push_back("volume " + std::to_string(static_cast<int>(v * 100))); }
};

TEST_F(EventsTest, SceneCallsRunFirstThenAddedListenersInOrder) {
  // The type has to be registered before loading, as the scene data names it by string.
  eng::TypeRegistry::Register<Receiver>();
  Json file = Json::parse(R"({"objects": [
    {"id": 1, "name": "Target", "components": [{"type": "Receiver"}]},
    {"id": 2, "name": "Hidden"},
    {"id": 3, "name": "Btn", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": 1, "component": "Receiver"}, "method": "Hit"},
        {"target": {"ref": 1, "component": "Receiver"}, "method": "Say", "argument": "你好"},
        {"target": {"ref": 2}, "method": "SetActive", "argument": false},
        {"target": {"ref": 1, "component": "Receiver"}, "method": "NoSuchMethod"}]}}]}]})");
  auto roots = h.engine().LoadObjectsInto(h.scene(), file, "test");
  GameObject* btn = roots[2];
  // The button is loaded as a root object and has to be moved under the canvas to receive
  // pointers. Passing false keeps its local placement, so the rectangle from the data still starts
  // at the canvas corner.
  btn->transform()->SetParent(canvasGo->transform(), false);
  roots[0]->GetComponent<Receiver>()->log = &log;
  auto* b = btn->GetComponent<Button>();
  // AddListener returns an id, which is what RemoveListener takes later; lambdas cannot be
  // compared with each other.
  int one = b->onClick.AddListener([&] { log.push_back("added1"); });
  auto twice = [&] { log.push_back("added2"); };
  b->onClick.AddListener(twice);
  // Adding the same callable again is not merged with the first: it runs twice, seen as two
  // "added2" entries.
  b->onClick.AddListener(twice);
  h.Frame();
  Tap(1, {50, 50});
  // The unknown method comes last in the scene list and logs an error, yet the added listeners
  // still run after it.
  EXPECT_EQ(log, (std::vector<std::string>{"scene", "say 你好", "added1", "added2", "added2"}));
  EXPECT_FALSE(roots[1]->activeSelf());
  EXPECT_TRUE(h.log().Contains("has no method 'NoSuchMethod'", LogLevel::Error));
  log.clear();
  b->onClick.RemoveListener(one);
  // Press runs the click list directly, without a pointer or a hit test.
  b->Press();
  EXPECT_EQ(std::count(log.begin(), log.end(), "added1"), 0);
}

TEST_F(EventsTest, InstantiatedCopiesCallTheirOwnTargets) {
  eng::TypeRegistry::Register<Receiver>();
  Json file = Json::parse(R"({"objects": [
    {"id": 1, "name": "Row", "components": [{"type": "Receiver"}, {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": 1, "component": "Receiver"}, "method": "Hit"}]}}]}]})");
  auto roots = h.engine().LoadObjectsInto(h.scene(), file, "test");
  std::vector<std::string> original, copy;
  roots[0]->GetComponent<Receiver>()->log = &original;
  // The call in the data targets the very object being copied. Instantiate must redirect that
  // reference to the clone, or pressing the clone would write to the original's list.
  GameObject* clone = eng::Instantiate(roots[0]);
  clone->GetComponent<Receiver>()->log = &copy;
  clone->GetComponent<Button>()->Press();
  EXPECT_TRUE(original.empty());
  EXPECT_EQ(copy.size(), 1u);
}

TEST_F(EventsTest, DynamicCallsGetTheValueAndCodeSetValuesNotifyOnlyOnChange) {
  auto& target = h.CreateWith<Receiver>("Mixer");
  target.log = &log;
  auto& slider = Widget<Slider>("Volume", {0, 0, 200, 20});
  // The final flag marks the call as dynamic: it passes the slider's new value instead of a stored
  // argument. The Close call earlier uses false.
  slider.onValueChanged.calls.push_back({Ref<Object>(&target), "Volume", {}, true});
  int notified = 0;
  slider.onValueChanged.AddListener([&](float) { ++notified; });
  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  slider.SetValueWithoutNotify(0.75f);
  slider.SetValue(2.0f);  // clamped to the maximum
  // Of the four writes, the first 0.5 and the clamped 2.0 notify. The repeated 0.5 changes
  // nothing, and 0.75 is set silently, which is why the receiver hears 50 and 100 but no 75.
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"volume 50", "volume 100"}));
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);

  auto& toggle = Widget<Toggle>("Training", {300, 0, 40, 40});
  int changes = 0;
  toggle.onValueChanged.AddListener([&](bool) { ++changes; });
  toggle.SetIsOn(true);  // already on
  toggle.SetIsOn(false);
  toggle.SetIsOnWithoutNotify(true);
  // Only the switch to off counts. The silent call then turns the toggle on again without adding a
  // change.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(toggle.isOn());
}

TEST_F(EventsTest, SliderFollowsThePointerAlongItsTrack) {
  GameObject& track = Rect("Track", {100, 100, 200, 20});
  auto& slider = *track.AddComponent<Slider>();
  track.AddComponent<Image>();
  GameObject& fill = Rect("Fill", {0, 0, 0, 0}, &track);
  // The slider drives this rectangle: its right anchor follows the value as a fraction of the
  // range, so 10 of 10 gives 1 at the end.
  slider.fillRect.Reset(fill.GetComponent<RectTransform>());
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  // The track spans x 100 to 300, so 150 is 50 of 200, and 0.25 of the range 0 to 10 is 2.5 before
  // rounding.
  ui().Down(0, {150, 110});
  EXPECT_FLOAT_EQ(slider.value(), 2.0f);  // a quarter of the way, 2.5, rounds to even
  ui().Move(0, {300, 110});
  EXPECT_FLOAT_EQ(slider.value(), 10.0f);
  ui().Up(0, {300, 110});
  EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax().x, 1.0f);
}

TEST_F(EventsTest, ToggleGroupKeepsOneOn) {
  GameObject& g = h.Create("Group");
  auto* group = g.AddComponent<ToggleGroup>();
  auto& a = Widget<Toggle>("A", {0, 0, 50, 50});
  auto& b = Widget<Toggle>("B", {100, 0, 50, 50});
  a.group.Reset(group);
  b.group.Reset(group);
  // Toggles start on, so both are set by hand to reach a known state with A as the one selected.
  b.SetIsOn(false);
  a.SetIsOn(true);
  // The point x = 120 falls in B, which spans 100 to 150. Turning B on makes the group switch A
  // off.
  Tap(1, {120, 20});
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn());
  Tap(1, {120, 20});  // the one that is on stays on
  EXPECT_TRUE(b.isOn());
}

TEST_F(EventsTest, CrossFadeRunsOnGameTimeAndIsReadBack) {
  auto& img = *Rect("Danger", {0, 0, 10, 10}).AddComponent<Image>();
  // The last argument keeps the fade on scaled time, so with a time scale of 0 the ten frames
  // below leave the alpha at 1.
  img.CrossFadeAlpha(0.0f, 1.0f, false);
  h.engine().time().pendingTimeScale = 0;
  h.Frames(10);
  EXPECT_FLOAT_EQ(img.color.a, 1.0f);
  h.engine().time().pendingTimeScale = 1;
  h.Frames(25);  // 0.5 s
  EXPECT_NEAR(img.color.a, 0.5f, 0.03f);
  // With the earlier 0.5 s this makes 1.1 s of a 1 s fade, so the alpha must stop at exactly 0 and
  // not run below it.
  h.Frames(30);
  EXPECT_FLOAT_EQ(img.color.a, 0.0f);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

struct ScrollFixture : UiFixture {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Button*> rows;
  void Tap(int id, Vector2 at) {
    ui().Down(id, at);
    ui().Up(id, at);
  }
  void SetUp() override {
    // The base set-up has to run first, since Rect below relies on what it prepares.
    UiFixture::SetUp();
    GameObject& view = Rect("View", {100, 100, 300, 200});
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    scroll = view.AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject& c = h.Create("Content", &view);
    content = c.AddComponent<RectTransform>();
    // Anchors and pivot sit on the view's top edge. Hence anchoredPosition.y is 0 at the top of
    // the list and grows as the content moves up, and a width delta of 0 means the full width of
    // the view.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // Content of 1000 in a view of 200 leaves 800 to scroll, the range the drag test works with.
    content->SetSizeDelta({0, 1000});
    scroll->content.Reset(content);
    for (int i = 0; i < 10; ++i) {
      GameObject& row = h.Create("Row" + std::to_string(i), &c);
      auto* rt = row.AddComponent<RectTransform>();
      rt->SetAnchorMin({0, 1});
      rt->SetAnchorMax({1, 1});
      rt->SetPivot({0.5f, 1});
      rt->SetSizeDelta({0, 100});
      // Row i starts 100 * i below the content's top. With the view spanning y 100 to 300, rows 0
      // and 1 fill it at the start.
      rt->SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
      row.AddComponent<Image>();
      rows.push_back(row.AddComponent<Button>());
    }
    h.Frame();
  }
};

TEST_F(ScrollFixture, DraggingMovesTheContentWithinItsBounds) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // starts at the top
  // The drag starts where the pointer passed the threshold: 200, then 300 up from there.
  ui().Down(0, {200, 150});
  ui().Move(0, {200, 200});
  ui().Move(0, {200, 500});
  ui().Up(0, {200, 500});
  EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
  // 300 of the 800 scrollable units are used, and the position counts down from 1 at the top: 1 -
  // 0.375 = 0.625.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 300.0f / 800.0f, 1e-4f);
  ui().Down(0, {200, 150});
  ui().Move(0, {200, 170});
  // This drag adds to the 300 already scrolled. The pointer moves thousands of units further, but
  // the content halts at 800, where its lower edge meets the view's.
  ui().Move(0, {200, 5000});  // far past the end: clamped
  ui().Up(0, {200, 5000});
  EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollFixture, RowsOutsideTheViewAreMaskedFromPointers) {
  int clicks = 0;
  rows[3]->onClick.AddListener([&] { ++clicks; });  // row 3 sits below the view's bottom edge
  // The view's lower edge is at y = 100. Row 2 spans 0 to 100 and would be hit here, so an empty
  // result shows the mask at work on pointers.
  auto hits = EventSystem::RaycastAll({200, 50});
  EXPECT_TRUE(hits.empty());
  Tap(0, {200, 50});
  EXPECT_EQ(clicks, 0);
  int first = 0;
  rows[0]->onClick.AddListener([&] { ++first; });
  // Inside the view and on row 0, which spans 200 to 300, so the mask must not stop this one.
  Tap(0, {200, 250});
  EXPECT_EQ(first, 1);
}

}  // namespace
}  // namespace uitest

#include "eng/render/Camera.h"

namespace uitest {
namespace {

TEST_F(UiFixture, WorldSpaceCanvasTakesPointersThroughItsCamera) {
  auto& camGo = h.Create("Camera");
  camGo.SetTag("MainCamera");
  // No camera is assigned to the canvas below; pointers are cast through this one, tagged as the
  // main camera.
  camGo.AddComponent<Camera>();
  GameObject& board = h.Create("Board");
  auto* rt = board.AddComponent<RectTransform>();
  // In world space these are scene units, so the board reaches 2 units to each side of its centre.
  rt->SetSizeDelta({4, 2});
  board.transform()->SetPosition({0, 0, 10});
  auto* c = board.AddComponent<Canvas>();
  c->renderMode = RenderMode::WorldSpace;
  board.AddComponent<GraphicRaycaster>();
  GameObject& sign = h.Create("Sign", &board);
  auto* srt = sign.AddComponent<RectTransform>();
  // Anchors from corner to corner with a zero size delta stretch the sign over the whole board, so
  // its edge is the board's edge.
  srt->SetAnchorMin({0, 0});
  srt->SetAnchorMax({1, 1});
  srt->SetSizeDelta({0, 0});
  sign.AddComponent<Image>();
  h.Frame();
  auto hits = EventSystem::RaycastAll({640, 360});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, &sign);
  // 2 units right at 10 m is 2 / (tan 30 * 10 * 16/9) of the half width: about 125 px from the middle.
  EXPECT_EQ(EventSystem::RaycastAll({640 + 120, 360}).size(), 1u);
  // 135 px from the middle is about 2.17 units at this distance, just past the edge at 2, while
  // 120 px is about 1.92 and still hits.
  EXPECT_TRUE(EventSystem::RaycastAll({640 + 135, 360}).empty());
}

}  // namespace
}  // namespace uitest
