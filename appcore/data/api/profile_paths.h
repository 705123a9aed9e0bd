#pragma once
// Service paths of the CV profile form, relative to the API base. The
// districts and quarters of a place are built by Api::districts and Api::quarters.

namespace vm::profile_paths {

constexpr const char* profile = "/profile";
constexpr const char* submit = "/profile/submit";
constexpr const char* documents = "/profile/documents";
constexpr const char* organizations = "/organizations";
constexpr const char* regions = "/regions";
constexpr const char* enhanceCv = "/ai/enhance-cv";

}  // namespace vm::profile_paths
