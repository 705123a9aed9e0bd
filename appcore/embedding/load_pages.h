#pragma once

// Hands back to the system the pages that only the dynamic loader ever reads:
// the relocation tables of the program and its libraries, read whole while
// each is mapped and never again (calls bound lazily use a table of their own,
// which stays). They are clean pages of the files, so a later reader simply
// reads them from the file again.
void vm_release_load_pages();
