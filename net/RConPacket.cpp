#include "net/RConPacket.h"
