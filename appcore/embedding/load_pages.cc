#include "embedding/load_pages.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void vm_release_load_pages() {
  Dl_info info{};
  link_map* self = nullptr;
  if (!dladdr1(reinterpret_cast<void*>(&vm_release_load_pages), &info, reinterpret_cast<void**>(&self),
               RTLD_DL_LINKMAP) ||
      !self || !self->l_name || !*self->l_name)
    return;  // linked into a program (the tests), not loaded as the module
  ElfW(Addr) rela = 0, size = 0;
  for (const ElfW(Dyn)* d = self->l_ld; d->d_tag != DT_NULL; ++d) {
    if (d->d_tag == DT_RELA) rela = d->d_un.d_ptr;
    if (d->d_tag == DT_RELASZ) size = d->d_un.d_val;
  }
  if (!rela || !size) return;
  // The loader may have made the address absolute in place, or not.
  if (rela < self->l_addr) rela += self->l_addr;
  // Whole pages inside the table only: its neighbours (symbols, the lazily
  // bound calls' table) are still read.
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t from = (rela + page - 1) & ~(page - 1), to = (rela + size) & ~(page - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}
