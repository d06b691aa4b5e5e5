/*
 * Lists the radio and rotator models hamlib has registered and looks up their names. The list and
 * lookup functions run QuietHamlib first, directly or through IsRigModel or IsRotatorModel,
 * because the backends must be loaded before their models can be found.
 */
#include "radio/hamlib_models.h"

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <algorithm>
#include <mutex>

void QuietHamlib() {
  static std::once_flag once;
  // Threads that arrive together wait here until the one loading is finished, so none of them sees
  // a half-filled model list.
  std::call_once(once, [] {
    // Silenced before the loading, so that loading writes nothing either.
    rig_set_debug(RIG_DEBUG_NONE);
    rig_load_all_backends();
    rot_load_all_backends();
  });
}

namespace {

int AddRig(const rig_caps* caps, rig_ptr_t data) {
  static_cast<std::vector<THamlibModel>*>(data)->push_back(
      {static_cast<int>(caps->rig_model), caps->mfg_name ? caps->mfg_name : "", caps->model_name ? caps->model_name : ""});
  // Any value but 0 tells hamlib to go on with the next model.
  return 1;
}

int AddRot(const rot_caps* caps, rig_ptr_t data) {
  static_cast<std::vector<THamlibModel>*>(data)->push_back(
      {static_cast<int>(caps->rot_model), caps->mfg_name ? caps->mfg_name : "", caps->model_name ? caps->model_name : ""});
  return 1;
}

void Sort(std::vector<THamlibModel>& v) {
  std::sort(v.begin(), v.end(), [](const THamlibModel& a, const THamlibModel& b) { return a.number < b.number; });
}

std::string Joined(const char* maker, const char* name) {
  // The space goes only between two non-empty parts, so a model with no maker or no name gets no
  // stray blank.
  std::string out = maker ? maker : "";
  if (name && *name) {
    if (!out.empty()) out += ' ';
    out += name;
  }
  return out;
}

}  // namespace

std::vector<THamlibModel> RigModels() {
  QuietHamlib();
  std::vector<THamlibModel> out;
  rig_list_foreach(AddRig, &out);
  Sort(out);
  return out;
}

std::vector<THamlibModel> RotatorModels() {
  QuietHamlib();
  std::vector<THamlibModel> out;
  rot_list_foreach(AddRot, &out);
  Sort(out);
  return out;
}

bool IsRigModel(int number) {
  QuietHamlib();
  return number > 0 && rig_get_caps(number) != nullptr;
}

bool IsRotatorModel(int number) {
  QuietHamlib();
  return number > 0 && rot_get_caps(number) != nullptr;
}

std::string RigModelName(int number) {
  // This check also guarantees that the lookup below does not return null.
  if (!IsRigModel(number)) return "";
  const rig_caps* c = rig_get_caps(number);
  return Joined(c->mfg_name, c->model_name);
}

std::string RotatorModelName(int number) {
  if (!IsRotatorModel(number)) return "";
  const rot_caps* c = rot_get_caps(number);
  return Joined(c->mfg_name, c->model_name);
}
