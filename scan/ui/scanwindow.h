#pragma once

// View | Scan (Text): the mutual visibility pass scan window over the
// master lists and the parameter record. Returns when the window closes.
void ExecScanWindow();
