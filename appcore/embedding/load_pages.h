#pragma once

// Hands back to the system the pages of this module that only the dynamic
// loader ever reads: its relocation table, read whole while the module is
// mapped and never again. They are clean file pages, so a later reader (a
// debugger, say) simply reads them from the file again.
void vm_release_load_pages();
