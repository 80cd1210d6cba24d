#include "net/NetportLine.h"
