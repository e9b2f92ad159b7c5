#pragma once

class QString;

namespace plat {

// The text of a system error code (an errno value): the system's message, then the code in hex,
// as in "No such file or directory (0x00000002)".
QString SysErrorMessage(int aErrorCode);

} // namespace plat
