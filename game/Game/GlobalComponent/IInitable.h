#pragma once
// Components of pooled templates that need to set up on every take and tidy up on every return.

namespace Game::GlobalComponent {

class IInitable {
 public:
  virtual ~IInitable() = default;
  // The copy has just been taken from its pool (placed and active).
  virtual void Init() = 0;
  // The copy is going back to its pool (already inactive).
  virtual void DeInit() = 0;
};

}  // namespace Game::GlobalComponent
