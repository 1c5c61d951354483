#pragma once
// The set of files replaced together is shared with the results program and
// lives in platform/core.

#include "platform/core/file_set_commit.h"
