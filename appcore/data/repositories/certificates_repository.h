#pragma once
// The user's certificates and their PDFs.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/certificate.h"

namespace vm {

class CertificatesRepository {
 public:
  virtual ~CertificatesRepository() = default;

  virtual Task<std::vector<Certificate>> certificates() = 0;
  // The PDF's bytes; an answer without a body gives none.
  virtual Task<std::vector<uint8_t>> certificatePdf(int64_t certificateId) = 0;
};

}  // namespace vm
