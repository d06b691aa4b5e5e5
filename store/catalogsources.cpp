/*
 * Supplies a fixed list of element sources, built at the first call and shared by reference
 * afterwards. The display name and the group word in the query may differ, as with "Brightest" and
 * "visual".
 */
#include "store/catalogsources.h"

namespace {

TElementSource Group(const char* name, const char* group) {
  return {name, std::string("https://celestrak.org/NORAD/elements/gp.php?GROUP=") + group + "&FORMAT=csv",
          TSourceFormat::Omm};
}

}  // namespace

const std::vector<TElementSource>& CatalogPresetSources() {
  static const std::vector<TElementSource> presets = {
      Group("Active", "active"),       Group("Amateur", "amateur"),     Group("Weather", "weather"),
      Group("Stations", "stations"),   Group("Brightest", "visual"),    Group("Last 30 days", "last-30-days"),
  };
  return presets;
}
