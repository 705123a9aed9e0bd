#include <gtest/gtest.h>
#include <gtkmm.h>
#include <link.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "embedding/load_pages.h"

namespace vm::test {
namespace {

// Where a library's relocation table is, in memory and in its file.
struct RelocationTable {
  std::string file;
  uintptr_t address = 0;
  size_t size = 0;
  size_t fileOffset = 0;
};

RelocationTable tableOf(const char* library) {
  struct Search {
    const char* library;
    RelocationTable found;
  } search{library, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        if (!info->dlpi_name || !std::strstr(info->dlpi_name, s.library)) return 0;
        const ElfW(Dyn)* dyn = nullptr;
        for (int i = 0; i < info->dlpi_phnum; ++i)
          if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
            dyn = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
        RelocationTable t{info->dlpi_name};
        for (; dyn && dyn->d_tag != DT_NULL; ++dyn) {
          if (dyn->d_tag == DT_RELA) t.address = dyn->d_un.d_ptr;
          if (dyn->d_tag == DT_RELASZ) t.size = dyn->d_un.d_val;
        }
        if (t.address < info->dlpi_addr) t.address += info->dlpi_addr;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
          if (ph.p_type == PT_LOAD && t.address >= start && t.address < start + ph.p_filesz)
            t.fileOffset = t.address - start + ph.p_offset;
        }
        s.found = t;
        return 1;
      },
      &search);
  return search.found;
}

// A page in the middle of a library's code.
uintptr_t codePageOf(const char* library) {
  struct Search {
    const char* library;
    uintptr_t page = 0;
  } search{library};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        if (!info->dlpi_name || !std::strstr(info->dlpi_name, s.library)) return 0;
        const long page = sysconf(_SC_PAGESIZE);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type == PT_LOAD && (ph.p_flags & PF_X))
            s.page = (info->dlpi_addr + ph.p_vaddr + ph.p_filesz / 2) / page * page;
        }
        return 1;
      },
      &search);
  return search.page;
}

// Whether the page at `address` is mapped into this process now. Read with
// pread: a buffered stream cannot seek in the (sizeless) pagemap and reads nothing.
bool mapped(uintptr_t address) {
  const long page = sysconf(_SC_PAGESIZE);
  const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  uint64_t entry = 0;
  const bool read = fd >= 0 && pread(fd, &entry, sizeof entry, off_t(address / page * sizeof entry)) == sizeof entry;
  if (fd >= 0) close(fd);
  return read && (entry >> 63);
}

// A value the program wrote, in a writable segment: it must survive.
int writtenBeforeRelease = 0;

// The read-only segments (here libgtkmm's loader table and libgtk's code) leave
// memory and still read as their files do; what the program wrote stays: a
// page taken from anything but clean file pages would read back as the file
// or as zeros.
TEST(LoadPages, ReadOnlySegmentsLeaveMemoryAndReadAsTheirFiles) {
  const RelocationTable table = tableOf("libgtkmm-3.0.so");
  ASSERT_GT(table.size, 64u * 1024) << "libgtkmm's relocation table not found";
  const long page = sysconf(_SC_PAGESIZE);
  const uintptr_t inner = (table.address + page - 1) / page * page;
  ASSERT_LT(inner + page, table.address + table.size);
  ASSERT_TRUE(mapped(inner));  // read by the loader at start

  writtenBeforeRelease = 42;
  const uintptr_t code = codePageOf("libgtk-3.so");
  ASSERT_NE(code, 0u);
  volatile char touched = *reinterpret_cast<const char*>(code);
  (void)touched;
  ASSERT_TRUE(mapped(code));
  vm_release_read_only_pages();
  vm_release_read_only_pages();  // twice changes nothing
  EXPECT_FALSE(mapped(inner));
  EXPECT_FALSE(mapped(inner + page));
  EXPECT_FALSE(mapped(code)) << "the code pages stayed";
  EXPECT_EQ(writtenBeforeRelease, 42);

  std::ifstream file(table.file, std::ios::binary);
  file.seekg(std::streamoff(table.fileOffset));
  std::vector<char> bytes(table.size);
  ASSERT_TRUE(file.read(bytes.data(), std::streamsize(bytes.size())));
  EXPECT_EQ(std::memcmp(bytes.data(), reinterpret_cast<const void*>(table.address), table.size), 0);

  // The library works on: a widget made, styled and measured.
  Gtk::Label label("Salom");
  label.show();
  int minimum = 0, natural = 0;
  label.get_preferred_width(minimum, natural);
  EXPECT_GT(natural, 0);
}

}  // namespace
}  // namespace vm::test
