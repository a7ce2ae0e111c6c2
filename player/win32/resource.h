/*
 * Identifier of the saver's icon resource.
 */
#pragma once
#define IDI_SAVER 100
