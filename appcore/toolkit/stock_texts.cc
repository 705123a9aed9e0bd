/*
 * Keeps three fixed sets of stock control texts and a pointer to the set in use, which starts as
 * Uzbek and changes only through setStockLanguage.
 */
#include "toolkit/stock_texts.h"

namespace vm {

namespace {
constexpr StockTexts kUzbekStock{"Sanani tanlang", "Bekor qilish", "OK", "Faylni tanlang", "Tanlash"};
constexpr StockTexts kRussianStock{"Выберите дату", "Отмена", "ОК", "Выберите файл", "Выбрать"};
constexpr StockTexts kEnglishStock{"Select date", "Cancel", "OK", "Choose a file", "Select"};

const StockTexts* currentStock = &kUzbekStock;
}  // namespace

void setStockLanguage(const std::string& code) {
  currentStock = code == "ru" ? &kRussianStock : code == "en" ? &kEnglishStock : &kUzbekStock;
}

const StockTexts& stockTexts() { return *currentStock; }

}  // namespace vm
