// Test-only: a fixture of the history's text tests with the display
// formatting installed as the start-up installs it, so that a case checks
// the text a user is shown: its dates, times, numbers, temperatures and
// equipment names as well as what the history's formatter decides.
#pragma once

#include "app/model_hooks.h"

// The history's fixture (FormatterTest or one built on it), with the
// display formatting; the fixture's TearDown drops it again.
template <class Fixture>
class WithDisplayFormatting : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        InstallHistoryFormats();
    }
};
