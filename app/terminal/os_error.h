// Errors of the operating system as error values: the terminal input
// library's, shared by the output side.
#pragma once

#include "input/os_error.h"
