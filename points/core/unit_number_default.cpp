// Until the system configuration supplies the unit number, the unit is the
// main unit (zor-no 0, the value of an unconfigured system).  Weak, so the
// configuration's own definition takes its place once it is linked in.
#include "points/core/unit_number.h"

[[gnu::weak]] int32_t GetMyZorNo() {
    return 0;
}
