/*
 * Registers the empty marker so that scene objects can carry it.
 */
#include "machines/pe_destory_timed.h"

using gw::PEDestoryTimed;
GW_REGISTER_COMPONENT(PEDestoryTimed)
