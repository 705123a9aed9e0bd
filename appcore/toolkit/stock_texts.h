#pragma once
// The toolkit's own words on its stock controls (the date picker, the file
// chooser). They follow the chosen language; the program's texts do not.

#include <string>

namespace vm {

struct StockTexts {
  const char* pickDate;    // the date picker's title
  const char* cancel;
  const char* ok;
  const char* chooseFile;  // the file chooser's title
  const char* choose;      // its accepting button
};

// "uz" (the default), "ru" or "en"; anything else is Uzbek.
void setStockLanguage(const std::string& code);
const StockTexts& stockTexts();

}  // namespace vm
