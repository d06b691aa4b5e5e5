/*
 * Copies kHelpTopics into a vector once, on the first call.
 */
#include "app/help_contexts.h"

#include "common/helpctx.h"

const std::vector<uint16_t>& ProgramHelpContexts() {
  static const std::vector<uint16_t> contexts(std::begin(kHelpTopics), std::end(kHelpTopics));
  return contexts;
}
