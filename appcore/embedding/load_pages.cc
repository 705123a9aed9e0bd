#include "embedding/load_pages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Text relocations write into segments marked read-only: such an object's
// pages are no longer those of its file.
bool hasTextRelocations(const dl_phdr_info* info) {
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    if (info->dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
    for (auto* dyn = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
         dyn->d_tag != DT_NULL; ++dyn)
      if (dyn->d_tag == DT_TEXTREL || (dyn->d_tag == DT_FLAGS && (dyn->d_un.d_val & DF_TEXTREL))) return true;
  }
  return false;
}

int releaseReadOnlySegments(dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name && std::strncmp(info->dlpi_name, "linux-", 6) == 0) return 0;  // the kernel's own
  if (hasTextRelocations(info)) return 0;
  const auto page = static_cast<ElfW(Addr)>(sysconf(_SC_PAGESIZE));
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    // Writable segments hold what the program changed, the relocated
    // read-only-after-start part among them: left alone.
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
    // Whole pages inside the segment only: an edge page may be mapped with its neighbour.
    const ElfW(Addr) start = info->dlpi_addr + ph.p_vaddr, end = start + ph.p_filesz;
    const ElfW(Addr) from = (start + page - 1) & ~(page - 1), to = end & ~(page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  }
  return 0;
}

// A debugger's breakpoints are written into the code pages: keep them.
bool traced() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("TracerPid:", 0) == 0) return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
  return false;
}

}  // namespace

void vm_release_read_only_pages() {
  if (traced()) return;
  dl_iterate_phdr(releaseReadOnlySegments, nullptr);
}
