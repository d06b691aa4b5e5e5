#pragma once

#include <string>
#include <vector>

#include "radio/hamlib_models.h"

// A list of hamlib's models to pick one from; the model number picked, or
// current when cancelled.
int PickHamlibModel(const std::vector<THamlibModel>& models, const char* title, int current);
