#include "core/glosses.h"
