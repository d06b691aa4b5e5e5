#include "print/printerdeffile.h"

#include <memory>

#include "platform/tv/dosstream.h"
#include "platform/tv/streamreg.h"
#include "store/folderwrites.h"

void RegisterPrinterDef() { tv::RegisterType<TPrinterDef>(kPrinterDefType); }

void LoadPrinterDef() {
  RegisterPrinterDef();
  TPrinterDef loaded;
  bool obtained = false;
  {
    tv::TDosStream s(kPrinterDefFile, tv::stOpenRead);
    if (s.status == tv::stOk) {
      std::unique_ptr<tv::TObject> obj(s.Get());
      auto* def = dynamic_cast<TPrinterDef*>(obj.get());
      // A short or damaged file gives no definition rather than half of one.
      if (def != nullptr && s.status == tv::stOk) {
        loaded = *def;
        obtained = true;
      }
      s.Reset();
    }
  }
  if (obtained) SanitizePrinterDef(loaded);
  CurrentPrinterDef() = obtained ? loaded : TPrinterDef{};
}

int SavePrinterDef() {
  // The copy that holds the folder owns the file.
  if (!FolderWritesAllowed) return 0;
  RegisterPrinterDef();
  tv::TDosStream s(kPrinterDefFile, tv::stCreateReplacing);
  s.Put(&CurrentPrinterDef());
  const int status = s.Commit();
  s.Reset();
  return status;
}
