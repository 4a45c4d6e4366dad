// Texts kept as the code gave them before, under tests/fixtures/golden/, and compared byte for
// byte: a change of output shows as a failing test. With MARVANE_UPDATE_GOLDEN=1 the texts are
// written instead, for a change of output that is meant.
#pragma once

#include <string>

void ExpectGolden(const std::string& name, const std::string& actual);
