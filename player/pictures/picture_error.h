#pragma once
// The one error the picture layer reports: a file that cannot be read, an extension outside the
// loader's table, a format variant it does not decode, damaged or truncated data, or a picture
// larger than the size limit.
#include "base/error.h"

namespace pictures {

class PictureError : public base::Error {
 public:
  using base::Error::Error;
};

}  // namespace pictures
