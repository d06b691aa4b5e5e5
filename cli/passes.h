#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `passes [--sats NAME,...] [--sites NAME[,NAME]] [--from T] [--days N]
// [--step SECONDS] [--format text|csv|json] [--model M]`: the mutually
// visible passes the scan window finds, by the scan's own core. Satellites
// whose orbit fails are named on err, after program. Throws TUsageError and
// TDataError.
int RunPassesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::string& program);
