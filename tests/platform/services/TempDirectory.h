#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it (the
// test programs' shared one; its path() ends with '/').

#include "tests/support/TempDirectory.h"

namespace services_test {

using TempDirectory = test_support::TempDirectory;

}  // namespace services_test
