#include "eng/physics/Cloth.h"

namespace eng {

ENG_REGISTER_TYPE(Cloth);

}  // namespace eng
