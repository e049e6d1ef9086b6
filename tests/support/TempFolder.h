#pragma once

#include "TemporaryFolder.h"

namespace testsupport {

/// The tests' temporary folders are the driver's.
using TempFolder = desktop::TemporaryFolder;

} // namespace testsupport
