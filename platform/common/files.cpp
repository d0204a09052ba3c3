// The program's files where every one of them is built into the program.
#include "sys.h"

bool SYS_BytesHere(const void *) { return true; }
