#pragma once

// Hands back to the system the pages of the program's and its libraries'
// read-only segments (code, constants, the loader's tables). Start-up reads
// many of them once and never again: the relocation tables, the theme parser,
// the display set-up. They are clean pages of the files, so whatever is still
// used is read back from the file (from the page cache, as a rule) on its next
// use, and the resident set is what the running program actually uses.
void vm_release_read_only_pages();
