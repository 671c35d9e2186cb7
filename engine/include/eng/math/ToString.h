#pragma once
// Readable forms for logs and test failures: "(x, y, z)" with enough digits to round-trip a float.
#include <string>

#include "eng/math/Bounds.h"
#include "eng/math/Color.h"
#include "eng/math/Matrix4x4.h"
#include "eng/math/Plane.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Ray.h"
#include "eng/math/Rect.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"
#include "eng/math/Vector4.h"

namespace eng {

std::string ToString(const Vector2& v);
std::string ToString(const Vector3& v);
std::string ToString(const Vector4& v);
std::string ToString(const Quaternion& q);
std::string ToString(const Matrix4x4& m);
std::string ToString(const Color& c);
std::string ToString(const Color32& c);
std::string ToString(const Bounds& b);
std::string ToString(const Rect& r);
std::string ToString(const Ray& r);
std::string ToString(const Plane& p);

}  // namespace eng
