#pragma once
// The registry of named virtual axes and buttons. On-screen controls register their names when enabled,
// write them while touched and remove them when disabled; readers ask by name. The desktop keyboard and
// mouse write a second, device layer under the same names, so both kinds of control drive one reading.
//
// Reading an axis gives whichever of the registered value and the device value is larger in size.
// A button is held while the registered button or the device holds it; down and up are edges of that
// joint state, true for the rest of the frame they happened in (press and release within one frame: down
// and up, not held). Edges made while a frame starts (pointer events) are seen by the whole frame; edges
// made between frames belong to the next one.
#include <map>
#include <memory>
#include <set>
#include <string>

namespace eng::input {

class VirtualInput;

class VirtualAxis {
 public:
  const std::string& name() const { return name_; }
  // Matched with the device axis of the same name: then even a virtual-only read includes the device.
  bool matchWithDevice() const { return match_; }
  float value() const { return value_; }
  void Update(float value) { value_ = value; }
  // Leaves the registry if it is still the axis registered under its name.
  void Remove();
  bool registered() const { return owner_ != nullptr; }

 private:
  friend class VirtualInput;
  std::string name_;
  bool match_ = true;
  float value_ = 0;
  VirtualInput* owner_ = nullptr;
};

class VirtualButton {
 public:
  const std::string& name() const { return name_; }
  void Pressed();
  void Released();
  bool held() const { return held_; }
  void Remove();
  bool registered() const { return owner_ != nullptr; }

 private:
  friend class VirtualInput;
  std::string name_;
  bool held_ = false;
  VirtualInput* owner_ = nullptr;
};

class VirtualInput {
 public:
  VirtualInput() = default;
  ~VirtualInput();
  VirtualInput(const VirtualInput&) = delete;
  VirtualInput& operator=(const VirtualInput&) = delete;

  // The registry of the current engine (a standalone one when there is none).
  static VirtualInput& Current();

  // ---- axes ----
  // One axis per name: a second registration is refused with an error and gives nullptr.
  std::shared_ptr<VirtualAxis> RegisterAxis(const std::string& name, bool matchWithDevice = true);
  void UnRegisterAxis(const std::string& name);
  bool AxisExists(const std::string& name) const { return axes_.count(name) != 0; }
  std::shared_ptr<VirtualAxis> FindAxis(const std::string& name) const;
  // Sets a registered axis; an unknown name is reported once and ignored.
  void SetAxis(const std::string& name, float value);
  // Registered value joined with the device; an unknown name reads 0, reported once per name.
  float GetAxis(const std::string& name);
  // The registered value alone (with the device when the axis is matched); 0 when not registered.
  float GetVirtualAxis(const std::string& name);

  // ---- buttons ----
  std::shared_ptr<VirtualButton> RegisterButton(const std::string& name);
  void UnRegisterButton(const std::string& name);
  bool ButtonExists(const std::string& name) const { return buttons_.count(name) != 0; }
  // Press and release a registered button by name (the stock button handler does this).
  void SetButtonDown(const std::string& name);
  void SetButtonUp(const std::string& name);
  bool GetButton(const std::string& name);
  bool GetButtonDown(const std::string& name);
  bool GetButtonUp(const std::string& name);

  // ---- device layer (keyboard and mouse; written by the input system each frame) ----
  void DeclareDeviceAxis(const std::string& name) { deviceAxes_.emplace(name, 0.0f); }
  void SetDeviceAxis(const std::string& name, float value) { deviceAxes_[name] = value; }
  float DeviceAxis(const std::string& name) const;
  void DeclareDeviceButton(const std::string& name) { deviceButtons_.insert(name); }
  void PressDeviceButton(const std::string& name);
  void ReleaseDeviceButton(const std::string& name);

  // The frame edges belong to; set at the start of each frame. After EndFrame, reads still show the frame
  // that ended while new edges wait for the next one.
  void BeginFrame(int frame) {
    frame_ = frame;
    between_ = false;
  }
  void EndFrame() { between_ = true; }
  int frame() const { return frame_; }

 private:
  friend class VirtualAxis;
  friend class VirtualButton;
  enum : unsigned { kVirtual = 1, kDevice = 2 };
  struct ButtonState {
    unsigned holders = 0;
    int downFrame = -1;
    int upFrame = -1;
  };
  void Press(const std::string& name, unsigned who);
  void Release(const std::string& name, unsigned who);
  const ButtonState* State(const std::string& name);
  void Unknown(std::set<std::string>& warned, const std::string& name, const char* what);
  static float Larger(float a, float b);

  std::map<std::string, std::shared_ptr<VirtualAxis>, std::less<>> axes_;
  std::map<std::string, std::shared_ptr<VirtualButton>, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> deviceAxes_;
  std::set<std::string, std::less<>> deviceButtons_;
  std::map<std::string, ButtonState, std::less<>> states_;
  std::set<std::string> warnedAxes_, warnedButtons_, warnedWrites_;
  int frame_ = 0;
  bool between_ = false;
};

}  // namespace eng::input
