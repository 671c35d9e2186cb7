#include "ControllerScene.h"

namespace animtest {

ENG_REGISTER_TYPE(Driver);

}  // namespace animtest
