#include "Recorder.h"

ENG_REGISTER_TYPE(coretest::Recorder);
ENG_REGISTER_TYPE(coretest::Quiet);
