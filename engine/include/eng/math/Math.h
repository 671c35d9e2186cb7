#pragma once
// The whole math library. Left-handed, Y up, Z forward, X right; angles in degrees; single precision.
#include "eng/math/Bounds.h"
#include "eng/math/Color.h"
#include "eng/math/Mathf.h"
#include "eng/math/Matrix4x4.h"
#include "eng/math/Plane.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Ray.h"
#include "eng/math/Rect.h"
#include "eng/math/ToString.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"
#include "eng/math/Vector4.h"
