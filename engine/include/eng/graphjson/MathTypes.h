#pragma once
// The engine's vectors as stored records: a struct of "x", "y" (and "z") floats, the form data assets give
// positions in.
#include "eng/graphjson/Binding.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"

namespace eng {

inline void DescribeGraph(graphjson::RecordDescriber<Vector2>& d) {
  d.Name("Vector2").Struct().Member("x", &Vector2::x).Member("y", &Vector2::y);
}

inline void DescribeGraph(graphjson::RecordDescriber<Vector3>& d) {
  d.Name("Vector3").Struct().Member("x", &Vector3::x).Member("y", &Vector3::y).Member("z", &Vector3::z);
}

}  // namespace eng
