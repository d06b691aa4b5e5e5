// INSTALL: puts OrbWatch in place from its distribution, as install.cfg
// in the source folder directs.
#include "install/installapp.h"

int main() {
  TInstallApp app;
  app.Run();
  return app.result == TInstallResult::Failed ? 1 : 0;
}
