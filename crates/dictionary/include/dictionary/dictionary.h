// Read access to both loaded datasets, which every lookup of a phrase takes.
#pragma once

#include "dictionary/glosses.h"
#include "dictionary/morphology.h"

namespace qm {

struct Dictionary {
  const Glosses& glosses;
  const Morphology& morphology;
};

}  // namespace qm
