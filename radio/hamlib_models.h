#pragma once

#include <string>
#include <vector>

// The radio and rotator models the installed hamlib knows, from its own
// model list.
struct THamlibModel {
  int number = 0;
  std::string maker;
  std::string name;
};

std::vector<THamlibModel> RigModels();
std::vector<THamlibModel> RotatorModels();
bool IsRigModel(int number);
bool IsRotatorModel(int number);
// "maker name" of a model, or an empty text.
std::string RigModelName(int number);
std::string RotatorModelName(int number);

// Hamlib writes its diagnostics to the terminal unless told not to; every
// use of the library goes through here first.
void QuietHamlib();
