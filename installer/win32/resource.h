#pragma once
// Resource identifiers shared by setup.rc and the code.
#define IDI_SETUP 1
