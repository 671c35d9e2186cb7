#pragma once
// Builds the rope's line: a helix that narrows from the hand to nothing over maxL metres, then a straight
// piece to the target, one point every dz metres; and the same line straightened by a progress.
#include <vector>

#include "RopeNamespace/CPoint.h"

namespace RopeNamespace {

class RopePointsMaker {
 public:
  RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz)
      : phiSpeed(phiSpeed), maxR(maxR), maxL(maxL), dz(dz) {}

  float phiSpeed;  // angle per point, radians
  float maxR;      // radius at the hand of a full-length rope
  float maxL;      // length over which the helix narrows to nothing
  float dz;        // spacing along the rope
  float curR = 0, curPhi = 0, curZ = 0;
  std::vector<eng::Vector3> points;  // of the last curve built

  // The points of a rope of that length, in the rope's own frame (z toward the target).
  const std::vector<eng::Vector3>& CreateCurve(float distance);
  // The last curve with every radius scaled by (1 - progress).
  std::vector<eng::Vector3> straighteningPoints(float progress) const;

  const std::vector<CPoint>& List() const { return list; }

 private:
  std::vector<CPoint> list;
};

}  // namespace RopeNamespace
