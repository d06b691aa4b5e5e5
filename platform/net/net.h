#pragma once

// Downloads over HTTP and HTTPS (libcurl): timeouts, a size cap, bounded
// redirects, certificate checks and cancelling. What comes back is bytes;
// the importers decide what they mean.
#include "platform/net/download.h"
