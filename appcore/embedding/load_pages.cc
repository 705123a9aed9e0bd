#include "embedding/load_pages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

// Whether [from, to) lies in a read-only segment of the object: a table in a
// writable one could share its pages with data the program changed.
bool inReadOnlySegment(const dl_phdr_info* info, ElfW(Addr) from, ElfW(Addr) to) {
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    const ElfW(Addr) start = info->dlpi_addr + ph.p_vaddr, end = start + ph.p_memsz;
    if (from >= start && to <= end) return !(ph.p_flags & PF_W);
  }
  return false;
}

int releaseRelocationTable(dl_phdr_info* info, size_t, void*) {
  const ElfW(Dyn)* dyn = nullptr;
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
      dyn = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
  if (!dyn) return 0;
  ElfW(Addr) table = 0, size = 0;
  for (; dyn->d_tag != DT_NULL; ++dyn) {
    if (dyn->d_tag == DT_RELA) table = dyn->d_un.d_ptr;
    if (dyn->d_tag == DT_RELASZ) size = dyn->d_un.d_val;
  }
  if (!table || !size) return 0;
  // The loader may have made the address absolute in place, or not.
  if (table < info->dlpi_addr) table += info->dlpi_addr;
  if (!inReadOnlySegment(info, table, table + size)) return 0;
  // Whole pages inside the table only: its neighbours (symbols, names) are still read.
  const auto page = static_cast<ElfW(Addr)>(sysconf(_SC_PAGESIZE));
  const ElfW(Addr) from = (table + page - 1) & ~(page - 1), to = (table + size) & ~(page - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  return 0;
}

}  // namespace

void vm_release_load_pages() { dl_iterate_phdr(releaseRelocationTable, nullptr); }
