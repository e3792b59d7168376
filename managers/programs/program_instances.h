// The one instance of each program kind that the controller keeps.  Each is
// made, reset, on its first use and destroyed at exit; nothing in this
// system loads, saves, exports or runs them.
#pragma once

#include "managers/programs/emg_stop/kro_emg_stop_program.h"
#include "managers/programs/interlock/kro_ilk_program.h"
#include "managers/programs/mail/leak_check_state_db.h"
#include "managers/programs/mail/mail_program.h"
#include "managers/programs/schedule/kro_sch_program.h"

CKroSchProgram& GetKroSchProgram();
CKroilkProgram& GetKroilkProgram();
CKroEmgStopCustomProgram& GetKroEmgStopCustomProgram();
CMailProgram& GetMailProgram();
CLeakCheckOuterProgramStateDB& GetLeakCheckOuterProgramStateDB();
