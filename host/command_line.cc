/*
 * Sorts the program's arguments into links to open, a service flag and at most one request (run,
 * help, version or error), and provides the help and version texts. Empty words, the lone "-",
 * words not starting with '-' and everything after "--" are treated as links.
 */
#include "command_line.h"

namespace velmora_host {

CommandLine readCommandLine(const std::vector<std::string>& args) {
  CommandLine out;
  bool optionsEnd = false;
  for (const std::string& a : args) {
    if (optionsEnd || a.empty() || a[0] != '-' || a == "-") {
      out.links.push_back(a);
      continue;
    }
    // Only the first "--" ends option reading; later ones become links.
    if (a == "--") {
      optionsEnd = true;
    } else if (a == "--help" || a == "-h") {
      // The first question asked is answered; nothing is started.
      if (out.ask == CommandLine::Ask::run) out.ask = CommandLine::Ask::help;
    } else if (a == "--version") {
      // Only the first of help or version counts: "--version --help" asks for the version.
      if (out.ask == CommandLine::Ask::run) out.ask = CommandLine::Ask::version;
    } else if (a == "--gapplication-service") {
      out.service = true;
    } else {
      // An unknown option ends reading at once, overrides any earlier help or version, and leaves
      // later words unread.
      out.ask = CommandLine::Ask::error;
      out.error = a;
      return out;
    }
  }
  return out;
}

const char* helpText() {
  return "Foydalanish: velmora [PARAMETR...] [HAVOLA]\n"
         "\n"
         "Velmora - xodimlar uchun yagona markaz.\n"
         "Dastur allaqachon ochiq bo'lsa, uning oynasi oldinga chiqadi.\n"
         "\n"
         "Parametrlar:\n"
         "  -h, --help     shu yordamni ko'rsatish\n"
         "  --version      versiyani ko'rsatish\n"
         "\n"
         "Havola:\n"
         "  velmora:reset-password?email=EMAIL&token=KOD\n"
         "                 parolni tiklash oynasini email va kod bilan ochadi\n";
}

const char* versionText() { return "Velmora 1.0.0\n"; }

}  // namespace velmora_host
