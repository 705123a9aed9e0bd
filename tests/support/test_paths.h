#pragma once
// Where this build folder keeps what the tests start or read. The values come
// from one small generated unit, so the rest of the test code compiles the same
// in every folder (and its objects can be shared by ccache across clones).

namespace vm::test {

const char* devserverProgram();  // the demo service binary
const char* bundleDataDir();     // the bundle's data folder
const char* sourceDir();         // the repository

}  // namespace vm::test
